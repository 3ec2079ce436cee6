#pragma once

#include <string>
#include <vector>

namespace basic
{

class ConfKeyMulti;
class SettingClientInterface;

// Saves the settings of its registered clients into one settings file and
// loads them back. Clients are not owned. Subclasses hook in before and after
// the clients run, and may change the running result.
class SettingMgrInterface
{
public:
	enum Err
	{
		Err_WRITE_TEXT = -1015,
		Err_BAD_ROOT = -1016,
		Err_FILE_WRITE = -1017,
		Err_FILE_OPEN_WRITE = -1018,
		Err_FILE_READ = -1019,
		Err_FILE_OPEN_READ = -1020,
		Err_STILL_REGISTERED = -1021,
		Err_NOT_REGISTERED = -1022,
		Err_ALREADY_REGISTERED = -1023,
		Err_READER_OFFSET = -1024
	};

	SettingMgrInterface() = default;
	virtual ~SettingMgrInterface() = default;

	int register_client(SettingClientInterface& client);
	int unregister_client(SettingClientInterface& client);
	int unregister_all_clients();
	long get_client_pos(SettingClientInterface const& client) const;

	int save_settings(std::string const& pathname);
	int load_settings(std::string const& pathname);

	static int save_file(std::string const& content, std::string const& pathname);
	static int load_file(std::string& content, std::string const& pathname);

private:
	virtual void do_load_settings_pre(ConfKeyMulti const& root, std::string const& pathname, int& ret_val);
	virtual void do_load_settings_post(ConfKeyMulti const& root, std::string const& pathname, int& ret_val);
	virtual void do_save_settings_pre(ConfKeyMulti& root, std::string const& pathname, int& ret_val);
	virtual void do_save_settings_post(ConfKeyMulti& root, std::string const& pathname, int& ret_val);

	std::vector<SettingClientInterface*> _client_list;
};

}  // namespace basic
