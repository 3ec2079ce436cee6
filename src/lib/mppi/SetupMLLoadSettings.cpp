#include "mppi/SetupMLLoadSettings.h"

#include "mppi/SettingAutoload.h"
#include "mppi/SettingMgr.h"
#include "mppi/SetupMgr.h"
#include "mppi/setup_fnc.h"
#include "sys/FileSelector.h"

namespace mppi
{

const char SetupMLLoadSettings::TITLE_0[] = "Load Setting File";

// A cancelled dialog changes and shows nothing. A file that cannot be read,
// or that belongs to another plug-in, reaches no client and is not recorded.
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
		ret = settings_ptr->load_settings(pathname);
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
