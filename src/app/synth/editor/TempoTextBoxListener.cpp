/*
 * Turns typed tempo text into a normalized value and sets it on the spin as a user change.
 */
#include "synth/editor/TempoTextBoxListener.h"

#include "synth/editor/JxvGuiHostInterface.h"

#include "mppi/editor/MetaControlList.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/Spin.h"
#include "pengui/TextBox.h"

void TempoTextBoxListener::init(JxvGuiHostInterface& gui, pengui::Spin& spin, pengui::TextBox& text_box)
{
	set_gui(gui);
	_spin_ptr = &spin;
	_text_box_ptr = &text_box;
}

void TempoTextBoxListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code != EVENT_TEXT_ENTERED || _spin_ptr == nullptr)
	{
		return;
	}
	// The spin stands for parameter 0, the tempo.
	mppi::MetaControlList& mcl = _gui_ptr->use_mcl();
	// If another control held entry 0, its parameter would scan and scale the text wrongly for
	// this spin.
	if (mcl.size() == 0 || mcl [0].use_control() != _spin_ptr)
	{
		return;
	}
	mppi::NormalizedParamInterface const& param = mcl [0].use_param();
	bool ok = false;
	double const tempo = param.scan_val(_text_box_ptr->get_text(), ok);
	// Unreadable text falls back to the parameter's present value, already normalized.
	double const norm = ok ? double(param.normalize_val(tempo)) : double(param.get_norm_val());
	_spin_ptr->set_val_user(norm, PRIORITY_IMPOSED);
}
