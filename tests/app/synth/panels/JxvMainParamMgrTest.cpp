/*
 * Checks how a main knob's parameter manager, its LFO and envelope panels and the editor's shared
 * controls behave when knobs are bound, selected and changed. The rig's bind wires a numbered knob
 * to a block of consecutive host indexes. Selecting through the knob's control or through select()
 * makes the manager current in the rig's master, fills the two panel groups and takes the previous
 * knob's controls out. Tests read the outcome from group sizes, from the scope's log of "select"
 * and "unselect", and from the highlight state. The later tests cover who keeps an optional
 * manager alive and what state a bundle has before binding.
 */
#include "mppi/params/TimeUnit.h"
#include "synth/panels/JxvFlipFlopBundle.h"
#include "synth/panels/JxvKnobBundle.h"
#include "synth/panels/JxvMainParamMgr.h"
#include "synth/panels/JxvSwitchBundle.h"

#include "app/synth/support/JxvKnobRig.h"

#include <gtest/gtest.h>

namespace
{

using Lfo = mppi::LfoParamMgr;
using Adsr = mppi::AdsrParamMgr;

// GoogleTest builds a new fixture for each test, so the bindings, logs and group contents of one
// test don't reach the next.
class JxvMainParamMgrTest : public ::testing::Test, public plx_test::JxvKnobRig
{
protected:
	JxvMainParamMgr& mgr(int knob) { return _bundle[knob]._mgr; }
	// Writes straight to the DSP's parameter, bypassing _mcl; the highlight test then calls
	// check_param_highlight or _mcl.set_param to make the knob look at the new value.
	void set_plain(int index, double val) { _dsp.get_param_ref(index).set_val(val); }
};

// The LFO takes m+1 to m+6 and the envelope m+7 to m+13. Types without a host parameter must
// report -1 rather than borrow a neighbour's index.
TEST_F(JxvMainParamMgrTest, SubParametersTakeTheThirteenIndexesAfterTheKnob)
{
	bind(1);
	const int m = BLOCK;
	for (int t = 0; t < Lfo::ParamType_NBR_ELT; ++t)
	{
		const int want = (t <= 5) ? m + 1 + t : -1;
		EXPECT_EQ(want, mgr(1).use_lfo_mgr().get_index(t)) << "lfo " << t;
		if (want >= 0)
		{
			EXPECT_EQ(want, mgr(1).use_lfo_mgr().use_ctrl_listener(t)->get_param_index());
		}
	}
	for (int t = 0; t < Adsr::ParamType_NBR_ELT; ++t)
	{
		// Type 1 has no index, so the types after it shift down by one: type 0 is m+7, type 2 is
		// m+8 and type 7 is m+13.
		const int want = (t == 0) ? m + 7 : (t == 1) ? -1 : m + 6 + t;
		EXPECT_EQ(want, mgr(1).use_adsr_mgr().get_index(t)) << "adsr " << t;
	}
	for (int i = m + 1; i <= m + 13; ++i)
	{
		EXPECT_TRUE(_mcl[size_t(i)].is_connected()) << i;
	}
	EXPECT_EQ(m, mgr(1).use_lfo_mgr().get_main_index());
	EXPECT_TRUE(mgr(1).has_mod());
	EXPECT_EQ(&mgr(1), mgr(1).use_lfo_mgr().use_parent_mgr());
	// The panels carry the editor's context but not its current manager.
	EXPECT_EQ(&_mcl, mgr(1).use_lfo_mgr().use_master_mgr_ptr()->use_mcl_ptr());
	// Each panel has a master of its own, so its period knob can be current there while the main
	// knob stays current in _master. Sharing one would make the two selections displace each
	// other.
	EXPECT_NE(&_master, mgr(1).use_lfo_mgr().use_master_mgr_ptr());
	EXPECT_NE(mgr(1).use_lfo_mgr().use_master_mgr_ptr(), mgr(1).use_adsr_mgr().use_master_mgr_ptr());
}

TEST_F(JxvMainParamMgrTest, SelectingBWhileAIsSelected)
{
	bind(0);
	bind(1);
	// The names are set after bind and before the selection, so a label settled at bind time would
	// miss them. Only "Per" is expected, without the knob's name and "LFO" in front.
	_dsp._param_list[0]->_name = "Cutoff";
	_dsp._param_list[1]->_name = "Cutoff LFO Per";
	_bundle[0]._ctrl.activate();
	EXPECT_EQ(&mgr(0), _master.use_current_mgr_ptr());
	EXPECT_EQ((std::vector<std::string>{"select"}), _scope._log);
	EXPECT_EQ(2, _buttons.get_nbr_controls());
	// Six LFO controls and the period's three boxes; seven envelope controls
	// and the amount's boxes.
	EXPECT_EQ(6 + 3, _lfo_group.get_nbr_controls());
	EXPECT_EQ(7 + 3, _adsr_group.get_nbr_controls());
	EXPECT_EQ(mgr(0).use_lfo_mgr().use_sub_mgr(Lfo::ParamType_PER),
	          mgr(0).use_lfo_mgr().use_master_mgr_ptr()->use_current_mgr_ptr());
	EXPECT_STREQ("Per", mgr(0).use_lfo_mgr().use_sub_mgr(0)->use_tb_name()->get_text());

	_scope._log.clear();
	// Switching logs the old knob's "unselect" before the new one's "select". The group sizes must
	// stay at 9 and 10; larger totals would mean that the first knob's controls were left behind.
	_bundle[1]._ctrl.activate();
	EXPECT_EQ((std::vector<std::string>{"unselect", "select"}), _scope._log);
	EXPECT_EQ(&mgr(1), _master.use_current_mgr_ptr());
	EXPECT_EQ(2, _buttons.get_nbr_controls());
	EXPECT_EQ(6 + 3, _lfo_group.get_nbr_controls());
	EXPECT_EQ(7 + 3, _adsr_group.get_nbr_controls());
	// Deselecting also clears the current manager inside the old panel and detaches its controls,
	// which are then free of the group that now holds the second knob's.
	EXPECT_EQ(nullptr, mgr(0).use_lfo_mgr().use_master_mgr_ptr()->use_current_mgr_ptr());
	EXPECT_EQ(nullptr, mgr(0).use_lfo_mgr().use_sub_mgr(0)->use_ctrl()->get_group());
	EXPECT_EQ(&_lfo_group, mgr(1).use_lfo_mgr().use_sub_mgr(0)->use_ctrl()->get_group());

	// Selecting the selected knob again changes nothing.
	_scope._log.clear();
	_bundle[1]._ctrl.activate();
	EXPECT_TRUE(_scope._log.empty());
	EXPECT_EQ(2, _buttons.get_nbr_controls());
	EXPECT_EQ(6 + 3, _lfo_group.get_nbr_controls());
}

TEST_F(JxvMainParamMgrTest, KnobWithoutModulationOrButtonGroup)
{
	bind(0, false, false);
	bind(1);
	// Without a button group the knob adds no buttons, yet its modulation panels must still
	// appear.
	mgr(1).set_copy_paste_ctrl_cgi(nullptr);
	EXPECT_FALSE(mgr(0).has_mod());
	mgr(0).select();
	EXPECT_EQ(0, _lfo_group.get_nbr_controls());
	EXPECT_TRUE(_scope._log.empty());
	mgr(1).select();
	EXPECT_EQ(0, _buttons.get_nbr_controls());
	EXPECT_EQ(6 + 3, _lfo_group.get_nbr_controls());
	// A knob with nothing to show must still clear the panels of the one before it. It logs
	// nothing itself, so the log holds just the second knob's "select" and "unselect".
	mgr(0).select();
	EXPECT_EQ(0, _lfo_group.get_nbr_controls());
	EXPECT_EQ((std::vector<std::string>{"select", "unselect"}), _scope._log);
}

TEST_F(JxvMainParamMgrTest, HighlightFollowsLfoDepthAndEnvelopeAmount)
{
	bind(0);
	struct Case
	{
		double _depth;
		double _amount;
		bool _on;
	};
	// Either value can light the knob. A depth of 0.0005 is too small and 0.001 is enough; for the
	// amount the size counts and not the sign, with 0.001 and -0.001 too small and -0.002 enough.
	const Case cases[] = {
		{0.0005, -0.002, true},
		{0.0005, 0.001, false},
		{0.001, 0.0, true},
		{0.0, -0.001, false},
		{0.0, 0.0, false},
	};
	for (auto const& c : cases)
	{
		set_plain(2, c._depth);
		set_plain(7, c._amount);
		mgr(0).check_param_highlight();
		EXPECT_EQ(c._on, _bundle[0]._ctrl.is_highlighted(0)) << c._depth << " " << c._amount;
	}
	// A change of the depth knob from the host asks the knob again.
	set_plain(2, 0.5);
	// The last table row left the highlight off and check_param_highlight isn't called here, so a
	// lit knob shows that the notification on index 2 did the work.
	_mcl.set_param(2, 0.5, 100);
	EXPECT_TRUE(_bundle[0]._ctrl.is_highlighted(0));
}

TEST_F(JxvMainParamMgrTest, TimeUnitReachesTheTimeKnobs)
{
	bind(0);
	mppi::TimeUnit tu;
	tu.set_unit(mppi::TimeUnit::UnitType_BEAT);
	for (int t : {Adsr::ParamType_AMT, Adsr::ParamType_ATK, Adsr::ParamType_RLS})
	{
		// The marker text tells a rewritten unit box from an untouched one: the period, attack and
		// release lose it, while the amount, which is no time, keeps it.
		mgr(0).use_adsr_mgr().use_sub_mgr(t)->use_tb_unit()->set_text("old");
	}
	mgr(0).use_lfo_mgr().use_sub_mgr(Lfo::ParamType_PER)->use_tb_unit()->set_text("old");
	mgr(0).change_time_unit(tu);
	EXPECT_STREQ("", mgr(0).use_lfo_mgr().use_sub_mgr(Lfo::ParamType_PER)->use_tb_unit()->get_text());
	EXPECT_STREQ("", mgr(0).use_adsr_mgr().use_sub_mgr(Adsr::ParamType_ATK)->use_tb_unit()->get_text());
	EXPECT_STREQ("", mgr(0).use_adsr_mgr().use_sub_mgr(Adsr::ParamType_RLS)->use_tb_unit()->get_text());
	EXPECT_STREQ("old", mgr(0).use_adsr_mgr().use_sub_mgr(Adsr::ParamType_AMT)->use_tb_unit()->get_text());
}

class JxvOptionalSpy : public mppi::NumParamMgrInterface2
{
public:
	explicit JxvOptionalSpy(int& dtor_cnt) : _dtor_cnt(dtor_cnt) {}
	~JxvOptionalSpy() override { ++_dtor_cnt; }
	void select() override { ++_nbr_select; }
	void deselect() override { ++_nbr_deselect; }
	// A reference to the test's counter, because the count has to be read after the spy is
	// destroyed.
	int& _dtor_cnt;
	int _nbr_select = 0;
	int _nbr_deselect = 0;
};

TEST(JxvMainParamMgrOwnershipTest, OptionalManagerLivesWhileShared)
{
	int dtor_cnt = 0;
	auto* spy_ptr = new JxvOptionalSpy(dtor_cnt);
	basic::SharedPtr<mppi::NumParamMgrInterface2> outside(spy_ptr);
	{
		plx_test::JxvKnobRig rig;
		rig.bind(0);
		rig.bind(1);
		JxvMainParamMgr& a = rig._bundle[0]._mgr;
		a.set_optional_mgr(outside);
		// Setting the same manager twice must leave one reference in the knob: with the test's
		// own, the count is 2 and not 3.
		a.set_optional_mgr(outside);
		EXPECT_EQ(2, outside.get_count());
		a.select();
		rig._bundle[1]._mgr.select();
		EXPECT_EQ(1, spy_ptr->_nbr_select);
		EXPECT_EQ(1, spy_ptr->_nbr_deselect);
		EXPECT_EQ("P0", std::string(rig._dsp._param_list[0]->_name));
	}
	// The rig is gone here and has given back its reference without deleting the spy, which the
	// test still holds.
	EXPECT_EQ(0, dtor_cnt);
	EXPECT_EQ(1, outside.get_count());
	{
		JxvMainParamMgr last;
		last.set_optional_mgr(outside);
		// Dropping the test's reference leaves "last" as the sole owner, so the spy dies with it
		// at the end of this block.
		outside = basic::SharedPtr<mppi::NumParamMgrInterface2>();
	}
	EXPECT_EQ(1, dtor_cnt);
}

// Index 0 is a real parameter, as bind(0) shows, so an unbound bundle needs -1 to be told apart
// from one bound to it.
TEST(JxvMainParamMgrBundleTest, BundlesStartUnbound)
{
	JxvSwitchBundle sw;
	JxvFlipFlopBundle ff;
	JxvKnobBundle kn;
	EXPECT_EQ(-1, sw._index);
	EXPECT_EQ(-1, ff._index);
	EXPECT_EQ(-1, kn._mgr.get_index());
	EXPECT_EQ(nullptr, kn._listener.use_mgr());
}

}  // namespace
