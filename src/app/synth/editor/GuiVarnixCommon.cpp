/*
 * Ties the shared Varnix knobs, value boxes and menus to the hidden parameters, then lays them out
 * in a group. Work comes in two passes: bind_params wires listeners, managers and meta-controls,
 * and place_ctrls later sets positions, text boxes and notches and ends with a full refresh.
 * Binding looks each parameter up in the hidden-parameter manager, so that manager has to be
 * initialised first. From then on a parameter reaches its knob or menu holder through the
 * meta-control list, while density goes straight to the morpher through its own menu manager.
 */
#include "synth/editor/GuiVarnixCommon.h"

#include "synth/editor/GuiConstants.h"
#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvHPGuiMgr.h"
#include "synth/editor/gui_tb_fnc.h"

#include "mppi/editor/CtrlBundle.hpp"
#include "mppi/hidden/HPGuiCmd.h"
#include "mppi/hidden/HPMetaControlList.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/varnix/PMorpherCfInterface.h"
#include "pengui/CtrlGroupItem.h"

#include <typeinfo>
#include <utility>

namespace
{

// Both ranges are in the parameters' natural units and include both ends: 0 to 6 gives 7 mode
// notches, -1 to 9 gives 11 offset notches.
constexpr int MODE_FIRST = 0;
constexpr int MODE_LAST = 6;
constexpr int OFFSET_FIRST = -1;
constexpr int OFFSET_LAST = 9;

}  // namespace

// The fifth entry is 1/92, not 1/96: stored settings rely on that notch.
const double GuiVarnixCommon::_morph_time_notch_list [NBR_MORPH_TIME_NOTCHES] = {
	0, 1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16,
	1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2, 2.0 / 3, 3.0 / 4, 1,
	4.0 / 3, 3.0 / 2, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256
};

// The time listener takes its snap points here as a fixed table in beats, whereas the mode and
// offset notches must wait for the parameters that normalize them.
GuiVarnixCommon::GuiVarnixCommon()
:	_time_listener(_morph_time_notch_list, NBR_MORPH_TIME_NOTCHES)
,	_menu_list("Varnix settings")
{
}

GuiVarnixCommon::~GuiVarnixCommon() = default;

void GuiVarnixCommon::bind_params(JxvGuiHostInterface& gui)
{
	connect_param(gui, JxvGuiDspInterface::HiddenParam_KBD_MODE, _mode._ctrl, _mode._mgr, _mode._listener,
	              _mode_tb, _mode_tb_listener, nullptr);
	connect_param(gui, JxvGuiDspInterface::HiddenParam_KBD_OFFSET, _offset._ctrl, _offset._mgr, _offset._listener,
	              _offset_tb, _offset_tb_listener, nullptr);
	connect_param(gui, JxvGuiDspInterface::HiddenParam_MORPH_TIME, _time_knob, _time_mgr, _time_listener,
	              _time_tb, _time_tb_listener, &_time_unit_tb);
	_chn_listener.init();
	connect_menu_param(gui, JxvGuiDspInterface::HiddenParam_KBD_CHANNEL, _chn_holder, _chn_listener);
	_sens_listener.init();
	connect_menu_param(gui, JxvGuiDspInterface::HiddenParam_KBD_SENSITIVITY, _sens_holder, _sens_listener);

	_dens_menu_mgr.init(gui.use_gui_dsp().use_morph_cf(), DENS_FREQ_MIN, DENS_FREQ_MAX);

	// Emptied first so that binding again does not list the menus twice; the pushes below set the
	// order in which the list holds them.
	_menu_list.clear();
	_menu_list.push_back(_sens_listener.use_menu_list());
	_menu_list.push_back(_dens_menu_mgr.use_menu_list());
	_menu_list.push_back(_chn_listener.use_menu_list());
}

// Makes one manager the meeting point of a knob, its box and their two listeners. Both listeners
// are associated with the same parameter index, so a drag and a typed value address the same
// setting. unit_box_ptr may be null, for a value without a unit.
void GuiVarnixCommon::connect_param(JxvGuiHostInterface& gui, int index, pengui::Knob& knob, mppi::VarnixParamMgr& mgr,
                                    mppi::VarnixListenerCtrl& knob_listener, pengui::TextBox& box,
                                    mppi::VarnixListenerTb& box_listener, pengui::TextBox* unit_box_ptr)
{
	JxvHPGuiMgr& hp_mgr = gui.use_hp_gui_mgr();
	mppi::NormalizedParamInterface& param = hp_mgr.use_param_ref(index);
	mgr.set_ctrl_listener(knob_listener);
	mgr.set_tb_val_listener(box_listener);
	mgr.set_tb_val(box);
	if (unit_box_ptr != nullptr)
	{
		mgr.set_tb_unit(*unit_box_ptr);
	}
	// The two listeners differ in type, so each is cast to the common base to share one loop.
	for (mppi::VarnixListenerBase* listener_ptr : { static_cast<mppi::VarnixListenerBase*>(&knob_listener),
	                                                static_cast<mppi::VarnixListenerBase*>(&box_listener) })
	{
		listener_ptr->set_meta_list(hp_mgr.use_hp_mcl());
		listener_ptr->set_cmd(gui.use_hp_gui_cmd());
		listener_ptr->associate_param(index, param);
		listener_ptr->set_param_mgr(mgr);
	}
	box_listener.set_ci(box);
	box.set_listener(&box_listener);
	// Only the knob is registered for this index; the box is reached through its listener and the
	// manager.
	hp_mgr.use_hp_mcl() [size_t(index)].connect(knob, knob_listener);
}

// A menu has no knob to register, so the empty holder stands in as the control that the
// meta-control needs next to the listener. No parameter manager or text box takes part.
void GuiVarnixCommon::connect_menu_param(JxvGuiHostInterface& gui, int index, pengui::EmptyCtrl& holder,
                                         mppi::HPListenerBase& listener)
{
	JxvHPGuiMgr& hp_mgr = gui.use_hp_gui_mgr();
	listener.set_meta_list(hp_mgr.use_hp_mcl());
	listener.set_cmd(gui.use_hp_gui_cmd());
	listener.associate_param(index, hp_mgr.use_param_ref(index));
	hp_mgr.use_hp_mcl() [size_t(index)].connect(holder, listener);
}

void GuiVarnixCommon::place_ctrls(JxvGuiHostInterface& gui, pengui::CtrlGroupItem& group, Places const& places)
{
	// Positions are relative to the group, so moving the group moves the panel.
	auto place = [&group] (pengui::ControlInterface& ctrl, pengui::Coord2D const& pos) {
		ctrl.set_rel_coord(pos);
		group.push_back(ctrl);
	};
	place(_mode._ctrl, places._mode);
	place(_offset._ctrl, places._offset);
	// The menu holders: one pixel, no picture, at the group's origin.
	for (pengui::EmptyCtrl* holder_ptr : { &_chn_holder, &_sens_holder })
	{
		holder_ptr->set_box(pengui::Rect(0, 0, 1, 1));
		place(*holder_ptr, pengui::Coord2D(0, 0));
	}
	place(_time_knob, places._time);

	for (auto [box_ptr, rect_ptr] : { std::pair(&_mode_tb, &places._mode_tb), std::pair(&_offset_tb, &places._offset_tb),
	                                  std::pair(&_time_tb, &places._time_tb),
	                                  std::pair(&_time_unit_tb, &places._time_unit_tb) })
	{
		init_tb(gui, *box_ptr, *rect_ptr, places._tb_color);
		// The flag concerns the mode and offset boxes alone: when it is false, two of the four
		// boxes join the group, the time value and its unit. The other two are still set up above,
		// as their managers keep pointing at them.
		if (places._mode_offset_tb_shown_flag || (box_ptr != &_mode_tb && box_ptr != &_offset_tb))
		{
			group.push_back(*box_ptr);
		}
	}
	_time_unit_tb.set_editable_flag(false);

	build_notch_lists(gui);
	update_display();
}

void GuiVarnixCommon::init_tb(JxvGuiHostInterface& gui, pengui::TextBox& box, TbPlace const& place, long font_color)
{
	gui_tb_setup(gui, box, { GuiConstants::DEFAULT_FONT, true, 1, font_color, "a browser pane tb :" },
	             place._w, place._h);
	box.set_rel_coord(pengui::Coord2D(place._x, place._y));
}

void GuiVarnixCommon::build_notch_lists(JxvGuiHostInterface& gui)
{
	JxvHPGuiMgr& hp_mgr = gui.use_hp_gui_mgr();
	fill_notches(_mode_notch_arr, hp_mgr.use_param_ref(JxvGuiDspInterface::HiddenParam_KBD_MODE), MODE_FIRST, MODE_LAST);
	_mode._ctrl.set_notch_list(_mode_notch_arr);
	fill_notches(_offset_notch_arr, hp_mgr.use_param_ref(JxvGuiDspInterface::HiddenParam_KBD_OFFSET),
	             OFFSET_FIRST, OFFSET_LAST);
	_offset._ctrl.set_notch_list(_offset_notch_arr);
}

// Knobs work on normalized positions, so each whole value is converted by the parameter itself.
// For the offset, v runs from -1 to 9 and the first entry is normalize_val(-1.0). The old content
// is dropped first, and a range with first above last leaves the list empty.
void GuiVarnixCommon::fill_notches(std::vector<double>& notch_arr, mppi::NormalizedParamInterface const& param,
                                   int first, int last)
{
	notch_arr.clear();
	for (int v = first; v <= last; ++v)
	{
		notch_arr.push_back(double(param.normalize_val(double(v))));
	}
}

void GuiVarnixCommon::update_display()
{
	_mode._listener.update_display();
	_offset._listener.update_display();
	_time_listener.update_display();
	_chn_listener.update_display();
	_sens_listener.update_display();
	_dens_menu_mgr.update_display();
}

// Of these settings only the morph time is counted in beats, so no other listener needs the new
// unit.
void GuiVarnixCommon::change_time_unit(mppi::TimeUnit const& unit)
{
	_time_listener.change_time_unit(unit);
}
