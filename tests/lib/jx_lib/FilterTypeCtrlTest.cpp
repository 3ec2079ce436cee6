/*
 * Drives the filter type control through a real group and checks both directions of its mapping. A
 * value set from outside must select a type, move the switches and swap the sub-switches in the
 * group without reporting anything. A gesture on a switch must change the type and report it once
 * as a normalised value, or stay silent when it changes nothing. The fixture builds the control
 * and its recording listener, and two tables hold the expected results. The control remembers
 * choices between gestures, so the order of steps within a test matters.
 */
#include "jx_lib/FilterTypeCtrl.h"

#include "pengui/CtrlGroupItem.h"
#include "pengui/DefaultEventListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using jx_lib::FilterTypeCtrl;

// Records what the control reports toward its parameter.
class ReportRecorder : public pengui::DefaultEventListener
{
public:
	double change_num_val_user(double val, int priority) override
	{
		// Values are kept in order of arrival, so tests can check a whole sequence of gestures and
		// also that nothing was reported.
		user_arr.push_back(val);
		prio_arr.push_back(priority);
		return val;
	}
	int activations = 0;
	int deactivations = 0;
	void activate() override { ++activations; }
	void deactivate() override { ++deactivations; }
	std::vector<double> user_arr;
	std::vector<int> prio_arr;
};

// The control as the effect pane builds it: switches given their positions
// (the skin's job), a group, a listener of its own.
class FilterTypeCtrlFixture : public ::testing::Test
{
protected:
	FilterTypeCtrlFixture()
	{
		ctrl.use_type_switch().set_nbr_buttons(8);
		ctrl.use_bq_sub_type_switch().set_nbr_buttons(2);
		ctrl.use_cb_sub_type_switch().set_nbr_buttons(2);
		ctrl.use_slope_6122436_switch().set_nbr_buttons(4);
		ctrl.use_slope_122436_switch().set_nbr_buttons(3);
		ctrl.use_slope_61218_switch().set_nbr_buttons(3);
		ctrl.use_slope_2p4p_switch().set_nbr_buttons(2);
		// Attached before init() and build(), so a test expecting an empty recorder also covers
		// reports made while the control is being set up.
		ctrl.set_listener(&recorder);
		ctrl.init(group);
		ctrl.build();
	}

	// A sub-switch counts as shown when it belongs to this group; the control hides one by taking
	// it out.
	bool in_group(pengui::ControlInterface& c) const { return c.get_group() == &group; }

	// The sub-switches in the group, by short name.
	std::string shown_subs()
	{
		struct Named { char const* name; pengui::Switch& sw; };
		// The array order fixes the order of the names in the result: the biquad or comb switch
		// comes before the slope switch, as in "bq s3".
		Named const arr [] = {
			{"bq", ctrl.use_bq_sub_type_switch()},
			{"cb", ctrl.use_cb_sub_type_switch()},
			{"s4", ctrl.use_slope_6122436_switch()},
			{"s3", ctrl.use_slope_122436_switch()},
			{"s3bp", ctrl.use_slope_61218_switch()},
			{"s2", ctrl.use_slope_2p4p_switch()}
		};
		std::string txt;
		for (Named const& n : arr)
		{
			if (in_group(n.sw))
			{
				txt += txt.empty() ? "" : " ";
				txt += n.name;
			}
		}
		return txt;
	}

	// Position of the shown slope switch, -1 when none is shown.
	int shown_slope_pos()
	{
		pengui::Switch* const arr [] = {
			&ctrl.use_slope_6122436_switch(), &ctrl.use_slope_122436_switch(),
			&ctrl.use_slope_61218_switch(), &ctrl.use_slope_2p4p_switch()
		};
		for (pengui::Switch* sw_ptr : arr)
		{
			if (in_group(*sw_ptr))
			{
				return sw_ptr->get_position();
			}
		}
		return -1;
	}

	// The 30 types, 0 to 29, are spread evenly over 0 to 1, so type 16 is 16/29. Reports are
	// compared with the same ratio in double precision.
	static float type_val(int type) { return float(type) / 29; }

	// Declared before the control, as is the recorder, so that both outlive it: members are
	// destroyed in reverse order.
	pengui::CtrlGroupItem group;
	ReportRecorder recorder;
	FilterTypeCtrl ctrl;
};

struct TypeCase
{
	int type;
	// main, sub and slope form the triple expected from the control; -1 marks a choice the family
	// does not have.
	int main;
	int sub;
	int slope;
	char const* subs;       // sub-switches shown
	// The biquad switch runs opposite to sub: sub 0 is position 1 and sub 1 is position 0. The
	// comb switch starts at sub 2, so sub 3 is position 1.
	int sub_pos;            // biquad or comb switch position, -1 none shown
	// Equals slope on the four-position switch, which starts at slope 0, and slope - 1 on the
	// others, which start at slope 1. Type 16 has slope 3 and so position 2.
	int slope_pos;          // shown slope switch position, -1 none
	char const* label;
};

// Every type of the filter module, from its parameter value to what the
// control shows.
TypeCase const type_case_arr [] = {
	{ 0, 0, 0, 1, "bq s3", 1, 0, "Fatn."},
	{ 1, 0, 0, 2, "bq s3", 1, 1, "Fatn."},
	{ 2, 0, 0, 3, "bq s3", 1, 2, "Fatn."},
	{ 3, 0, 1, 0, "bq s4", 0, 0, "Damp."},
	{ 4, 0, 1, 1, "bq s4", 0, 1, "Fatn."},
	{ 5, 0, 1, 2, "bq s4", 0, 2, "Fatn."},
	{ 6, 0, 1, 3, "bq s4", 0, 3, "Fatn."},
	{ 7, 1, 0, 1, "bq s3", 1, 0, "Fatn."},
	{ 8, 1, 0, 2, "bq s3", 1, 1, "Fatn."},
	{ 9, 1, 0, 3, "bq s3", 1, 2, "Fatn."},
	{10, 1, 1, 0, "bq s4", 0, 0, "Damp."},
	{11, 1, 1, 1, "bq s4", 0, 1, "Fatn."},
	{12, 1, 1, 2, "bq s4", 0, 2, "Fatn."},
	{13, 1, 1, 3, "bq s4", 0, 3, "Fatn."},
	{14, 2, 0, 1, "bq s3bp", 1, 0, "Fatn."},
	{15, 2, 0, 2, "bq s3bp", 1, 1, "Fatn."},
	{16, 2, 0, 3, "bq s3bp", 1, 2, "Fatn."},
	{17, 2, 1, 1, "bq s3bp", 0, 0, "Fatn."},
	{18, 2, 1, 2, "bq s3bp", 0, 1, "Fatn."},
	{19, 2, 1, 3, "bq s3bp", 0, 2, "Fatn."},
	{20, 3, 0, 1, "bq s2", 1, 0, "Fatn."},
	{21, 3, 0, 2, "bq s2", 1, 1, "Fatn."},
	{22, 3, 1, 1, "bq s2", 0, 0, "Fatn."},
	{23, 3, 1, 2, "bq s2", 0, 1, "Fatn."},
	{24, 4, 0, -1, "bq", 1, -1, ""},
	{25, 4, 1, -1, "bq", 0, -1, ""},
	{26, 5, -1, -1, "", -1, -1, "Fatn."},
	{27, 6, 2, -1, "cb", 0, -1, "Fatn."},
	{28, 6, 3, -1, "cb", 1, -1, "Fatn."},
	{29, 7, -1, -1, "", -1, -1, "Color"}
};

TEST_F(FilterTypeCtrlFixture, EveryTypeShowsItsFamilySwitchesAndLabel)
{
	// One control goes through the whole table, so each type is also tested as a change from the
	// previous one, with the old family's switches having to leave the group.
	for (TypeCase const& c : type_case_arr)
	{
		SCOPED_TRACE(c.type);
		ctrl.set_val(type_val(c.type));
		EXPECT_EQ((FilterTypeCtrl::Triple { c.main, c.sub, c.slope }), ctrl.get_triple());
		EXPECT_EQ(c.type, ctrl.get_type());
		EXPECT_EQ(c.main, ctrl.use_type_switch().get_position());
		EXPECT_EQ(std::string(c.subs), shown_subs());
		if (c.sub_pos >= 0)
		{
			pengui::Switch& sw = (c.main == 6) ? ctrl.use_cb_sub_type_switch() : ctrl.use_bq_sub_type_switch();
			EXPECT_EQ(c.sub_pos, sw.get_position());
		}
		EXPECT_EQ(c.slope_pos, shown_slope_pos());
		EXPECT_STREQ(c.label, ctrl.use_label_tb().get_text());
		// The main switch and the label always stay.
		EXPECT_TRUE(in_group(ctrl.use_type_switch()));
		EXPECT_TRUE(in_group(ctrl.use_label_tb()));
		// The main switch and the label make 2; the number of names in subs adds 0, 1 or 2. "bq
		// s3" gives 4, "cb" gives 3.
		EXPECT_EQ(2 + int(std::string(c.subs).empty() ? 0 : (std::string(c.subs).find(' ') == std::string::npos ? 1 : 2)),
		          group.get_nbr_controls());
	}
	EXPECT_TRUE(recorder.user_arr.empty()) << "a shown value is never reported back";
}

TEST_F(FilterTypeCtrlFixture, TypesRoundTripThroughTheTable)
{
	for (int type = 0; type < 30; ++type)
	{
		FilterTypeCtrl::Triple t {};
		ASSERT_TRUE(FilterTypeCtrl::conv_type_to_triple(type, t));
		EXPECT_EQ(type, FilterTypeCtrl::conv_triple_to_type(t)) << type;
	}
}

TEST_F(FilterTypeCtrlFixture, ValuesOutsideTheTableAreIgnored)
{
	// Type 16 is not the default, so a control that reset itself on a bad value would fail here
	// too.
	ctrl.set_val(type_val(16));
	int const nbr_ctrl = group.get_nbr_controls();
	// The first two values fall exactly one step outside the table, at types -1 and 30.
	for (float v : { -1.0f / 29, 30.0f / 29, 2.0f, -5.0f, std::nanf("") })
	{
		ctrl.set_val(v);
		EXPECT_EQ((FilterTypeCtrl::Triple { 2, 0, 3 }), ctrl.get_triple()) << v;
		EXPECT_EQ(nbr_ctrl, group.get_nbr_controls());
	}
	FilterTypeCtrl::Triple t {};
	EXPECT_FALSE(FilterTypeCtrl::conv_type_to_triple(-1, t));
	EXPECT_FALSE(FilterTypeCtrl::conv_type_to_triple(30, t));
}

TEST_F(FilterTypeCtrlFixture, HalvesRoundUp)
{
	ctrl.set_val(3.4f / 29);
	EXPECT_EQ(3, ctrl.get_type());
	// 3.5 steps lies midway between types 3 and 4, and the upper one is expected.
	ctrl.set_val(3.5f / 29);
	EXPECT_EQ(4, ctrl.get_type());
}

TEST_F(FilterTypeCtrlFixture, BuildShowsTheDefaultLowPass)
{
	EXPECT_EQ((FilterTypeCtrl::Triple { 0, 0, 1 }), ctrl.get_triple());
	EXPECT_EQ("bq s3", shown_subs());
	EXPECT_STREQ("Fatn.", ctrl.use_label_tb().get_text());
}

TEST_F(FilterTypeCtrlFixture, SwitchingToSvfRaisesTheSixDbSlope)
{
	ctrl.set_val(type_val(3));   // LP STD 6dB
	// Type 3 is { 0, 1, 0 }, and sub 0 has no slope 0. The control must move to slope 1, which is
	// type 0, and report that final type once.
	ctrl.use_bq_sub_type_switch().set_val_user(1.0, 200);   // SVF position
	EXPECT_EQ((FilterTypeCtrl::Triple { 0, 0, 1 }), ctrl.get_triple());
	ASSERT_EQ(1u, recorder.user_arr.size());
	EXPECT_DOUBLE_EQ(0.0, recorder.user_arr [0]);
	// The report carries priority 100, not the 200 of the gesture.
	EXPECT_EQ(100, recorder.prio_arr [0]);
	EXPECT_EQ("bq s3", shown_subs());
}

TEST_F(FilterTypeCtrlFixture, MainTypeClickReportsTheRememberedFamilyState)
{
	// Eight positions make steps of 1/7, so 3/7 is family 3. Nothing was chosen there before, so
	// its initial state, type 20, is reported.
	ctrl.use_type_switch().set_val_user(3.0 / 7, 200);   // peak
	ASSERT_EQ(1u, recorder.user_arr.size());
	EXPECT_DOUBLE_EQ(20.0 / 29, recorder.user_arr [0]);
	EXPECT_EQ("bq s2", shown_subs());
}

TEST_F(FilterTypeCtrlFixture, FamiliesComeBackWithTheirLastChoice)
{
	ctrl.use_type_switch().set_val_user(2.0 / 7, 200);          // band-pass
	ctrl.use_slope_61218_switch().set_val_user(1.0, 200);       // 18 dB
	ctrl.use_type_switch().set_val_user(0.0, 200);              // low-pass
	ctrl.use_type_switch().set_val_user(2.0 / 7, 200);          // band-pass again
	// Type 16 and not 14: the slope chosen before leaving band-pass is restored.
	EXPECT_EQ(16, ctrl.get_type());
	ASSERT_EQ(4u, recorder.user_arr.size());
	EXPECT_DOUBLE_EQ(14.0 / 29, recorder.user_arr [0]);
	EXPECT_DOUBLE_EQ(16.0 / 29, recorder.user_arr [1]);
	EXPECT_DOUBLE_EQ(0.0, recorder.user_arr [2]);
	EXPECT_DOUBLE_EQ(16.0 / 29, recorder.user_arr [3]);
}

// Each user gesture on a switch and the type it reports, from a given type.
struct ClickCase
{
	int from_type;
	// Index 5 is the 2p4p switch and 6 the 61218 one, the reverse of their order in the fixture's
	// constructor.
	int sw;          // index of use_switch_listener's order
	double val;
	int reported;    // -1: nothing reported
};

// The rows share one control that remembers choices, so their order counts: the click expecting
// notch SVF comes before the row that leaves notch on STD.
ClickCase const click_case_arr [] = {
	{ 0, 0, 1.0, 29 },          // ring modulator
	{ 0, 0, 5.0 / 7, 26 },      // Moog
	{ 0, 0, 6.0 / 7, 27 },      // comb, positive
	{ 0, 0, 4.0 / 7, 24 },      // notch SVF
	{ 4, 3, 1.0, 6 },           // LP STD 36 dB
	{ 4, 3, 0.0, 3 },           // LP STD 6 dB
	{ 11, 1, 1.0, 7 },          // HP STD 12 dB to SVF keeps 12 dB
	{ 0, 4, 0.5, 1 },           // LP SVF 24 dB
	{ 20, 5, 1.0, 21 },         // peak SVF 4-pole
	{ 27, 2, 1.0, 28 },         // comb negative
	{ 24, 1, 0.0, 25 },         // notch STD
	{ 1, 4, 0.5, -1 },          // the current slope again
	{ 0, 0, 0.0, -1 },          // the current family again
	{ 27, 2, 0.0, -1 },         // the current polarity again
	{ 0, 0, 2.0, -1 },          // past the last family
	{ 0, 0, -1.0, -1 }          // before the first
};

TEST_F(FilterTypeCtrlFixture, SwitchGesturesReportTheirType)
{
	pengui::Switch* const sw_arr [] = {
		&ctrl.use_type_switch(), &ctrl.use_bq_sub_type_switch(), &ctrl.use_cb_sub_type_switch(),
		&ctrl.use_slope_6122436_switch(), &ctrl.use_slope_122436_switch(),
		&ctrl.use_slope_2p4p_switch(), &ctrl.use_slope_61218_switch()
	};
	for (ClickCase const& c : click_case_arr)
	{
		SCOPED_TRACE(testing::Message() << c.from_type << " switch " << c.sw << " val " << c.val);
		// Selects the starting type, then the recorder is emptied so that the count below covers
		// this row's gesture alone.
		ctrl.set_val(type_val(c.from_type));
		recorder.user_arr.clear();
		sw_arr [c.sw]->set_val_user(c.val, 200);
		if (c.reported < 0)
		{
			EXPECT_TRUE(recorder.user_arr.empty());
		}
		else
		{
			ASSERT_EQ(1u, recorder.user_arr.size());
			EXPECT_DOUBLE_EQ(double(c.reported) / 29, recorder.user_arr [0]);
			EXPECT_EQ(c.reported, ctrl.get_type());
		}
	}
}

TEST_F(FilterTypeCtrlFixture, SwitchListenersFollowTheControlOrder)
{
	pengui::Switch* const sw_arr [] = {
		&ctrl.use_type_switch(), &ctrl.use_bq_sub_type_switch(), &ctrl.use_cb_sub_type_switch(),
		&ctrl.use_slope_6122436_switch(), &ctrl.use_slope_122436_switch(),
		&ctrl.use_slope_2p4p_switch(), &ctrl.use_slope_61218_switch()
	};
	for (int i = 0; i < FilterTypeCtrl::NBR_SWITCH_LISTENERS; ++i)
	{
		ASSERT_NE(nullptr, ctrl.use_switch_listener(i));
		EXPECT_EQ(sw_arr [i], ctrl.use_switch_listener(i)->use_ci()) << i;
	}
	// Indices just outside the valid range, 0 to 6, must give null.
	EXPECT_EQ(nullptr, ctrl.use_switch_listener(-1));
	EXPECT_EQ(nullptr, ctrl.use_switch_listener(7));
}

TEST_F(FilterTypeCtrlFixture, AutomaticChangesOfASwitchReportNothing)
{
	// A value shown while the user holds a switch.
	ctrl.use_slope_122436_switch().reserve_val(200);
	ctrl.set_val(type_val(2));
	// Position 0 of this switch means type 0, so treating the automatic change as a gesture would
	// move the control away from type 2.
	ctrl.use_slope_122436_switch().set_val_auto(0.0, 100);
	EXPECT_TRUE(recorder.user_arr.empty());
	EXPECT_EQ(2, ctrl.get_type());
}

TEST_F(FilterTypeCtrlFixture, TouchingASwitchActivatesTheWholeControl)
{
	ctrl.use_slope_122436_switch().activate();
	ctrl.use_slope_122436_switch().deactivate();
	ctrl.use_type_switch().activate();
	// Two different switches were touched and one released; each event is passed on separately,
	// not merged into one for the control.
	EXPECT_EQ(2, recorder.activations);
	EXPECT_EQ(1, recorder.deactivations);
}

TEST(FilterTypeCtrlTest, WorksWithoutAGroup)
{
	// No init() and no listener here: setting a value and clicking must both still update the
	// type.
	FilterTypeCtrl ctrl;
	ctrl.build();
	ctrl.set_val(29.0f / 29);
	EXPECT_EQ(29, ctrl.get_type());
	ctrl.use_type_switch().set_nbr_buttons(8);
	ctrl.use_type_switch().set_val_user(0.0, 200);
	EXPECT_EQ(0, ctrl.get_type());
}

}  // namespace
