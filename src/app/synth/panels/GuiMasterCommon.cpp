/*
 * Wires the master panel's controls to their listeners, hidden parameters and the DSP part, then
 * places them in the edition's groups. bind_ctrls has to run before place_ctrls, which connects
 * the controls to parameters through listeners already bound and asks those listeners to show
 * their values. The polyphony control and its box share one hidden parameter through two listeners
 * that are linked to each other.
 */
#include "synth/panels/GuiMasterCommon.h"

#include "synth/effects/Effect.h"
#include "synth/editor/GuiConstants.h"
#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvHPGuiMgr.h"
#include "synth/editor/gui_tb_fnc.h"

#include "mppi/hidden/HPGuiCmd.h"
#include "mppi/hidden/HPMetaControlList.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/TimerMultiClient.h"

#include <tuple>

template <class PolyCtrl>
void GuiMasterCommon<PolyCtrl>::bind_ctrls(JxvGuiHostInterface& gui)
{
	JxvGuiDspInterface* const dsp_ptr = gui.get_gui_dsp();
	JxvHPGuiMgr& hp_mgr = gui.use_hp_gui_mgr();
	mppi::HPMetaControlList& hp_mcl = hp_mgr.use_hp_mcl();
	mppi::HPGuiCmd& cmd = gui.use_hp_gui_cmd();

	// Gives a listener the list, the command and the parameter it works on, so the index passed
	// here must match the one connected in place_ctrls.
	auto bind_hidden = [&] (mppi::HPListenerBase& listener, int index) {
		listener.set_meta_list(hp_mcl);
		listener.set_cmd(cmd);
		listener.associate_param(index, hp_mgr.use_param_ref(index));
	};
	bind_hidden(_poly_ctrl_listener, HIDDEN_POLYPHONY);
	// Same index as the control's listener: typing in the box and turning the control edit one
	// parameter.
	bind_hidden(_poly_tb_listener, HIDDEN_POLYPHONY);
	_poly_tb.set_listener(&_poly_tb_listener);
	_poly_ctrl.set_listener(&_poly_ctrl_listener);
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
	gui.use_timer_multi_client_slow().add_client(_chn_tb_listener);
	_chn_ctrl_listener.set_tb_ptr(&_chn_tb);

	// The channel listeners' init refused any other DSP part.
	_clip_led_listener.set_clip_detector(_chn_ctrl_listener.use_dsp()->use_clip_detector());
	_clip_led.set_listener(&_clip_led_listener);
}

template <class PolyCtrl>
void GuiMasterCommon<PolyCtrl>::place_ctrls(JxvGuiHostInterface& gui, Places const& places)
{
	// Coordinates are relative to the group; its pointer is dereferenced unchecked, so every Place
	// must name a group.
	auto place = [] (pengui::ControlInterface& ctrl, Place const& p) {
		ctrl.set_rel_coord(pengui::Coord2D(p._x, p._y));
		p._group_ptr->push_back(ctrl);
	};
	mppi::HPMetaControlList& hp_mcl = gui.use_hp_gui_mgr().use_hp_mcl();

	hp_mcl [HIDDEN_POLYPHONY].connect(_poly_ctrl, _poly_ctrl_listener);
	place(_poly_ctrl, places._poly);
	hp_mcl [HIDDEN_MASTER_VOL].connect(_master_vol_knob, _master_vol_listener);
	place(_master_vol_knob, places._master_vol);
	_master_vol_listener.update_display();
	place(_panic_button, places._panic);

	// One of the 17 channel values per step.
	_chn_spin.set_quick_step(MidiChCtrlListener::STEP);
	_chn_spin.set_very_quick_step(MidiChCtrlListener::STEP);
	place(_chn_spin, places._chn);

	init_tb(gui, _poly_tb, places._poly_tb_size.x, places._poly_tb_size.y, places._tb_color);
	place(_poly_tb, places._poly_tb);
	// The control and its box show the voice count from the start, not only
	// after the first change.
	_poly_ctrl_listener.update_display();
	init_tb(gui, _chn_tb, places._chn_tb_size.x, places._chn_tb_size.y, places._tb_color);
	place(_chn_tb, places._chn_tb);

	JxvGuiDspInterface* const dsp_ptr = gui.get_gui_dsp();
	// Left takes channel 0 and right channel 1, matching use_needle and use_needle_listener.
	int chn = 0;
	// The tuples hold addresses, so the loop works on the members themselves, not on copies.
	for (auto [needle_ptr, listener_ptr, place_ptr] : { std::tuple(&_needle_l, &_needle_l_listener, &places._needle_l),
	                                                    std::tuple(&_needle_r, &_needle_r_listener, &places._needle_r) })
	{
		listener_ptr->set_ci(*needle_ptr);
		listener_ptr->set_index_chn(chn++);
		// Without a DSP part the needle is still placed, with its listener attached but given no
		// source.
		if (dsp_ptr != nullptr)
		{
			listener_ptr->set_dsp(*dsp_ptr);
		}
		needle_ptr->set_listener(listener_ptr);
		place(*needle_ptr, *place_ptr);
	}
	place(_clip_led, places._clip_led);
}

template <class PolyCtrl>
void GuiMasterCommon<PolyCtrl>::init_tb(JxvGuiHostInterface& gui, pengui::TextBox& box, int w, int h, long font_color)
{
	gui_tb_setup(gui, box, { GuiConstants::DEFAULT_FONT, true, 1, font_color, "a mix pane tb :" }, w, h);
}

// The header declares these two kinds extern, so their code comes from here; another PolyCtrl kind
// needs a line in both places or the link fails.
template class GuiMasterCommon<pengui::Knob>;
template class GuiMasterCommon<pengui::Spin>;
