/*
 * Keeps a switch and a file path as text in a persistent key store, and has the settings manager
 * load that file when the switch is on. Reads and changes go through read_key() and write_key(),
 * which open the store anew on each call, in the directory make_path() builds. set_pref_path()
 * therefore has to come before them.
 */
#include "mppi/host/SettingAutoload.h"

#include "mppi/host/SettingMgr.h"
#include "sys/PersistentKeyList.h"

#include <exception>

namespace mppi
{

const char SettingAutoload::LASTEST_CONFIG_FLAG_KEY_0[] = "LatestConfigAutoload";
const char SettingAutoload::LASTEST_CONFIG_FILE_KEY_0[] = "LatestConfigFile";
const char SettingAutoload::PREF_DIR_NAME_0[] = "Autoload";

SettingAutoload::SettingAutoload(SettingMgr& mgr)
:	_mgr(mgr)
{
}

void SettingAutoload::set_pref_path(std::string const& path)
{
	_pref_path = path;
}

std::string SettingAutoload::make_path() const
{
	// "Maker/Synth" gives "Maker/Synth/Autoload/".
	return _pref_path + "/" + PREF_DIR_NAME_0 + "/";
}

bool SettingAutoload::is_latest_config_file_autoloading_enabled() const
{
	std::string value;
	// A missing key, an empty text and a text starting with '0' all mean off; any other text means
	// on.
	return read_key(LASTEST_CONFIG_FLAG_KEY_0, value) == 0 && ! value.empty() && value[0] != '0';
}

int SettingAutoload::enable_latest_config_file_autoloading(bool on)
{
	return write_key(LASTEST_CONFIG_FLAG_KEY_0, on ? "1" : "0");
}

int SettingAutoload::set_latest_config_file(std::string const& path)
{
	return write_key(LASTEST_CONFIG_FILE_KEY_0, path);
}

bool SettingAutoload::check_and_retrieve_latest_config_file(std::string& path) const
{
	if (read_key(LASTEST_CONFIG_FILE_KEY_0, path) != 0)
	{
		// read_key() leaves its output alone on failure, so a path the caller passed in would
		// otherwise survive.
		path.clear();
		return true;
	}
	return false;
}

bool SettingAutoload::is_latest_config_file_existing() const
{
	std::string path;
	return ! check_and_retrieve_latest_config_file(path);
}

std::string SettingAutoload::get_latest_config_file() const
{
	std::string path;
	check_and_retrieve_latest_config_file(path);
	return path;
}

int SettingAutoload::autoload_latest()
{
	std::string path;
	// The order matters: the second test also fills the path that is loaded below, and it runs
	// only when the switch is on.
	if (! is_latest_config_file_autoloading_enabled() || check_and_retrieve_latest_config_file(path))
	{
		return 0;
	}
	return _mgr.load_settings(path);
}

void SettingAutoload::execute_autoloading()
{
	autoload_latest();
}

int SettingAutoload::read_key(std::string const& key, std::string& value) const
{
	try
	{
		sys::PersistentKeyList store(make_path(), false);
		std::string txt;
		if (store.get_key(key, txt) != 0)
		{
			return -1;
		}
		value = txt;
		return 0;
	}
	catch (std::exception const&)
	{
		return -1;
	}
}

int SettingAutoload::write_key(std::string const& key, std::string const& value)
{
	try
	{
		sys::PersistentKeyList store(make_path(), false);
		return store.set_key(key, value);
	}
	catch (std::exception const&)
	{
		return -1;
	}
}

}  // namespace mppi
