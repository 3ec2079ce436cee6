/*
 * Connects the Varnix panel's knobs, text boxes and menus to the hidden parameters and lays them
 * out. init does the wiring: a knob setting gets a manager and two listeners, a menu setting an
 * empty control that stands in for the knob. The density menu works on the synthesizer directly.
 * build then places the controls in the panel's group, computes the notches from the parameters
 * and refreshes the displays, so it must follow init.
 */
#include "synth/GuiVarnix.h"

#include "synth/GuiConstants.h"
#include "synth/JXVarnixDsp.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/JxvGuiLayout.h"
#include "synth/JxvHPGuiMgr.h"
#include "synth/gui_tb_fnc.h"

#include "mppi/CtrlBundle.hpp"
#include "mppi/HPGuiCmd.h"
#include "mppi/HPMetaControlList.h"
#include "mppi/NormalizedParamInterface.h"
#include "mppi/PMorpherCfInterface.h"
#include "pengui/CtrlGroupItem.h"

#include <typeinfo>

namespace
{

constexpr int PANEL_CGI = 2;
constexpr int MODE_FIRST = 0;
// Both ends count, so the mode knob gets 7 notches.
constexpr int MODE_LAST = 6;
constexpr int OFFSET_FIRST = -1;
// From -1 to 9 inclusive, which gives the offset knob 11 notches.
constexpr int OFFSET_LAST = 9;

}  // namespace

// The fifth entry is 1/92, not 1/96: stored settings rely on that notch.
const double GuiVarnix::_morph_time_notch_list [NBR_MORPH_TIME_NOTCHES] = {
	0, 1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16,
	1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2, 2.0 / 3, 3.0 / 4, 1,
	4.0 / 3, 3.0 / 2, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256
};

// The time listener is given the static notch table and its length here; the table lives for the
// whole program, so it outlasts the listener.
GuiVarnix::GuiVarnix()
:	_time_listener(_morph_time_notch_list, NBR_MORPH_TIME_NOTCHES)
,	_menu_list("Varnix settings")
{
}

GuiVarnix::~GuiVarnix() = default;

int GuiVarnix::init(JXVarnixGui& gui)
{
	set_gui(gui);
	// Mode and offset have no unit box, hence the null at the end; only the morph time passes one.
	connect_param(JXVarnixDsp::HiddenParam_KBD_MODE, _mode._ctrl, _mode._mgr, _mode._listener,
	              _mode_tb, _mode_tb_listener, nullptr);
	connect_param(JXVarnixDsp::HiddenParam_KBD_OFFSET, _offset._ctrl, _offset._mgr, _offset._listener,
	              _offset_tb, _offset_tb_listener, nullptr);
	connect_param(JXVarnixDsp::HiddenParam_MORPH_TIME, _time_knob, _time_mgr, _time_listener,
	              _time_tb, _time_tb_listener, &_time_unit_tb);
	_chn_listener.init();
	connect_menu_param(JXVarnixDsp::HiddenParam_KBD_CHANNEL, _chn_holder, _chn_listener);
	_sens_listener.init();
	connect_menu_param(JXVarnixDsp::HiddenParam_KBD_SENSITIVITY, _sens_holder, _sens_listener);

	mppi::DspInterface* const dsp_ptr = gui.get_dsp();
	if (dsp_ptr == nullptr)
	{
		// The same exception as the reference cast below throws for a DSP part of another class,
		// so a caller has one failure to handle.
		throw std::bad_cast();
	}
	JXVarnixDsp& dsp = dynamic_cast<JXVarnixDsp&>(*dsp_ptr);
	_dens_menu_mgr.init(static_cast<mppi::PMorpherCfInterface&>(dsp), DENS_FREQ_MIN, DENS_FREQ_MAX);

	// Emptied first so that a second init does not list the menus twice. The order of the calls
	// below is the order of the entries.
	_menu_list.clear();
	_menu_list.push_back(_sens_listener.use_menu_list());
	_menu_list.push_back(_dens_menu_mgr.use_menu_list());
	_menu_list.push_back(_chn_listener.use_menu_list());
	return 0;
}

// The manager gets the knob's listener, the box's listener and the box, and both listeners get the
// manager, so either side can reach the other through it.
void GuiVarnix::connect_param(int index, pengui::Knob& knob, mppi::VarnixParamMgr& mgr,
                              mppi::VarnixListenerCtrl& knob_listener, pengui::TextBox& box,
                              mppi::VarnixListenerTb& box_listener, pengui::TextBox* unit_box_ptr)
{
	JxvHPGuiMgr& hp_mgr = _gui_ptr->use_hp_gui_mgr();
	mppi::NormalizedParamInterface& param = hp_mgr.use_param_ref(index);
	mgr.set_ctrl_listener(knob_listener);
	mgr.set_tb_val_listener(box_listener);
	mgr.set_tb_val(box);
	if (unit_box_ptr != nullptr)
	{
		mgr.set_tb_unit(*unit_box_ptr);
	}
	// The casts give both pointers the common base type, without which the braced list would not
	// compile.
	for (mppi::VarnixListenerBase* listener_ptr : { static_cast<mppi::VarnixListenerBase*>(&knob_listener),
	                                                static_cast<mppi::VarnixListenerBase*>(&box_listener) })
	{
		listener_ptr->set_meta_list(hp_mgr.use_hp_mcl());
		listener_ptr->set_cmd(_gui_ptr->use_hp_gui_cmd());
		listener_ptr->associate_param(index, param);
		listener_ptr->set_param_mgr(mgr);
	}
	box_listener.set_ci(box);
	// The box reports to its listener directly; only the knob is connected to the parameter's
	// entry in the control list.
	box.set_listener(&box_listener);
	hp_mgr.use_hp_mcl() [size_t(index)].connect(knob, knob_listener);
}

// A menu setting has no visible control, but its entry in the list needs one to connect to, and
// the empty holder fills that place.
void GuiVarnix::connect_menu_param(int index, pengui::EmptyCtrl& holder, mppi::HPListenerBase& listener)
{
	JxvHPGuiMgr& hp_mgr = _gui_ptr->use_hp_gui_mgr();
	listener.set_meta_list(hp_mgr.use_hp_mcl());
	listener.set_cmd(_gui_ptr->use_hp_gui_cmd());
	listener.associate_param(index, hp_mgr.use_param_ref(index));
	hp_mgr.use_hp_mcl() [size_t(index)].connect(holder, listener);
}

int GuiVarnix::build()
{
	JxvGuiCtrlSetup& setup = _gui_ptr->use_ctrl_setup();
	pengui::CtrlGroupItem& group = _gui_ptr->use_gui_layout().use_cgi(PANEL_CGI);

	setup.setup_kn_58(_mode._ctrl);
	_mode._ctrl.set_rel_coord(pengui::Coord2D(TYPE_CTRL_X, TYPE_CTRL_Y));
	group.push_back(_mode._ctrl);

	setup.setup_kn_56(_offset._ctrl, false);
	_offset._ctrl.set_rel_coord(pengui::Coord2D(OFFSET_CTRL_X, OFFSET_CTRL_Y));
	group.push_back(_offset._ctrl);

	for (pengui::EmptyCtrl* holder_ptr : { &_chn_holder, &_sens_holder })
	{
		// The holders join the group with a box of one by one in the corner, as they have nothing
		// to show.
		holder_ptr->set_box(pengui::Rect(0, 0, 1, 1));
		holder_ptr->set_rel_coord(pengui::Coord2D(0, 0));
		group.push_back(*holder_ptr);
	}

	setup.setup_kn_56(_time_knob, false);
	_time_knob.set_rel_coord(pengui::Coord2D(TIME_CTRL_X, TIME_CTRL_Y));
	group.push_back(_time_knob);

	// The mode and offset boxes are kept up to date but not shown.
	init_tb(_mode_tb, TYPE_TB_W, TYPE_TB_H);
	_mode_tb.set_rel_coord(pengui::Coord2D(TYPE_TB_X, TYPE_TB_Y));
	init_tb(_offset_tb, OFFSET_TB_W, OFFSET_TB_H);
	_offset_tb.set_rel_coord(pengui::Coord2D(OFFSET_TB_X, OFFSET_TB_Y));

	init_tb(_time_tb, TIME_TB_W, TIME_TB_H);
	_time_tb.set_rel_coord(pengui::Coord2D(TIME_TB_X, TIME_TB_Y));
	group.push_back(_time_tb);
	init_tb(_time_unit_tb, TIME_UNIT_TB_W, TIME_UNIT_TB_H);
	// The unit box only displays the unit, so typing is turned off after the shared setup.
	_time_unit_tb.set_editable_flag(false);
	_time_unit_tb.set_rel_coord(pengui::Coord2D(TIME_UNIT_TB_X, TIME_UNIT_TB_Y));
	group.push_back(_time_unit_tb);

	build_notch_lists();

	// Left to the end, when the boxes have their fonts and sizes and the knobs their notches, so
	// the panel opens with current values.
	_mode._listener.update_display();
	_offset._listener.update_display();
	_time_listener.update_display();
	_chn_listener.update_display();
	_sens_listener.update_display();
	_dens_menu_mgr.update_display();
	return 0;
}

void GuiVarnix::init_tb(pengui::TextBox& box, int w, int h)
{
	gui_tb_setup(*_gui_ptr, box, { GuiConstants::DEFAULT_FONT, true, 1, long(GuiConstants::DEFAULT_FONT_COLOR), "a browser pane tb :" }, w, h);
}

void GuiVarnix::build_notch_lists()
{
	JxvHPGuiMgr& hp_mgr = _gui_ptr->use_hp_gui_mgr();
	fill_notches(_mode_notch_arr, hp_mgr.use_param_ref(JXVarnixDsp::HiddenParam_KBD_MODE), MODE_FIRST, MODE_LAST);
	_mode._ctrl.set_notch_list(_mode_notch_arr);
	fill_notches(_offset_notch_arr, hp_mgr.use_param_ref(JXVarnixDsp::HiddenParam_KBD_OFFSET),
	             OFFSET_FIRST, OFFSET_LAST);
	_offset._ctrl.set_notch_list(_offset_notch_arr);
}

// Turns whole parameter values into the normalized positions a knob works with. Old entries are
// dropped first, both ends are included, and a first above last gives an empty list.
void GuiVarnix::fill_notches(std::vector<double>& notch_arr, mppi::NormalizedParamInterface const& param,
                             int first, int last)
{
	notch_arr.clear();
	for (int v = first; v <= last; ++v)
	{
		notch_arr.push_back(double(param.normalize_val(double(v))));
	}
}

// Of the panel's settings, the morph time is the one told about the unit.
void GuiVarnix::change_time_unit(mppi::TimeUnit const& unit)
{
	_time_listener.change_time_unit(unit);
}
