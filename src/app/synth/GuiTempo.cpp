/*
 * Shows the tempo in a text box and lets the user change it with a spin while the host does not
 * supply it. init links the two listeners to the controls; build then sets up both controls,
 * connects the spin to parameter 0 and puts the box in the left column's group. check_tempo_ctrl
 * decides whether the spin joins that group, and can be called again whenever the host's answer
 * may have changed.
 */
#include "synth/GuiTempo.h"

#include "synth/GuiConstants.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/JxvGuiLayout.h"

#include "mppi/DspInterface.h"
#include "mppi/HostDspInterface.h"
#include "mppi/MetaControlList.h"
#include "pengui/CtrlGroupItem.h"

namespace
{

constexpr int LEFT_COLUMN_CGI = 1;

}  // namespace

int GuiTempo::init(JXVarnixGui& gui)
{
	set_gui(gui);
	_spin_listener.init(gui, _text_box);
	_text_box_listener.init(gui, _spin, _text_box);
	return 0;
}

int GuiTempo::build()
{
	JXVarnixGui& gui = *_gui_ptr;
	mppi::HostGuiInterface* const host_ptr = gui.get_host();
	mppi::MetaControlList& mcl = gui.use_mcl();
	// Dereferenced unchecked, so the editor must have its DSP part by now; the host alone may be
	// null.
	mppi::DspInterface& dsp = *gui.get_dsp();

	gui.use_ctrl_setup().setup_sp_11(_spin);
	_spin.set_handle_on_top(false);
	_spin.set_quick_step(QUICK_STEP);
	_spin.set_very_quick_step(VERY_QUICK_STEP);
	_spin.set_rel_coord(pengui::Coord2D(VAL_CTRL_X, VAL_CTRL_Y));

	if (pengui::FontInterface const* const font_ptr = gui.get_font(GuiConstants::DEFAULT_FONT))
	{
		_text_box.set_font(*font_ptr);
	}
	_text_box.set_text_hot_point(pengui::Coord2D(0, 0));
	_text_box.set_editable_flag(true);
	_text_box.set_frame_size(pengui::Coord2D(VAL_DISP_W, VAL_DISP_H));
	_text_box.set_justification(pengui::TextFrame::Justification(2));
	_text_box.set_font_color(long(VAL_COLOR));
	_text_box.set_text("1234567");
	_text_box.set_legend("Tempo :");
	_text_box.set_box(pengui::Rect(VAL_DISP_BB_LEFT, VAL_DISP_BB_TOP, VAL_DISP_BB_RIGHT, VAL_DISP_BB_BOT));
	_text_box.set_rel_coord(pengui::Coord2D(VAL_DISP_X, VAL_DISP_Y));
	_text_box.set_listener(&_text_box_listener);

	if (host_ptr != nullptr)
	{
		_spin_listener.set_host(*host_ptr);
	}
	_spin_listener.set_meta_list(mcl);
	_spin_listener.associate_param(0, dsp.get_param_ref(0));
	mcl [0].connect(_spin, _spin_listener);

	// The spin is not added here: its shown flag starts false, so the check below adds it if the
	// host gives no tempo.
	gui.use_gui_layout().use_cgi(LEFT_COLUMN_CGI).push_back(_text_box);
	check_tempo_ctrl();
	return 0;
}

void GuiTempo::check_tempo_ctrl()
{
	mppi::DspInterface* const dsp_ptr = _gui_ptr->get_dsp();
	mppi::HostDspInterface* const host_ptr = (dsp_ptr != nullptr) ? dsp_ptr->get_host() : nullptr;
	// No DSP part, no host or an answer of zero or less all mean that the plug-in runs on its own
	// tempo.
	_host_tempo_flag = host_ptr != nullptr && host_ptr->get_property("can_tempo") > 0;
	pengui::CtrlGroupItem& group = _gui_ptr->use_gui_layout().use_cgi(LEFT_COLUMN_CGI);
	// The flags are compared so that a repeated call with the same answer neither adds the spin
	// twice nor redraws the group.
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
	// The box takes typed tempos exactly while the spin is there, also when
	// the host supplies the tempo from the start.
	if (_text_box.is_enable() != _spin_shown_flag)
	{
		_spin_shown_flag ? _text_box.enable() : _text_box.disable();
	}
	_text_box.set_editable_flag(_spin_shown_flag);
}
