#pragma once

#include <string>

namespace mppi
{

class SettingMgr;

// Remembers the last settings file the user loaded or saved and whether it
// is loaded into every new instance. Both live in the persistent key store,
// shared by all instances and runs; nothing is cached here. Main thread only.
class SettingAutoload
{
public:
	static const char LASTEST_CONFIG_FLAG_KEY_0[];
	static const char LASTEST_CONFIG_FILE_KEY_0[];
	static const char PREF_DIR_NAME_0[];

	explicit SettingAutoload(SettingMgr& mgr);
	virtual ~SettingAutoload() = default;

	SettingAutoload(SettingAutoload const&) = delete;
	SettingAutoload& operator=(SettingAutoload const&) = delete;

	// manufacturer + "/" + plug-in name.
	void set_pref_path(std::string const& path);
	std::string make_path() const;

	bool is_latest_config_file_autoloading_enabled() const;
	// 0, or the store's failure (-1 also when it throws).
	int enable_latest_config_file_autoloading(bool on);
	int set_latest_config_file(std::string const& path);
	// False when read (path filled); true when missing (path emptied).
	bool check_and_retrieve_latest_config_file(std::string& path) const;
	// The file itself is not looked for.
	bool is_latest_config_file_existing() const;
	std::string get_latest_config_file() const;

	// The load's result, or 0 when nothing was loaded.
	int autoload_latest();
	// Failures are dropped: a missing or foreign file leaves the defaults.
	void execute_autoloading();
	int autoload_multi() { return 0; }

private:
	// -1 when missing or unreadable.
	int read_key(std::string const& key, std::string& value) const;
	int write_key(std::string const& key, std::string const& value);

	SettingMgr& _mgr;
	std::string _pref_path;
};

}  // namespace mppi
