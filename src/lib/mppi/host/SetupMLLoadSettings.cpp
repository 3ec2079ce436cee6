#include "mppi/host/SetupMLLoadSettings.h"

#include "mppi/host/SettingAutoload.h"
#include "mppi/host/SettingMgr.h"
#include "mppi/host/SetupMgr.h"
#include "mppi/host/setup_fnc.h"
#include "sys/FileSelector.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace mppi
{

namespace
{

// A temporary file of the current settings, removed with the object.
class Snapshot
{
public:
	explicit Snapshot(SettingMgr& settings);
	~Snapshot();
	Snapshot(Snapshot const&) = delete;
	Snapshot& operator=(Snapshot const&) = delete;

	void restore(SettingMgr& settings) const;

private:
	std::string _path;
	bool _ok_flag = false;
};

Snapshot::Snapshot(SettingMgr& settings)
{
	std::error_code ec;
	const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
	if (ec)
	{
		return;
	}
	std::string templ = (dir / "plx_settings.XXXXXX").string();
	const int fd = mkstemp(templ.data());
	if (fd < 0)
	{
		return;
	}
	close(fd);
	_path = templ;
	_ok_flag = (settings.save_settings(_path) == 0);
}

Snapshot::~Snapshot()
{
	if (!_path.empty())
	{
		std::remove(_path.c_str());
	}
}

void Snapshot::restore(SettingMgr& settings) const
{
	if (_ok_flag)
	{
		settings.load_settings(_path);
	}
}

// A client that fails part-way through a file would leave the clients before
// it with the new settings and the others with the old: all of them get back
// what they held.
int load_whole(SettingMgr& settings, std::string const& pathname)
{
	Snapshot const snapshot(settings);
	const int ret = settings.load_settings(pathname);
	if (ret != 0)
	{
		snapshot.restore(settings);
	}
	return ret;
}

}  // namespace

const char SetupMLLoadSettings::TITLE_0[] = "Load Setting File";

// A cancelled dialog changes and shows nothing; a file that fails to load
// changes no client and is not recorded.
void SetupMLLoadSettings::do_act()
{
	SettingMgr* settings_ptr = (use_setup_mgr() != nullptr) ? use_setup_mgr()->use_settings() : nullptr;
	if (settings_ptr == nullptr)
	{
		return;
	}
	_selector_ptr->set_title(TITLE_0);
	int ret = _selector_ptr->select_file_for_opening();
	if (ret == 1)
	{
		return;
	}
	std::string const pathname = _selector_ptr->get_filename();
	if (ret == 0)
	{
		ret = load_whole(*settings_ptr, pathname);
		if (ret == 0)
		{
			if (SettingAutoload* autoload_ptr = settings_ptr->use_autoload())
			{
				autoload_ptr->set_latest_config_file(pathname);
			}
			return;
		}
	}
	show_setup_error("Can't load configuration file\n" + pathname, ret);
}

}  // namespace mppi
