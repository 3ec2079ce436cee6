/*
 * Tests the menus, knobs and text boxes that edit the Varnix settings. Control values, menu
 * choices and typed text go into the listeners, and a spy in place of the hidden layer notes the
 * index and normalized value sent and passes the value on to the parameter. Both directions are
 * checked: a user's action sends a value, while one coming from the parameter or the carrier only
 * moves checks, knob and printed text. Knob and box listeners of one setting reach each other
 * through a shared record, which the fixtures fill before attaching them to the controls.
 */
#include "mppi/hidden/HPGuiCmdInterface.h"
#include "mppi/varnix/ParamMKbdMidiCh.h"
#include "mppi/varnix/ParamMKbdSensit.h"
#include "mppi/varnix/ParamMKbdTime.h"
#include "mppi/varnix/PMorpherCfInterface.h"
#include "mppi/params/TimeUnit.h"
#include "mppi/varnix/VarnKbdOffset.h"
#include "mppi/varnix/VarnixDensMenuMgr.h"
#include "mppi/varnix/VarnixListenerChn.h"
#include "mppi/varnix/VarnixListenerCtrl.h"
#include "mppi/editor/VarnixListenerCtrlNotch.h"
#include "mppi/varnix/VarnixListenerSens.h"
#include "mppi/varnix/VarnixListenerTb.h"
#include "mppi/varnix/VarnixParamMgr.h"
#include "pengui/EmptyCtrl.h"
#include "pengui/Knob.h"
#include "pengui/MenuItem.h"
#include "pengui/MenuList.h"
#include "pengui/MenuListenerInterface.h"
#include "pengui/TextBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace mppi;

namespace
{

constexpr double NAN_VAL = std::numeric_limits<double>::quiet_NaN();

// The hidden layer as the listeners see it: the values they send, and the
// parameter updated as the DSP side would.
class CmdSpy : public HPGuiCmdInterface
{
public:
	// The bound parameter takes the value whatever the index is, so tests check the index in
	// _sent. With no parameter bound, the value is just recorded.
	void set_param(int index, float norm_val) override
	{
		_sent.emplace_back(index, norm_val);
		if (_param_ptr != nullptr)
		{
			_param_ptr->set_norm_val(norm_val);
		}
	}
	int get_nbr_param() const override { return 7; }

	NormalizedParamInterface* _param_ptr = nullptr;
	std::vector<std::pair<int, float>> _sent;
};

class MorpherCfFake : public PMorpherCfInterface
{
public:
	void do_set_param_change_freq(float freq) override { _freq = freq; }
	float do_get_param_change_freq() const override { return _freq; }
	float _freq = 20000;
};

// Index of the one checked item, -1 for none, -2 for several.
template <class M>
int checked_item(M& menu, int nbr)
{
	int found = -1;
	for (int i = 0; i < nbr; ++i)
	{
		if (menu.use_item(i).is_checked())
		{
			// A second checked item turns the result into -2 for good, since found can't return to
			// -1.
			found = (found == -1) ? i : -2;
		}
	}
	return found;
}

void choose(pengui::MenuItem& item)
{
	// A fatal assertion needs a void function and leaves only this helper; the calling test goes
	// on.
	ASSERT_NE(nullptr, item.use_listener());
	item.use_listener()->act();
}

// A menu listener bound to its parameter and carrier.
template <class P, class L, int INDEX>
struct MenuFixture
{
	P param;
	CmdSpy cmd;
	pengui::EmptyCtrl holder;
	L listener;

	explicit MenuFixture(double init_val)
	{
		param.init(init_val, 0);
		// cmd points at param inside the same object, so a fixture must not be copied.
		cmd._param_ptr = &param;
		listener.init();
		listener.set_cmd(cmd);
		listener.associate_param(INDEX, param);
		holder.set_listener(&listener);
	}
};

struct ChnFixture : MenuFixture<ParamMKbdMidiCh, VarnixListenerChn, 3>
{
	ChnFixture() : MenuFixture(-1) {}
};

struct SensFixture : MenuFixture<ParamMKbdSensit, VarnixListenerSens, 5>
{
	SensFixture() : MenuFixture(1.0) {}
};

TEST(VarnixListenerChnMenu, items_labels_and_values)
{
	ChnFixture f;
	pengui::MenuList& list = f.listener.use_menu_list();
	EXPECT_STREQ("Varnix Channel", list.get_label());
	ASSERT_EQ(17, list.get_size());
	EXPECT_STREQ("Omni", list.use_node(0)->get_label());
	EXPECT_STREQ("1", list.use_node(1)->get_label());
	EXPECT_STREQ("16", list.use_node(16)->get_label());
	for (int i = 0; i < 17; ++i)
	{
		EXPECT_EQ(&f.listener.use_item(i), list.use_node(i));
		EXPECT_TRUE(f.listener.use_item(i).is_checkable());
	}
	// Rebuilding does not add the items twice.
	f.listener.init();
	EXPECT_EQ(17, list.get_size());
}

TEST(VarnixListenerChnMenu, a_choice_sends_the_normalized_channel)
{
	struct Case { int item; float norm; };
	// A fresh fixture for each case keeps the count of sent values at exactly one. Item 5 is
	// channel value 4: (4 + 1) / 16 = 5/16.
	for (Case const& c : { Case { 0, 0.0f }, Case { 1, 1.0f / 16 }, Case { 5, 5.0f / 16 }, Case { 16, 1.0f } })
	{
		ChnFixture f;
		choose(f.listener.use_item(c.item));
		ASSERT_EQ(1u, f.cmd._sent.size()) << c.item;
		EXPECT_EQ(3, f.cmd._sent [0].first);
		EXPECT_FLOAT_EQ(c.norm, f.cmd._sent [0].second) << c.item;
		EXPECT_DOUBLE_EQ(double(c.item - 1), f.param.get_val()) << c.item;
	}
}

TEST(VarnixListenerChnMenu, checks_follow_the_channel)
{
	struct Case { double chn; int item; };
	ChnFixture f;
	// The item is the value rounded to the nearest channel, plus one: 3.4 gives 3 and item 4, 3.5
	// goes up to 4 and item 5. Values with no item, NaN among them, leave the menu without a check
	// instead of taking the nearest one.
	for (Case const& c : { Case { -1, 0 }, Case { 0, 1 }, Case { 11, 12 }, Case { 15, 16 },
	                       Case { 16, -1 }, Case { -2, -1 }, Case { 40, -1 }, Case { NAN_VAL, -1 },
	                       Case { 3.4, 4 }, Case { 3.5, 5 } })
	{
		f.listener.refresh_menu(c.chn);
		EXPECT_EQ(c.item, checked_item(f.listener, 17)) << c.chn;
	}
	// From the carrier's normalized value: 0 is Omni, 1 channel 16.
	for (Case const& c : { Case { 0.0, 0 }, Case { 1.0, 16 }, Case { 12.0 / 16, 12 } })
	{
		f.holder.set_val_auto(c.chn, 0);
		EXPECT_EQ(c.item, checked_item(f.listener, 17)) << c.chn;
	}
	// The carrier's value moves no parameter.
	EXPECT_TRUE(f.cmd._sent.empty());
	f.param.set_val(7);
	f.listener.update_display();
	EXPECT_EQ(8, checked_item(f.listener, 17));
}

TEST(VarnixListenerSensMenu, items_and_choices)
{
	SensFixture f;
	pengui::MenuList& list = f.listener.use_menu_list();
	EXPECT_STREQ("Varnix Sensitivity", list.get_label());
	ASSERT_EQ(5, list.get_size());
	char const* const label_arr [5] = { "None", "Low", "Medium", "Hi", "Full" };
	for (int i = 0; i < 5; ++i)
	{
		EXPECT_STREQ(label_arr [i], list.use_node(i)->get_label());
		choose(f.listener.use_item(i));
		EXPECT_EQ(5, f.cmd._sent.back().first);
		EXPECT_FLOAT_EQ(float(i) * 0.25f, f.cmd._sent.back().second) << i;
	}
}

TEST(VarnixListenerSensMenu, checks_follow_the_sensitivity)
{
	struct Case { double val; int item; };
	SensFixture f;
	// Items stand 0.25 apart and halves go up: 0.625 / 0.25 = 2.5 gives item 3, while 0.124 stays
	// at 0. 1.2 would round to item 5 and -0.2 to -1, which don't exist, so nothing is checked.
	// Sensitivity already runs from 0 to 1, so the carrier's normalized value must give the same
	// item.
	for (Case const& c : { Case { 0, 0 }, Case { 0.25, 1 }, Case { 0.6, 2 }, Case { 0.625, 3 },
	                       Case { 1, 4 }, Case { 0.1, 0 }, Case { 0.124, 0 }, Case { 0.125, 1 },
	                       Case { 1.2, -1 }, Case { -0.2, -1 }, Case { NAN_VAL, -1 } })
	{
		f.listener.refresh_menu(c.val);
		EXPECT_EQ(c.item, checked_item(f.listener, 5)) << c.val;
		f.holder.set_val_auto(c.val, 0);
		EXPECT_EQ(c.item, checked_item(f.listener, 5)) << c.val;
	}
	f.param.set_val(0.5);
	f.listener.update_display();
	EXPECT_EQ(2, checked_item(f.listener, 5));
	EXPECT_TRUE(f.cmd._sent.empty());
}

TEST(VarnixListenerSensMenu, an_unbound_listener_checks_nothing_and_sends_nothing)
{
	VarnixListenerSens listener;
	listener.init();
	listener.update_display();
	EXPECT_EQ(-1, checked_item(listener, 5));
	// With no command target and no parameter set, a choice must not check the item by itself.
	choose(listener.use_item(2));
	EXPECT_EQ(-1, checked_item(listener, 5));
}

TEST(VarnixDensMenuMgr, items_values_and_choices)
{
	MorpherCfFake cf;
	VarnixDensMenuMgr mgr;
	// Before init nothing is checked and nothing reaches a morpher.
	mgr.update_display();
	// The two frequencies are those of Low and Hi; Medium is their middle, (10000 + 30000) / 2 =
	// 20000.
	mgr.init(cf, 10000, 30000);
	pengui::MenuList& list = mgr.use_menu_list();
	EXPECT_STREQ("Varnix Density", list.get_label());
	ASSERT_EQ(3, list.get_size());
	char const* const label_arr [3] = { "Low", "Medium", "Hi" };
	float const freq_arr [3] = { 10000, 20000, 30000 };
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_STREQ(label_arr [i], list.use_node(i)->get_label());
		choose(mgr.use_item(i));
		EXPECT_EQ(freq_arr [i], cf._freq);
		EXPECT_EQ(i, checked_item(mgr, 3));
	}
	// Changed behind the menu's back, so update_display has to read it anew; 19000 is 1000 from
	// Medium and 9000 from Low.
	cf._freq = 19000;
	mgr.update_display();
	EXPECT_EQ(1, checked_item(mgr, 3));
}

TEST(VarnixDensMenuMgr, the_nearest_item_is_checked)
{
	struct Case { float freq; int item; };
	MorpherCfFake cf;
	VarnixDensMenuMgr mgr;
	mgr.init(cf, 10000, 30000);
	float const inf = std::numeric_limits<float>::infinity();
	// A tie goes to the lower item: 15000 is 5000 from both Low and Medium and gives 0. The
	// nearest item must also be less than 999999 away: 1029998 - 30000 = 999998 still checks Hi,
	// 1029999 checks nothing. Infinities and NaN check nothing either.
	for (Case const& c : { Case { 15000, 0 }, Case { 25000, 1 }, Case { 26000, 2 }, Case { 10000, 0 },
	                       Case { 0, 0 }, Case { -900000, 0 }, Case { 1e6f, 2 }, Case { 1029998, 2 }, Case { 1029999, -1 },
	                       Case { 1030000, -1 }, Case { 1e7f, -1 }, Case { inf, -1 }, Case { -inf, -1 },
	                       Case { float(NAN_VAL), -1 } })
	{
		mgr.refresh_menu(c.freq);
		EXPECT_EQ(c.item, checked_item(mgr, 3)) << c.freq;
		EXPECT_EQ(c.item, mgr.find_nearest_item(c.freq)) << c.freq;
	}
}

// As the panel binds a setting's knob listener and box listener.
void bind_setting(VarnixParamMgr& mgr, VarnixListenerBase& knob_l, VarnixListenerBase& box_l,
                  CmdSpy& cmd, int index, NormalizedParamInterface& param)
{
	// The record knows both listeners and both know the record; that is how a knob movement
	// reaches the box and typed text reaches the knob.
	mgr.set_ctrl_listener(knob_l);
	mgr.set_tb_val_listener(box_l);
	for (VarnixListenerBase* l_ptr : { &knob_l, &box_l })
	{
		l_ptr->set_cmd(cmd);
		l_ptr->associate_param(index, param);
		l_ptr->set_param_mgr(mgr);
	}
}

// A mode-like stepped setting with a knob and a value box.
struct KnobFixture
{
	ParamMKbdMidiCh param;
	CmdSpy cmd;
	pengui::Knob knob;
	pengui::TextBox box;
	VarnixParamMgr mgr;
	VarnixListenerCtrl knob_l;
	VarnixListenerTb box_l;

	KnobFixture()
	{
		param.init(-1, 0);
		cmd._param_ptr = &param;
		mgr.set_tb_val(box);
		bind_setting(mgr, knob_l, box_l, cmd, 3, param);
		box.set_listener(&box_l);
		knob.set_listener(&knob_l);
	}
	void type(char const* txt, long event = VarnixListenerTb::EVENT_TEXT_ENTERED)
	{
		// The text goes in first, because the event carries none and the listener has to read it
		// from the box.
		box.set_text(txt);
		box.send_custom_event(event, nullptr);
	}
};

TEST(VarnixListenerCtrl, every_knob_value_is_printed_into_the_box)
{
	struct Case { double norm; char const* txt; };
	KnobFixture f;
	// set_val_auto prints without sending, while set_val_user further down prints and sends once.
	// 5/16 is channel value 5 - 1 = 4, shown as 5.
	for (Case const& c : { Case { 0, "Omni" }, Case { 1, "16" }, Case { 5.0 / 16, "5" } })
	{
		f.knob.set_val_auto(c.norm, 0);
		EXPECT_STREQ(c.txt, f.box.get_text()) << c.norm;
	}
	EXPECT_TRUE(f.cmd._sent.empty());
	f.knob.set_val_user(2.0 / 16, 1);
	EXPECT_STREQ("2", f.box.get_text());
	ASSERT_EQ(1u, f.cmd._sent.size());
	EXPECT_DOUBLE_EQ(1.0, f.param.get_val());
}

TEST(VarnixListenerCtrl, update_display_moves_the_knob_to_the_parameter)
{
	KnobFixture f;
	f.param.set_val(9);
	// The knob goes to (9 + 1) / 16 = 0.625. Nothing may be sent, or showing a parameter would
	// also set it.
	f.knob_l.update_display();
	EXPECT_FLOAT_EQ(10.0f / 16, float(f.knob.get_val()));
	EXPECT_STREQ("10", f.box.get_text());
	EXPECT_TRUE(f.cmd._sent.empty());
}

TEST(VarnixListenerTb, typed_text_moves_the_knob_and_the_parameter)
{
	struct Case { char const* txt; double chn; char const* shown; };
	// The box ends up with the parameter's own print, not the typed text: CH 12 becomes 12 and
	// omni becomes Omni. Starting from 4 makes each case a real change, and the single send shows
	// that moving the knob adds no second one.
	for (Case const& c : { Case { "omni", -1, "Omni" }, Case { "16", 15, "16" }, Case { "CH 12", 11, "12" },
	                       Case { "3", 2, "3" } })
	{
		KnobFixture f;
		f.param.set_val(4);
		f.type(c.txt);
		EXPECT_DOUBLE_EQ(c.chn, f.param.get_val()) << c.txt;
		EXPECT_FLOAT_EQ(float((c.chn + 1) / 16), float(f.knob.get_val())) << c.txt;
		EXPECT_STREQ(c.shown, f.box.get_text()) << c.txt;
		ASSERT_EQ(1u, f.cmd._sent.size()) << c.txt;
	}
}

TEST(VarnixListenerTb, unreadable_text_brings_back_the_value)
{
	KnobFixture f;
	f.param.set_val(4);
	f.knob.set_val_auto(5.0 / 16, 0);
	f.type("none of them");
	EXPECT_STREQ("5", f.box.get_text());
	EXPECT_DOUBLE_EQ(4, f.param.get_val());
	EXPECT_TRUE(f.cmd._sent.empty());
}

TEST(VarnixListenerTb, other_events_and_unbound_boxes_are_ignored)
{
	KnobFixture f;
	f.param.set_val(4);
	// Events other than EVENT_TEXT_ENTERED leave the typed 9 in place, neither read nor replaced.
	for (long event : { 0L, 1L, 3L })
	{
		f.type("9", event);
		EXPECT_STREQ("9", f.box.get_text()) << event;
	}
	EXPECT_TRUE(f.cmd._sent.empty());
	// A record without a knob listener: typed text stays, nothing moves.
	VarnixParamMgr bare;
	// Unreadable text is otherwise replaced by the printed value; with no knob listener in the
	// record, it stays as typed.
	f.box_l.set_param_mgr(bare);
	f.type("nonsense");
	EXPECT_STREQ("nonsense", f.box.get_text());
	EXPECT_TRUE(f.cmd._sent.empty());
	EXPECT_DOUBLE_EQ(4, f.param.get_val());
}

// Morph times in beats, from 0 to the longest, 256. They must rise strictly, as the notch test
// wants each position above the one before, and their count must match the 36 given to the
// listener.
const double morph_table [36] = {
	0, 1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16,
	1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2, 2.0 / 3, 3.0 / 4, 1, 4.0 / 3,
	3.0 / 2, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256};

using MorphTime = ParamMKbdTime<TimeUnit::BasicUnitType_BEAT>;

class NotchedKnob : public pengui::Knob
{
public:
	// Keeps the address of the list, so a test can tell that the listener's own list was handed
	// over; null means no notches. The base class still gets the call.
	void set_notch_list(std::vector<double>& list) override { _notch_ptr = &list; pengui::Knob::set_notch_list(list); }
	void remove_notch_list() override { _notch_ptr = nullptr; pengui::Knob::remove_notch_list(); }
	std::vector<double>* _notch_ptr = nullptr;
};

struct TimeFixture
{
	TimeUnit unit;
	MorphTime param;
	CmdSpy cmd;
	NotchedKnob knob;
	pengui::TextBox box;
	pengui::TextBox unit_box;
	VarnixParamMgr mgr;
	VarnixListenerCtrlNotchTime knob_l { morph_table, 36 };
	VarnixListenerTb box_l;

	TimeFixture()
	{
		param.init(2.0, 0, unit);
		cmd._param_ptr = &param;
		mgr.set_tb_val(box);
		mgr.set_tb_unit(unit_box);
		bind_setting(mgr, knob_l, box_l, cmd, 6, param);
		box.set_listener(&box_l);
		knob.set_listener(&knob_l);
	}
};

TEST(VarnixListenerCtrlNotch, the_notches_are_the_morph_times_of_the_table)
{
	TimeFixture f;
	std::vector<double> const& pos = f.knob_l.use_notch_pos();
	ASSERT_EQ(36u, pos.size());
	EXPECT_EQ(0.0, pos.front());
	EXPECT_NEAR(1.0, pos.back(), 1e-6);
	for (size_t i = 0; i < pos.size(); ++i)
	{
		EXPECT_DOUBLE_EQ(double(MorphTime::conv_d_to_n(morph_table [i])), pos [i]) << i;
		// The conversion passes through float, so the error allowed grows with the time: about
		// 0.0256 at 256 beats. The added 1e-9 leaves a margin for the first entry, where the
		// relative part is 0.
		EXPECT_NEAR(morph_table [i], MorphTime::conv_n_to_d(float(pos [i])), 1e-4 * morph_table [i] + 1e-9) << i;
		if (i > 0)
		{
			EXPECT_LT(pos [i - 1], pos [i]) << i;
		}
	}
	EXPECT_DOUBLE_EQ(double(MorphTime::conv_d_to_n(1.0 / 92)), pos [4]);
}

TEST(VarnixListenerCtrlNotch, notches_only_while_times_are_in_beats)
{
	TimeFixture f;
	f.unit.set_unit(TimeUnit::UnitType_BEAT);
	// The unit is changed first and announced second, because the listener works from the unit as
	// it now stands. This redraws the display but is no change of value, so nothing is sent.
	f.knob_l.change_time_unit(f.unit);
	ASSERT_NE(nullptr, f.knob._notch_ptr);
	EXPECT_EQ(&f.knob_l.use_notch_pos(), f.knob._notch_ptr);
	EXPECT_STREQ(f.unit.get_unit_txt_0(), f.unit_box.get_text());
	// The knob and its box show the parameter.
	EXPECT_FLOAT_EQ(f.param.get_norm_val(), float(f.knob.get_val()));
	char txt [128];
	f.param.print_val(txt, sizeof(txt));
	EXPECT_STREQ(txt, f.box.get_text());
	// The notches are still set from the beats above, so the first pass shows their removal.
	for (TimeUnit::UnitType u : { TimeUnit::UnitType_S, TimeUnit::UnitType_MS })
	{
		f.unit.set_unit(u);
		f.knob_l.change_time_unit(f.unit);
		EXPECT_EQ(nullptr, f.knob._notch_ptr) << int(u);
		EXPECT_STREQ(f.unit.get_unit_txt_0(), f.unit_box.get_text()) << int(u);
	}
	EXPECT_TRUE(f.cmd._sent.empty());
}

TEST(VarnixListenerCtrlNotch, unreadable_time_brings_back_the_printed_time)
{
	TimeFixture f;
	f.box.set_text("soon");
	f.box.send_custom_event(VarnixListenerTb::EVENT_TEXT_ENTERED, nullptr);
	char txt [128];
	f.param.print_val(txt, sizeof(txt));
	EXPECT_STREQ(txt, f.box.get_text());
	EXPECT_TRUE(f.cmd._sent.empty());
	// A typed time longer than the longest morph gives the longest.
	f.unit.set_unit(TimeUnit::UnitType_BEAT);
	// The unit is written out, so this is 1000 beats, clamped to 256, which is normalized 1.
	f.box.set_text("1000 beat");
	f.box.send_custom_event(VarnixListenerTb::EVENT_TEXT_ENTERED, nullptr);
	ASSERT_EQ(1u, f.cmd._sent.size());
	EXPECT_FLOAT_EQ(1.0f, f.cmd._sent [0].second);
	// The parameter got its value back from the normalized float that was sent, hence the
	// tolerance.
	EXPECT_NEAR(256.0, f.param.get_val(), 1e-3);
}

TEST(VarnixParamConv, static_conversions_match_the_parameters)
{
	ParamMKbdMidiCh chn;
	ParamMKbdOffset offset;
	MorphTime time;
	for (float n : { 0.0f, 0.04f, 0.05f, 0.3f, 0.5f, 0.96f, 1.0f })
	{
		// Exact equality is asked for, so the static forms must give the very numbers the
		// parameters do, without a rounding difference.
		EXPECT_EQ(chn.denormalize_val(n), ParamMKbdMidiCh::conv_n_to_d(n)) << n;
		EXPECT_EQ(offset.denormalize_val(n), ParamMKbdOffset::conv_n_to_d(n)) << n;
		EXPECT_EQ(time.denormalize_val(n), MorphTime::conv_n_to_d(n)) << n;
	}
	struct Case { float n; double octave; };
	// The octave is n * 10 - 1 rounded to the nearest whole: 0.04 gives -0.6 and so -1, 0.05 gives
	// about -0.5 and goes up to 0, and 0.4 gives 3.
	for (Case const& c : { Case { 0, -1 }, Case { 0.04f, -1 }, Case { 0.05f, 0 }, Case { 0.4f, 3 }, Case { 1, 9 } })
	{
		EXPECT_EQ(c.octave, ParamMKbdOffset::conv_n_to_d(c.n)) << c.n;
	}
	EXPECT_EQ(0.0f, ParamMKbdMidiCh::conv_d_to_n(-1));
	EXPECT_EQ(1.0f, ParamMKbdMidiCh::conv_d_to_n(15));
}

}  // namespace
