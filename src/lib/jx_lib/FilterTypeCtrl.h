#pragma once

#include "jx_lib/FilterBqSubTypeListener.h"
#include "jx_lib/FilterCbSubTypeListener.h"
#include "jx_lib/FilterMainTypeListener.h"
#include "jx_lib/FilterSlope122436Listener.h"
#include "jx_lib/FilterSlope1224Listener.h"
#include "jx_lib/FilterSlope6122436Listener.h"
#include "jx_lib/FilterType.h"
#include "pengui/ControlInterface.h"
#include "pengui/Switch.h"
#include "pengui/TextBox.h"

namespace pengui
{
class CtrlGroupItem;
}

namespace jx_lib
{

// The filter type shown as a main type (eight families), the sub-type that
// makes sense for it (state-variable or standard design, comb polarity) and
// a slope, each on its own switch; only the switches of the current family
// sit in the group. Toward its parameter it is one control whose value is
// type / 29. Each family comes back with the sub-type and slope last chosen
// for it. The group is borrowed; switches, listeners and label are owned.
// Editor thread only.
class FilterTypeCtrl : public pengui::ControlInterface
{
public:
	static constexpr int NBR_MAIN_TYPES = 8;
	static constexpr int NBR_SWITCH_LISTENERS = 7;

	enum MainType
	{
		MainType_LP = 0,
		MainType_HP,
		MainType_BP,
		MainType_PEAK,
		MainType_NOTCH,
		MainType_MOOG,
		MainType_COMB,
		MainType_RING_MOD
	};

	enum SubType
	{
		SubType_NONE = -1,
		SubType_SVF = 0,
		SubType_STD,
		SubType_COMB_POS,
		SubType_COMB_NEG
	};

	// A family's state; slope or sub-type -1 where the family has none.
	struct Triple
	{
		int main;
		int sub;
		int slope;
		bool operator==(Triple const&) const = default;
	};

	FilterTypeCtrl();
	~FilterTypeCtrl() override = default;

	void init(pengui::CtrlGroupItem& group) { _group_ptr = &group; }
	void check_integrity() const {}

	pengui::Switch& use_type_switch() { return _type_sw; }
	pengui::Switch& use_bq_sub_type_switch() { return _bq_sub_sw; }
	pengui::Switch& use_cb_sub_type_switch() { return _cb_sub_sw; }
	pengui::Switch& use_slope_6122436_switch() { return _slope_6122436_sw; }
	pengui::Switch& use_slope_122436_switch() { return _slope_122436_sw; }
	pengui::Switch& use_slope_61218_switch() { return _slope_61218_sw; }
	pengui::Switch& use_slope_2p4p_switch() { return _slope_2p4p_sw; }
	pengui::TextBox& use_label_tb() { return _label_tb; }
	// Main type, biquad sub-type, comb sub-type, slopes 6/12/24/36,
	// 12/24/36, 2-pole/4-pole, 6/12/18; null outside 0 .. 6.
	pengui::DefaultEventListener* use_switch_listener(int index);

	// After init and the skinning of the parts: low-pass, SVF, 12 dB.
	void build();

	// Shows a parameter value; reports nothing. A type outside the table
	// leaves the control as it was.
	void set_val(float val);

	// User choices from the switches; each reports the new type.
	void set_main_type(int main);
	void set_sub_type(int sub);
	void set_slope(int slope);

	Triple get_triple() const { return Triple { _main, _sub, _slope }; }
	FilterType get_type() const { return conv_triple_to_type(get_triple()); }

	void refresh_display() override;

	// The type table both ways. A type outside 0 .. 29 gives false.
	static bool conv_type_to_triple(FilterType type, Triple& triple);
	static FilterType conv_triple_to_type(Triple const& triple);

private:
	struct Memory
	{
		int sub;
		int slope;
	};

	void remove_sub_ctrl();
	void restore_sub_ctrl();
	void update_sub_ctrl();
	void update_val();
	void memorize_cur_type();
	void restore_type(int main);
	void do_set_sub_type(int sub);
	// The sub-switches the current state shows, in group order; returns
	// their number.
	int collect_sub_ctrl(pengui::ControlInterface* ctrl_arr [2]);

	pengui::CtrlGroupItem* _group_ptr = nullptr;
	pengui::Switch _type_sw;
	FilterMainTypeListener _type_listener;
	pengui::Switch _bq_sub_sw;
	FilterBqSubTypeListener _bq_sub_listener;
	pengui::Switch _cb_sub_sw;
	FilterCbSubTypeListener _cb_sub_listener;
	pengui::Switch _slope_6122436_sw;
	FilterSlope6122436Listener _slope_6122436_listener;
	pengui::Switch _slope_122436_sw;
	FilterSlope122436Listener _slope_122436_listener;
	pengui::Switch _slope_61218_sw;
	FilterSlope122436Listener _slope_61218_listener;
	pengui::Switch _slope_2p4p_sw;
	FilterSlope1224Listener _slope_2p4p_listener;
	pengui::TextBox _label_tb;
	int _main = 0;
	int _sub = 0;
	int _slope = 0;
	Memory _memory_arr [NBR_MAIN_TYPES] = {};
};

}  // namespace jx_lib
