/*
 * Wires and places the master controls: polyphony, volume, panic, MIDI channel, level needles and
 * clip light. init binds the listeners to their parameters and to the DSP part; build then styles
 * the controls and adds them to two layout groups. The two knobs act on hidden parameters, whose
 * list init hands to the listeners and build connects to the knobs. build relies on those bindings
 * when it updates the displays, so init must come first.
 */
#include "synth/GuiMaster.h"

#include "synth/Effect.h"
#include "synth/GuiConstants.h"
#include "synth/JXVarnixDsp.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/JxvGuiLayout.h"
#include "synth/JxvHPGuiMgr.h"
#include "synth/gui_tb_fnc.h"

#include "mppi/HPGuiCmd.h"
#include "mppi/HPMetaControlList.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/TimerMultiClient.h"

#include <utility>

namespace
{

// The window layout's left column and top-right strip.
constexpr int LEFT_COLUMN_CGI = 1;
constexpr int TOP_STRIP_CGI = 2;

// Serves the controls that need nothing between position and group. The knobs and needles are
// placed by hand, as they are connected or given a listener in between.
void place(pengui::ControlInterface& ctrl, int x, int y, pengui::CtrlGroupItem& group)
{
	ctrl.set_rel_coord(pengui::Coord2D(x, y));
	group.push_back(ctrl);
}

}  // namespace

int GuiMaster::init(JXVarnixGui& gui)
{
	set_gui(gui);
	// The pointer form of the cast gives null for another type instead of throwing, so the panic
	// listener is set up only when the part matches.
	JXVarnixDsp* const dsp_ptr = dynamic_cast<JXVarnixDsp*>(gui.get_dsp());
	JxvHPGuiMgr& hp_mgr = gui.use_hp_gui_mgr();
	mppi::HPMetaControlList& hp_mcl = hp_mgr.use_hp_mcl();
	mppi::HPGuiCmd& cmd = gui.use_hp_gui_cmd();

	// One index picks both the parameter number and the manager's reference to it, so the two
	// can't disagree.
	auto bind_hidden = [&] (mppi::HPListenerBase& listener, int index) {
		listener.set_meta_list(hp_mcl);
		listener.set_cmd(cmd);
		listener.associate_param(index, hp_mgr.use_param_ref(index));
	};
	bind_hidden(_poly_ctrl_listener, HIDDEN_POLYPHONY);
	// The knob and the text box are bound to the same parameter, as two views of one value.
	bind_hidden(_poly_tb_listener, HIDDEN_POLYPHONY);
	_poly_tb.set_listener(&_poly_tb_listener);
	_poly_knob.set_listener(&_poly_ctrl_listener);
	// The two listeners are linked both ways: the knob's one gets the box as its display, and the
	// box's one gets the knob's listener.
	_poly_ctrl_listener.set_display_ptr(&_poly_tb);
	_poly_tb_listener.set_ctrl_listener(_poly_ctrl_listener);

	bind_hidden(_master_vol_listener, HIDDEN_MASTER_VOL);
	_master_vol_knob.set_listener(&_master_vol_listener);

	if (dsp_ptr != nullptr)
	{
		_panic_listener.init(*dsp_ptr);
	}
	_panic_button.set_listener(&_panic_listener);

	_chn_ctrl_listener.init(gui);
	_chn_spin.push_back_listener(&_chn_ctrl_listener);
	_chn_tb_listener.init(gui);
	_chn_tb.push_back_listener(&_chn_tb_listener);
	// Besides the events of its box, this listener is also a client of the slow timer.
	gui.use_timer_multi_client_slow().add_client(_chn_tb_listener);
	_chn_ctrl_listener.set_tb_ptr(&_chn_tb);

	// The channel listeners' init refused any other DSP part.
	_clip_led_listener.set_clip_detector(_chn_ctrl_listener.use_dsp()->use_effect().use_clip_detector());
	_clip_led.set_listener(&_clip_led_listener);
	return 0;
}

int GuiMaster::build()
{
	JXVarnixGui& gui = *_gui_ptr;
	JxvGuiCtrlSetup& setup = gui.use_ctrl_setup();
	// Null here only leaves the needle listeners without a DSP part; the controls are still built.
	JXVarnixDsp* const dsp_ptr = dynamic_cast<JXVarnixDsp*>(gui.get_dsp());
	mppi::HPMetaControlList& hp_mcl = gui.use_hp_gui_mgr().use_hp_mcl();
	pengui::CtrlGroupItem& column = gui.use_gui_layout().use_cgi(LEFT_COLUMN_CGI);
	pengui::CtrlGroupItem& strip = gui.use_gui_layout().use_cgi(TOP_STRIP_CGI);

	setup.setup_kn_56(_poly_knob, false);
	_poly_knob.set_rel_coord(pengui::Coord2D(POLYPHONY_CTRL_X, POLYPHONY_CTRL_Y));
	// The index must be the one given to bind_hidden in init, or the knob and its listener would
	// stand for different parameters.
	hp_mcl [HIDDEN_POLYPHONY].connect(_poly_knob, _poly_ctrl_listener);
	column.push_back(_poly_knob);

	setup.setup_kn_56(_master_vol_knob, false);
	_master_vol_knob.set_rel_coord(pengui::Coord2D(MASTER_VOL_CTRL_X, MASTER_VOL_CTRL_Y));
	hp_mcl [HIDDEN_MASTER_VOL].connect(_master_vol_knob, _master_vol_listener);
	column.push_back(_master_vol_knob);
	// Comes after connect, so the knob is tied to its parameter before it is asked to show it.
	_master_vol_listener.update_display();

	setup.setup_pb_199(_panic_button);
	place(_panic_button, PANIC_CTRL_X, PANIC_CTRL_Y, column);

	setup.setup_sp_11(_chn_spin);
	// Both faster steps have the same size, so the very quick one goes no further than the quick
	// one.
	_chn_spin.set_quick_step(MidiChCtrlListener::STEP);
	_chn_spin.set_very_quick_step(MidiChCtrlListener::STEP);
	place(_chn_spin, CHANNEL_CTRL_X, CHANNEL_CTRL_Y, strip);

	// The box is set up before the update below, because the knob's listener has it as its
	// display.
	init_tb(_poly_tb, POLYPHONY_TB_W, POLYPHONY_TB_H);
	place(_poly_tb, POLYPHONY_TB_X, POLYPHONY_TB_Y, column);
	// The knob and its box show the voice count from the start, not only
	// after the first change.
	_poly_ctrl_listener.update_display();
	init_tb(_chn_tb, CHANNEL_TB_W, CHANNEL_TB_H);
	place(_chn_tb, CHANNEL_TB_X, CHANNEL_TB_Y, strip);

	setup.setup_vn_09(_needle_l);
	setup.setup_vn_10(_needle_r);
	_needle_l.set_rel_coord(pengui::Coord2D(VU_METER_L_CTRL_X, VU_METER_L_CTRL_Y));
	_needle_r.set_rel_coord(pengui::Coord2D(VU_METER_R_CTRL_X, VU_METER_R_CTRL_Y));
	// The order of the pairs sets the channels: the left needle gets 0 and the right one 1.
	int chn = 0;
	for (auto [needle_ptr, listener_ptr] : { std::pair(&_needle_l, &_needle_l_listener),
	                                         std::pair(&_needle_r, &_needle_r_listener) })
	{
		listener_ptr->set_ci(*needle_ptr);
		listener_ptr->set_index_chn(chn++);
		if (dsp_ptr != nullptr)
		{
			listener_ptr->set_dsp(*dsp_ptr);
		}
		// Attached last, once the listener has its needle, channel and, if there is one, DSP part.
		needle_ptr->set_listener(listener_ptr);
	}
	column.push_back(_needle_l);
	column.push_back(_needle_r);

	setup.setup_clipping_led(_clip_led);
	place(_clip_led, CLIP_LED_CTRL_X, CLIP_LED_CTRL_Y, column);
	return 0;
}

void GuiMaster::init_tb(pengui::TextBox& box, int w, int h)
{
	// The voice count and channel boxes share this style and differ only in width and height.
	gui_tb_setup(*_gui_ptr, box, { GuiConstants::DEFAULT_FONT, true, 1, long(TB_TEXT_COLOR), "a mix pane tb :" }, w, h);
}
