#include "synth/editor/PresetNameTbListener.h"

#include "synth/editor/JxvPresetPaneToolkit.h"

#include "mppi/host/DspInterface.h"
#include "mppi/host/PresetStLdData.h"
#include "mppi/host/PresetStLdMgr.h"
#include "pengui/TextBox.h"

#include <string>

// Before any slot was chosen only the playing program is renamed.
void PresetNameTbListener::change_preset_name()
{
	JxvPresetPaneToolkit& toolkit = use_pane_toolkit();
	const int cur = toolkit.use_stld_data()->get_cur_preset_nbr();
	pengui::TextBox* const tb_ptr = dynamic_cast<pengui::TextBox*>(use_ci());
	if (tb_ptr == nullptr)
	{
		return;
	}
	const std::string name = tb_ptr->get_text();
	mppi::PresetStLdMgr& stld_mgr = *toolkit.use_stld_mgr();
	if (is_slot(cur))
	{
		stld_mgr.set_preset_name(cur, name.c_str());
	}
	stld_mgr.use_dsp()->set_program_name(name);
}

void PresetNameTbListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code == pengui::TextBox::EVENT_TEXT_ENTERED)
	{
		change_preset_name();
	}
}
