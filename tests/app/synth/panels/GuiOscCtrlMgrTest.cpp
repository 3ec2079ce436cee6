/*
 * Feeds playback-mode values to a PbkModeMgr and reads what its GuiOscCtrlMgr does to nine pots.
 * The control manager's mask holds one bit per pot, set when the pot is dimmed, and spy pots
 * record the transparency that arrives. DimRig hands the pots to the control manager first, then
 * ties the mode manager to it.
 */
#include "synth/panels/GuiOscCtrlMgr.h"
#include "synth/panels/PbkModeMgr.h"

#include "pengui/Fader.h"
#include "pengui/Knob.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace
{

// Pots that remember the last transparency they were given.
template <class P>
class SpyPot : public P
{
public:
	void set_transparency(float t) override
	{
		_last = t;
		P::set_transparency(t);
	}
	// -1 stands for a pot that was never given a transparency.
	float _last = -1;
};

struct DimRig
{
	DimRig()
	{
		ctrl_mgr.init(knob [0], knob [1], knob [2], knob [3], knob [4], knob [5], fader [0], fader [1], knob [6]);
		pbk_mgr.init(ctrl_mgr);
	}
	// In the manager's pot order.
	std::array<float, 9> shown() const
	{
		return { knob [0]._last, knob [1]._last, knob [2]._last, knob [3]._last, knob [4]._last, knob [5]._last,
		         fader [0]._last, fader [1]._last, knob [6]._last };
	}

	// Declared ahead of the managers, so the pots are destroyed after them.
	std::array<SpyPot<pengui::Knob>, 7> knob;
	std::array<SpyPot<pengui::Fader>, 2> fader;
	GuiOscCtrlMgr ctrl_mgr;
	PbkModeMgr pbk_mgr;
};

TEST(GuiOscCtrlMgr, the_playback_mode_dims_the_pots_that_only_act_in_sync)
{
	float const d = GuiOscCtrlMgr::DIMMED;
	// The dimmed places are bits 0, 1 and 4 to 7: 1 + 2 + 16 + 32 + 64 + 128 = 243.
	std::array<float, 9> const normal { d, d, 1, 1, d, d, d, d, 1 };
	std::array<float, 9> const sync { 1, 1, 1, 1, 1, 1, 1, 1, 1 };
	struct Case { double val; std::uint32_t mask; std::array<float, 9> shown; };
	// The border value 0.5 already counts as sync, and so does NaN, which must not slip to the
	// normal side.
	for (Case const& c : {
		Case { 0.0, 243, normal }, Case { 0.49, 243, normal }, Case { -1.0, 243, normal },
		Case { 0.5, 0, sync }, Case { 1.0, 0, sync },
		Case { std::numeric_limits<double>::quiet_NaN(), 0, sync } })
	{
		DimRig rig;
		rig.pbk_mgr.misc_change_num_val(c.val, 200);
		EXPECT_EQ(c.mask, rig.ctrl_mgr.get_mask()) << c.val;
		EXPECT_EQ(c.shown, rig.shown()) << c.val;
	}
}

TEST(GuiOscCtrlMgr, before_any_mode_change_no_pot_is_touched_and_changes_keep_other_bits)
{
	DimRig rig;
	std::array<float, 9> untouched;
	untouched.fill(-1);
	EXPECT_EQ(untouched, rig.shown());
	EXPECT_EQ(PbkModeMgr::SYNC_ONLY_MASK, rig.pbk_mgr.get_mask());

	rig.ctrl_mgr.set_ctrl_transparent(GuiOscCtrlMgr::CtrlOffset_AUTO_GAIN, true);
	rig.pbk_mgr.misc_change_num_val(0.0, 200);
	EXPECT_EQ(243u | 256u, rig.ctrl_mgr.get_mask());
	rig.pbk_mgr.misc_change_num_val(1.0, 200);
	// Only the six mode bits went; bit 8, worth 256 and set by hand, stays.
	EXPECT_EQ(256u, rig.ctrl_mgr.get_mask());
	rig.ctrl_mgr.set_all_ctrl_transparent(true);
	EXPECT_EQ(GuiOscCtrlMgr::ALL_MASK, rig.ctrl_mgr.get_mask());
	// Pots are numbered 0 to 8, so 9 and -1 fall outside and must change nothing.
	rig.ctrl_mgr.set_ctrl_transparent(9, false);
	rig.ctrl_mgr.set_ctrl_transparent(-1, false);
	EXPECT_EQ(GuiOscCtrlMgr::ALL_MASK, rig.ctrl_mgr.get_mask());
	rig.ctrl_mgr.set_all_ctrl_transparent(false);
	EXPECT_EQ(0u, rig.ctrl_mgr.get_mask());

	// Without its control manager the playback-mode manager does nothing.
	PbkModeMgr lone;
	lone.misc_change_num_val(0.0, 200);
}

}  // namespace
