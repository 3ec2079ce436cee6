/*
 * Shows and flips the autoload switch that the settings manager's autoload object keeps. do_act()
 * changes only the stored value; update() brings the item's check and label in line with the
 * store. Both do nothing while the chain from setup manager to autoload object is incomplete.
 */
#include "mppi/host/SetupMLAutoloadSettings.h"

#include "mppi/host/SettingAutoload.h"
#include "mppi/host/SettingMgr.h"
#include "mppi/host/SetupMgr.h"
#include "pengui/MenuItem.h"

namespace mppi
{

SettingAutoload* SetupMLAutoloadSettings::use_autoload() const
{
	SettingMgr* settings_ptr = (use_setup_mgr() != nullptr) ? use_setup_mgr()->use_settings() : nullptr;
	return (settings_ptr != nullptr) ? settings_ptr->use_autoload() : nullptr;
}

// A failure of the key store is not reported: the next display shows what
// is stored.
void SetupMLAutoloadSettings::do_act()
{
	if (SettingAutoload* autoload_ptr = use_autoload())
	{
		// The flip starts from the stored value, not from the item's check, which may be out of
		// date.
		autoload_ptr->enable_latest_config_file_autoloading(
			!autoload_ptr->is_latest_config_file_autoloading_enabled());
	}
}

void SetupMLAutoloadSettings::update()
{
	pengui::MenuItem* item_ptr = use_item();
	SettingAutoload* autoload_ptr = use_autoload();
	if (item_ptr == nullptr || autoload_ptr == nullptr)
	{
		return;
	}
	item_ptr->set_check(autoload_ptr->is_latest_config_file_autoloading_enabled());
	std::string path;
	const bool missing_flag = autoload_ptr->check_and_retrieve_latest_config_file(path);
	const std::string label = "Autoload [" + make_shown_path(path, !missing_flag) + "]";
	item_ptr->set_label(label.c_str());
}

std::string SetupMLAutoloadSettings::make_shown_path(std::string const& path, bool defined_flag)
{
	if (!defined_flag)
	{
		return "Undefined";
	}
	// Up to 63 characters are shown whole.
	if (path.size() < size_t(MAX_SHOWN_LEN))
	{
		return path;
	}
	// The result is 64 characters long: of a path of 100, the first 39 are dropped and the last 61
	// follow the dots.
	return "..." + path.substr(path.size() - (MAX_SHOWN_LEN - 3));
}

}  // namespace mppi
