#include "mppi/host/SetupMLSaveSettings.h"

#include "mppi/host/SettingAutoload.h"
#include "mppi/host/SettingMgr.h"
#include "mppi/host/SetupMgr.h"
#include "mppi/host/setup_fnc.h"
#include "sys/FileOp.h"
#include "sys/FileSelector.h"
#include "sys/SimpleMessageBox.h"

namespace mppi
{

const char SetupMLSaveSettings::TITLE_0[] = "Save Setting File";

// The settings manager writes a temporary file beside the target and renames
// it over the target, so a failed save leaves the old file whole.
void SetupMLSaveSettings::do_act()
{
	SettingMgr* settings_ptr = (use_setup_mgr() != nullptr) ? use_setup_mgr()->use_settings() : nullptr;
	if (settings_ptr == nullptr)
	{
		return;
	}
	_selector_ptr->set_title(TITLE_0);
	int ret = _selector_ptr->select_file_for_saving();
	if (ret == 1)
	{
		return;
	}
	std::string const pathname = _selector_ptr->get_filename();
	if (ret == 0)
	{
		if (sys::FileOp::is_existing(pathname))
		{
			const int answer = sys::SimpleMessageBox::ask(
				"Conflict", pathname + "\nalready exists. Overwrite ?", sys::SimpleMessageBox::Type_OK_CANCEL, 1);
			if (answer != 0)
			{
				return;
			}
		}
		ret = settings_ptr->save_settings(pathname);
		if (ret == 0)
		{
			if (SettingAutoload* autoload_ptr = settings_ptr->use_autoload())
			{
				autoload_ptr->set_latest_config_file(pathname);
			}
			return;
		}
	}
	show_setup_error("Can't save configuration file\n" + pathname, ret);
}

}  // namespace mppi
