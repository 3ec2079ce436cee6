/*
 * Keeps one filter type as main type, sub-type and slope, and converts it to and from a parameter
 * value of type / 29 through a table. A user's choice comes from a switch listener into one of the
 * setters, which changes the state, remembers it for the family, updates the switches and reports
 * the new type. A parameter value enters through set_val, which updates the same switches but
 * reports nothing. The switches in the group depend on the state, so they are taken out before it
 * changes and put back after. The init call comes before build, which otherwise has no group to
 * fill.
 */
#include "jx_lib/FilterTypeCtrl.h"

#include "basic/round_int.h"
#include "pengui/CtrlGroupItem.h"

#include <cmath>
#include <iterator>

namespace jx_lib
{

namespace
{

constexpr int PRIO = 100;
// Also the divisor of the parameter value, so type 29 sits at 1.0.
constexpr int LAST_TYPE = FilterType_NBR_ELT - 1;

using Triple = FilterTypeCtrl::Triple;

// Type to (main, sub, slope).
constexpr Triple type_arr [FilterType_NBR_ELT] = {
	{0, 0, 1}, {0, 0, 2}, {0, 0, 3},
	{0, 1, 0}, {0, 1, 1}, {0, 1, 2}, {0, 1, 3},
	{1, 0, 1}, {1, 0, 2}, {1, 0, 3},
	{1, 1, 0}, {1, 1, 1}, {1, 1, 2}, {1, 1, 3},
	{2, 0, 1}, {2, 0, 2}, {2, 0, 3},
	{2, 1, 1}, {2, 1, 2}, {2, 1, 3},
	{3, 0, 1}, {3, 0, 2},
	{3, 1, 1}, {3, 1, 2},
	{4, 0, -1}, {4, 1, -1},
	{5, -1, -1},
	{6, 2, -1}, {6, 3, -1},
	{7, -1, -1}
};

// First type of each family.
constexpr int base_arr [FilterTypeCtrl::NBR_MAIN_TYPES] = { 0, 7, 14, 20, 24, 26, 27, 29 };

static_assert(std::size(type_arr) == FilterType_NBR_ELT);

}  // namespace

FilterTypeCtrl::FilterTypeCtrl() = default;

pengui::DefaultEventListener* FilterTypeCtrl::use_switch_listener(int index)
{
	// The last two entries are in the opposite order to the pairs in build; callers depend on this
	// order.
	pengui::DefaultEventListener* const arr [NBR_SWITCH_LISTENERS] = {
		&_type_listener, &_bq_sub_listener, &_cb_sub_listener, &_slope_6122436_listener,
		&_slope_122436_listener, &_slope_2p4p_listener, &_slope_61218_listener
	};
	return (index >= 0 && index < NBR_SWITCH_LISTENERS) ? arr [index] : nullptr;
}

void FilterTypeCtrl::build()
{
	struct Pair
	{
		FilterSwitchListenerBase& listener;
		pengui::Switch& sw;
	};
	Pair const pair_arr [] = {
		{ _type_listener, _type_sw },
		{ _bq_sub_listener, _bq_sub_sw },
		{ _cb_sub_listener, _cb_sub_sw },
		{ _slope_6122436_listener, _slope_6122436_sw },
		{ _slope_122436_listener, _slope_122436_sw },
		{ _slope_61218_listener, _slope_61218_sw },
		{ _slope_2p4p_listener, _slope_2p4p_sw }
	};
	for (Pair const& p : pair_arr)
	{
		// Bind the control first, so that a listener is never attached to a switch while unbound.
		p.listener.init(*this);
		p.sw.set_listener(&p.listener);
	}
	if (_group_ptr != nullptr)
	{
		// The type switch and the label stay in the group for good; only the sub-switches after
		// them come and go.
		_group_ptr->push_back(_type_sw);
		_group_ptr->push_back(_label_tb);
	}
	_main = MainType_LP;
	_sub = SubType_SVF;
	_slope = 1;
	// Needs the state set just above, which decides the switches to add.
	restore_sub_ctrl();
	for (int m = MainType_LP; m <= MainType_PEAK; ++m)
	{
		// Each family needs a valid starting choice, as restore_type copies its entry unchecked.
		_memory_arr [m] = Memory { SubType_SVF, 1 };
	}
	_memory_arr [MainType_NOTCH] = Memory { SubType_SVF, -1 };
	_memory_arr [MainType_MOOG] = Memory { SubType_NONE, -1 };
	_memory_arr [MainType_COMB] = Memory { SubType_COMB_POS, -1 };
	_memory_arr [MainType_RING_MOD] = Memory { SubType_NONE, -1 };
	update_sub_ctrl();
}

void FilterTypeCtrl::set_val(float val)
{
	if (std::isnan(val))
	{
		return;
	}
	// The product in single precision: a parameter value of (t + 0.5) / 29
	// then lands on the half it stands for.
	float const type_f = float(LAST_TYPE) * val;
	Triple t;
	if (!conv_type_to_triple(basic::round_int(double(type_f)), t))
	{
		return;
	}
	// Must precede the new state: collect_sub_ctrl would otherwise name the new family's switches
	// and leave the old ones in the group.
	remove_sub_ctrl();
	_main = t.main;
	_sub = t.sub;
	_slope = t.slope;
	restore_sub_ctrl();
	// The family memory is not written here; a type set this way is remembered once the user
	// changes it or leaves its family.
	update_sub_ctrl();
	refresh_display();
}

void FilterTypeCtrl::set_main_type(int main)
{
	if (main == _main || main < 0 || main >= NBR_MAIN_TYPES)
	{
		return;
	}
	remove_sub_ctrl();
	// Files the state under the old main type, so it has to run before restore_type replaces
	// _main.
	memorize_cur_type();
	restore_type(main);
	restore_sub_ctrl();
	update_sub_ctrl();
	refresh_display();
	update_val();
}

void FilterTypeCtrl::set_sub_type(int sub)
{
	if (sub == _sub)
	{
		return;
	}
	// For low- and high-pass the sub-type picks the slope switch, so the old one goes out while
	// _sub still names it.
	remove_sub_ctrl();
	do_set_sub_type(sub);
	// Comes after do_set_sub_type so that the memory gets the slope it may have raised. Low-pass
	// {0, 1, 0}, type 3, becomes {0, 0, 1}, type 0.
	memorize_cur_type();
	restore_sub_ctrl();
	update_sub_ctrl();
	refresh_display();
	update_val();
}

void FilterTypeCtrl::set_slope(int slope)
{
	if (slope == _slope)
	{
		return;
	}
	// The slope has no say in which switches are shown, so the group keeps its contents.
	_slope = slope;
	memorize_cur_type();
	update_sub_ctrl();
	refresh_display();
	update_val();
}

void FilterTypeCtrl::refresh_display()
{
	if (_group_ptr != nullptr)
	{
		_group_ptr->refresh_child_coord();
		_group_ptr->invalidate_all();
	}
}

bool FilterTypeCtrl::conv_type_to_triple(FilterType type, Triple& triple)
{
	if (type < 0 || type > LAST_TYPE)
	{
		return false;
	}
	triple = type_arr [type];
	return true;
}

// A triple the table does not hold gives the family's first type.
FilterType FilterTypeCtrl::conv_triple_to_type(Triple const& t)
{
	if (t.main < 0 || t.main >= NBR_MAIN_TYPES)
	{
		return 0;
	}
	int const base = base_arr [t.main];
	// Relies on each family being contiguous in the table. {2, 1, 2} starts at 14 and is found at
	// 18; {1, 0, 0} is not there and gives 7.
	for (int type = base; type <= LAST_TYPE && type_arr [type].main == t.main; ++type)
	{
		if (type_arr [type] == t)
		{
			return type;
		}
	}
	return base;
}

int FilterTypeCtrl::collect_sub_ctrl(pengui::ControlInterface* ctrl_arr [2])
{
	int n = 0;
	switch (_main)
	{
	case MainType_LP:
	case MainType_HP:
		ctrl_arr [n++] = &_bq_sub_sw;
		// The standard design has a slope 0 and needs the four-position switch; the state-variable
		// one starts at slope 1.
		ctrl_arr [n++] = (_sub == SubType_SVF) ? &_slope_122436_sw : &_slope_6122436_sw;
		break;
	case MainType_BP:
		ctrl_arr [n++] = &_bq_sub_sw;
		ctrl_arr [n++] = &_slope_61218_sw;
		break;
	case MainType_PEAK:
		ctrl_arr [n++] = &_bq_sub_sw;
		ctrl_arr [n++] = &_slope_2p4p_sw;
		break;
	case MainType_NOTCH:
		ctrl_arr [n++] = &_bq_sub_sw;
		break;
	case MainType_COMB:
		ctrl_arr [n++] = &_cb_sub_sw;
		break;
	// Main types 5 and 7 have neither sub-type nor slope, so they show no sub-switch.
	default:
		break;
	}
	return n;
}

void FilterTypeCtrl::remove_sub_ctrl()
{
	pengui::ControlInterface* ctrl_arr [2] = {};
	int const n = collect_sub_ctrl(ctrl_arr);
	if (_group_ptr == nullptr)
	{
		return;
	}
	for (int i = 0; i < n; ++i)
	{
		_group_ptr->erase(*ctrl_arr [i]);
	}
}

void FilterTypeCtrl::restore_sub_ctrl()
{
	pengui::ControlInterface* ctrl_arr [2] = {};
	int const n = collect_sub_ctrl(ctrl_arr);
	if (_group_ptr == nullptr)
	{
		return;
	}
	for (int i = 0; i < n; ++i)
	{
		_group_ptr->push_back(*ctrl_arr [i]);
	}
}

void FilterTypeCtrl::update_sub_ctrl()
{
	// All switches are set as automatic changes, so showing the state does not come back as a user
	// choice.
	_type_sw.set_val_auto(double(_main) / (NBR_MAIN_TYPES - 1), PRIO);
	char const* label = "Fatn.";
	if (_sub == SubType_SVF || _sub == SubType_STD)
	{
		// State-variable (0) gives 0.5 and standard (1) gives 0.
		_bq_sub_sw.set_val_auto((1 - _sub) * 0.5, PRIO);
	}
	else if (_sub == SubType_COMB_POS || _sub == SubType_COMB_NEG)
	{
		_cb_sub_sw.set_val_auto((_sub - SubType_COMB_POS) * 0.5, PRIO);
	}
	// The 2-pole/4-pole switch has no third slope and keeps its position.
	if (_slope == 3)
	{
		_slope_6122436_sw.set_val_auto(1.0, PRIO);
		_slope_122436_sw.set_val_auto(1.0, PRIO);
		_slope_61218_sw.set_val_auto(1.0, PRIO);
	}
	else if (_slope == 1 || _slope == 2)
	{
		// Each switch gets the inverse of its listener's rounding. Slope 2 is 2/3 on the
		// four-position switch, 0.5 on the three-position ones and 1 on the two-position one.
		_slope_6122436_sw.set_val_auto(_slope / 3.0, PRIO);
		_slope_122436_sw.set_val_auto((_slope - 1) / 2.0, PRIO);
		_slope_61218_sw.set_val_auto((_slope - 1) / 2.0, PRIO);
		_slope_2p4p_sw.set_val_auto(_slope - 1, PRIO);
	}
	else if (_slope == 0)
	{
		// Only the four-position switch can show slope 0. A slope of -1 matches no branch and
		// leaves the slope switches alone.
		_slope_6122436_sw.set_val_auto(0.0, PRIO);
		label = "Damp.";
	}
	// Comes after the slope branches because the main type overrides the label they chose.
	if (_main == MainType_RING_MOD)
	{
		label = "Color";
	}
	else if (_main == MainType_NOTCH)
	{
		label = "";
	}
	_label_tb.set_text(label);
	_label_tb.refresh_display();
}

void FilterTypeCtrl::update_val()
{
	set_val_user(double(get_type()) / LAST_TYPE, PRIO);
}

void FilterTypeCtrl::memorize_cur_type()
{
	// _main is always a valid index: it comes from build, the table or the range check in
	// set_main_type.
	_memory_arr [_main] = Memory { _sub, _slope };
}

void FilterTypeCtrl::restore_type(int main)
{
	_main = main;
	_sub = _memory_arr [main].sub;
	_slope = _memory_arr [main].slope;
}

// The state-variable designs have no 6 dB slope.
void FilterTypeCtrl::do_set_sub_type(int sub)
{
	if (sub == SubType_SVF && (_main == MainType_LP || _main == MainType_HP) && _slope == 0)
	{
		_slope = 1;
	}
	_sub = sub;
}

}  // namespace jx_lib
