/*
 * Binds a spin and a text box to parameter 0 and keeps their state in step with the host. The two
 * listeners are wired first, then the controls are set up, and each later check compares the
 * host's answer with the shown flag to add or remove the spin.
 */
#include "synth/editor/GuiTempoCtrls.h"

#include "synth/editor/GuiConstants.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/gui_tb_fnc.h"

#include "mppi/host/DspInterface.h"
#include "mppi/host/HostDspInterface.h"
#include "mppi/editor/MetaControlList.h"
#include "pengui/CtrlGroupItem.h"

void GuiTempoCtrls::init_ctrls(JxvGuiHostInterface& gui)
{
	_spin_listener.init(gui, _text_box);
	// This listener gets both controls, while the spin's gets only the text box.
	_text_box_listener.init(gui, _spin, _text_box);
}

void GuiTempoCtrls::build_ctrls(JxvGuiHostInterface& gui, Look const& look, pengui::CtrlGroupItem& group)
{
	mppi::HostGuiInterface* const host_ptr = gui.get_host();
	mppi::MetaControlList& mcl = gui.use_mcl();
	mppi::DspInterface& dsp = *gui.get_dsp();

	_spin.set_handle_on_top(false);
	_spin.set_quick_step(QUICK_STEP);
	_spin.set_very_quick_step(VERY_QUICK_STEP);
	_spin.set_rel_coord(look._spin_pos);

	// Justification 2 keeps the figures on the spin's side.
	gui_tb_setup(gui, _text_box, { GuiConstants::DEFAULT_FONT, true, 2, look._tb_color, "Tempo :" },
	             look._tb_w, look._tb_h);
	_text_box.set_text("1234567");
	_text_box.set_rel_coord(look._tb_pos);
	_text_box.set_listener(&_text_box_listener);

	// A DSP part without parameters leaves the spin unbound.
	if (mcl.size() > 0)
	{
		if (host_ptr != nullptr)
		{
			_spin_listener.set_host(*host_ptr);
		}
		_spin_listener.set_meta_list(mcl);
		// The listener, the DSP reference and the control list entry must all use the same index,
		// here 0.
		_spin_listener.associate_param(0, dsp.get_param_ref(0));
		mcl [0].connect(_spin, _spin_listener);
	}

	group.push_back(_text_box);
}

void GuiTempoCtrls::check_ctrls(JxvGuiHostInterface& gui, pengui::CtrlGroupItem& group)
{
	mppi::DspInterface* const dsp_ptr = gui.get_dsp();
	mppi::HostDspInterface* const host_ptr = (dsp_ptr != nullptr) ? dsp_ptr->get_host() : nullptr;
	// A missing DSP part or host, or an answer of zero or less, counts as no host tempo, so the
	// spin is shown.
	_host_tempo_flag = host_ptr != nullptr && host_ptr->get_property("can_tempo") > 0;
	// Both branches need the answer and the shown flag to disagree, so a repeated check with the
	// same answer leaves the group alone and the spin is never added twice.
	if (_host_tempo_flag && _spin_shown_flag)
	{
		group.erase(_spin);
		_text_box.disable();
		group.invalidate();
		_spin_shown_flag = false;
	}
	else if (!_host_tempo_flag && !_spin_shown_flag)
	{
		group.push_back(_spin);
		// Placed at once: after the build the window's tree is not placed again.
		_spin.refresh_coord(group.get_coord() + _spin.get_rel_coord());
		_text_box.enable();
		group.invalidate();
		_spin_shown_flag = true;
	}
	// Also when the host supplies the tempo from the start.
	if (_text_box.is_enable() != _spin_shown_flag)
	{
		// The branches above run only on a change; this brings the box in line when its state and
		// the flag differ without one.
		_spin_shown_flag ? _text_box.enable() : _text_box.disable();
	}
	_text_box.set_editable_flag(_spin_shown_flag);
}
