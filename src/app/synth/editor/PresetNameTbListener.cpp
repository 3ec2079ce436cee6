/*
 * Carries a name entered in the box to the DSP part's program and to the slot it belongs to. The
 * slot comes from the store and load data; the host is asked only when that gives none.
 */
#include "synth/editor/PresetNameTbListener.h"

#include "synth/editor/JxvPresetPaneToolkit.h"

#include "mppi/host/DspInterface.h"
#include "mppi/host/HostGuiInterface.h"
#include "mppi/host/PresetStLdData.h"
#include "mppi/host/PresetStLdMgr.h"
#include "mppi/host/ProgramSlot.h"
#include "mppi/host/PropName.h"
#include "pengui/TextBox.h"

#include <cmath>
#include <string>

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
	// Tested again below, because the host may name no program or one beyond the bank.
	const int host_slot = is_slot(cur) ? -1 : get_host_slot();
	if (is_slot(host_slot))
	{
		// Read after the rename above, so that the program stored in the slot carries the new
		// name.
		mppi::ProgramSlot playing;
		stld_mgr.get_cur_program(playing);
		stld_mgr.store(host_slot, playing, true);
	}
}

int PresetNameTbListener::get_host_slot()
{
	mppi::HostGuiInterface* const host_ptr = use_pane_toolkit().use_stld_mgr()->use_host();
	if (host_ptr == nullptr)
	{
		return -1;
	}
	const double index = host_ptr->get_property(mppi::prop_name::CURRENT_PROGRAM);
	// Rounding a NaN or an infinity gives no usable result, hence the test first.
	return std::isfinite(index) ? int(std::lround(index)) : -1;
}

void PresetNameTbListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code == pengui::TextBox::EVENT_TEXT_ENTERED)
	{
		change_preset_name();
	}
}
