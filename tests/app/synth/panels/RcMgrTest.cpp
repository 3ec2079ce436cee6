/*
 * Checks the manager that makes a knob drag its counterparts in parallel parameter blocks. A
 * mirror is the parameter at the same offset in another block; the two instances under test cover
 * two blocks of 116 numbers from 1 and four blocks of 141 from 652. A mouse press reaches the
 * manager through its listener and arms it in a mode chosen by the button and modifier keys, after
 * which user changes of the knob move the mirrors through the control list. The cases cover the
 * index arithmetic, the modes, host writes, disarming, echoes between two armed knobs, saturation
 * and absent controls.
 */
#include "synth/panels/RcMgr.h"

#include "mppi/editor/ListenerBase.h"
#include "mppi/editor/MetaControlList.h"
#include "pengui/Knob.h"
#include "pengui/MouseClick.h"

#include "lib/mppi/support/HostGuiStub.h"
#include "lib/mppi/support/NamedParamDsp.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{

using OscRc = RcMgr<1, 116, 2>;
using BandRc = RcMgr<652, 141, 4>;
using pengui::MouseMessage;

// One past the last band parameter: 652 + 4 * 141 = 1216, so the indexes run from 0 to 1215.
constexpr int NBR_RC_PARAM = 1216;

// The same block offset in each block: a knob, its listener bound to the
// host index, and the mirror manager on the listener.
template <class M, int FIRST, int BLOCK_LEN, int NBR_BLOCKS>
struct MirrorRig
{
	explicit MirrorRig(int offset)
	{
		// The list must have its slots before the loop indexes into it by host number.
		mcl.resize(NBR_RC_PARAM);
		for (int j = 0; j < NBR_BLOCKS; ++j)
		{
			// The offset counts from 0 within a block. With offset 112 the oscillator rig binds 1
			// + 112 = 113 and 113 + 116 = 229.
			int const index = FIRST + offset + BLOCK_LEN * j;
			listener [j].set_meta_list(mcl);
			listener [j].set_host(host);
			listener [j].associate_param(index, dsp.get_param_ref(index));
			mcl [size_t(index)].connect(knob [j], listener [j]);
			listener [j].set_misc_mgr(mgr [j]);
		}
	}

	// What the control does with a press: its listeners spy it first.
	void click(int block, MouseMessage::MouseState state, int alt)
	{
		pengui::MouseClick const msg(pengui::Rect(), pengui::Coord2D(), state, MouseMessage::AltKeys(alt),
		                             MouseMessage::MouseState_RELEASED);
		listener [block].spy_message_pre(msg);
	}

	plx_test::NamedParamDsp dsp { NBR_RC_PARAM };
	plx_test::HostGuiStub host;
	mppi::MetaControlList mcl;
	std::array<pengui::Knob, NBR_BLOCKS> knob;
	std::array<mppi::ListenerBase, NBR_BLOCKS> listener;
	std::array<M, NBR_BLOCKS> mgr;
};

using OscMirrorRig = MirrorRig<OscRc, 1, 116, 2>;
using BandMirrorRig = MirrorRig<BandRc, 652, 141, 4>;

TEST(RcMgr, the_mirrors_are_the_same_offset_of_every_other_block)
{
	struct Case { int index; std::vector<int> mirrors; };
	for (Case const& c : {
		// The number of a block's first parameter is taken off first, so 117 is offset 0 of the
		// second block and mirrors 1. Indexes 0 and 233 lie just outside the two blocks and have
		// no mirror.
		Case { 1, { 117 } }, Case { 116, { 232 } }, Case { 117, { 1 } }, Case { 232, { 116 } },
		Case { 230, { 114 } }, Case { 0, {} }, Case { 233, {} } })
	{
		plx_test::NamedParamDsp dsp(NBR_RC_PARAM);
		mppi::ListenerBase listener;
		listener.associate_param(c.index, dsp.get_param_ref(c.index));
		OscRc mgr;
		listener.set_misc_mgr(mgr);
		std::array<int, 1> out {};
		int const n = mgr.find_ind_mirror_arr(out.data());
		EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + n), c.mirrors) << c.index;
	}
	for (Case const& c : {
		// For 939, 939 - 652 = 287 = 2 * 141 + 5, so it is offset 5 of the third block. The
		// mirrors are 657, 798 and 1080, in block order and without 939 itself.
		Case { 652, { 793, 934, 1075 } }, Case { 939, { 657, 798, 1080 } }, Case { 1215, { 651 + 141, 651 + 282, 651 + 423 } },
		Case { 651, {} }, Case { 1216, {} } })
	{
		// More parameters than the other rigs use, because the case at 1216 needs a parameter that
		// exists but lies past the last block.
		plx_test::NamedParamDsp dsp(1300);
		mppi::ListenerBase listener;
		listener.associate_param(c.index, dsp.get_param_ref(c.index));
		BandRc mgr;
		listener.set_misc_mgr(mgr);
		// The caller supplies room for one entry per other block. Only the first n entries are
		// filled, so the comparison stops there.
		std::array<int, 3> out {};
		int const n = mgr.find_ind_mirror_arr(out.data());
		EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + n), c.mirrors) << c.index;
	}
	// A manager on no listener has no block.
	OscRc lone;
	std::array<int, 1> out {};
	EXPECT_EQ(0, lone.find_ind_mirror_arr(out.data()));
}

TEST(RcMgr, a_right_click_arms_it_and_the_mirror_follows_plain_inverted_or_relative)
{
	int const ctrl = MouseMessage::AltKeys_CTRL;
	int const shift = MouseMessage::AltKeys_SHIFT;
	struct Case
	{
		char const* name;
		MouseMessage::MouseState state;
		int alt;
		// The plain and inverted modes move the mirror on the press itself; the relative modes
		// leave it at 0.7 and only record how the two values relate.
		double after_click;
		// The mirror after the control moves to 0.5, then to 0.0, then to 1.0.
		std::array<double, 3> after_moves;
	};
	// The control starts at 0.2, the mirror at 0.7.
	for (Case const& c : {
		// Inverted gives 1 - x, so 0.2 becomes 0.8. Shift keeps the distance 0.7 - 0.2 = 0.5: a
		// move to 0.5 gives 1.0, and a move to 1.0 gives 1.5, held at 1.0. Shift with control
		// keeps the sum 0.9: a move to 0.5 gives 0.4, and a move to 1.0 gives -0.1, held at 0.0.
		Case { "left click", MouseMessage::MouseState_LEFT, 0, 0.7, { 0.7, 0.7, 0.7 } },
		Case { "shift left click", MouseMessage::MouseState_LEFT, shift, 0.7, { 0.7, 0.7, 0.7 } },
		Case { "right click", MouseMessage::MouseState_RIGHT, 0, 0.2, { 0.5, 0.0, 1.0 } },
		Case { "control click", MouseMessage::MouseState_RIGHT, ctrl, 0.8, { 0.5, 1.0, 0.0 } },
		Case { "shift right click", MouseMessage::MouseState_RIGHT, shift, 0.7, { 1.0, 0.5, 1.0 } },
		Case { "shift control click", MouseMessage::MouseState_RIGHT, shift | ctrl, 0.7, { 0.4, 0.9, 0.0 } } })
	{
		OscMirrorRig rig(56);
		// Both values must be in place before the press, because the relative modes measure from
		// them. Nothing is armed yet, so the first call doesn't disturb the second knob.
		rig.knob [0].set_val_user(0.2, 200);
		rig.knob [1].set_val_user(0.7, 200);
		rig.click(0, c.state, c.alt);
		EXPECT_NEAR(c.after_click, rig.knob [1].get_val(), 1e-9) << c.name;
		std::array<double, 3> const moves { 0.5, 0.0, 1.0 };
		for (size_t k = 0; k < moves.size(); ++k)
		{
			rig.knob [0].set_val_user(moves [k], 200);
			EXPECT_NEAR(moves [k], rig.knob [0].get_val(), 1e-9) << c.name << " move " << k;
			EXPECT_NEAR(c.after_moves [k], rig.knob [1].get_val(), 1e-9) << c.name << " move " << k;
		}
	}
}

TEST(RcMgr, the_mirror_change_reaches_the_host_as_a_user_change)
{
	OscMirrorRig rig(112);
	rig.click(1, MouseMessage::MouseState_RIGHT, 0);
	// A plain press copies the value to the mirror, so whatever it wrote is dropped before the
	// move under test.
	rig.host._writes.clear();
	rig.knob [1].set_val_user(0.25, 200);
	ASSERT_EQ(2u, rig.host._writes.size());
	// The moved parameter is written first and its mirror second, with the same priority as the
	// user's own change.
	EXPECT_EQ(229, rig.host._writes [0]._index);
	EXPECT_EQ(113, rig.host._writes [1]._index);
	EXPECT_FLOAT_EQ(0.25f, rig.host._writes [1]._val);
	EXPECT_EQ(200, rig.host._writes [1]._priority);
}

TEST(RcMgr, a_release_or_a_plain_click_disarms_it)
{
	OscMirrorRig rig(0);
	rig.click(0, MouseMessage::MouseState_RIGHT, 0);
	EXPECT_TRUE(rig.mgr [0].is_armed());
	rig.click(0, MouseMessage::MouseState_RELEASED, 0);
	EXPECT_FALSE(rig.mgr [0].is_armed());
	// Knob 1 still holds what the press gave it, so this move would show if the manager had stayed
	// armed.
	rig.knob [0].set_val_user(0.9, 200);
	EXPECT_NE(0.9, rig.knob [1].get_val());
}

// Both armed: each moves the other, and each ignores the echo of its own
// move, so one drag ends with both where it put them.
TEST(RcMgr, two_armed_mirrors_do_not_echo_for_ever)
{
	for (int alt : { 0, int(MouseMessage::AltKeys_CTRL) })
	{
		OscMirrorRig rig(14);
		rig.click(1, MouseMessage::MouseState_RIGHT, alt);
		rig.click(0, MouseMessage::MouseState_RIGHT, alt);
		rig.host._writes.clear();
		rig.knob [0].set_val_user(0.3, 200);
		EXPECT_NEAR(0.3, rig.knob [0].get_val(), 1e-9) << alt;
		EXPECT_NEAR(alt == 0 ? 0.3 : 0.7, rig.knob [1].get_val(), 1e-9) << alt;
		// A bound rather than an exact count: one write for each knob and at most one more for an
		// echo. In inverted mode an echo of 0.7 would give 1 - 0.7 = 0.3 again, so the values stay
		// put.
		EXPECT_LE(rig.host._writes.size(), 3u) << alt;
	}
}

TEST(RcMgr, the_bands_move_all_three_mirrors_and_saturate)
{
	BandMirrorRig rig(43);
	std::array<double, 4> const start { 0.5, 0.1, 0.6, 0.95 };
	for (int j = 0; j < 4; ++j)
	{
		rig.knob [size_t(j)].set_val_user(start [size_t(j)], 200);
	}
	// Shift records the distances -0.4, 0.1 and 0.45 from the first knob's 0.5.
	rig.click(0, MouseMessage::MouseState_RIGHT, MouseMessage::AltKeys_SHIFT);
	rig.knob [0].set_val_user(0.6, 200);
	EXPECT_NEAR(0.2, rig.knob [1].get_val(), 1e-9);
	EXPECT_NEAR(0.7, rig.knob [2].get_val(), 1e-9);
	// 0.6 + 0.45 = 1.05 is held at 1.0.
	EXPECT_NEAR(1.0, rig.knob [3].get_val(), 1e-9);
	rig.knob [0].set_val_user(0.0, 200);
	EXPECT_NEAR(0.0, rig.knob [1].get_val(), 1e-9);
	EXPECT_NEAR(0.1, rig.knob [2].get_val(), 1e-9);
	// The distance is still the one taken at the press: 0.0 + 0.45. Measured again from the
	// saturated 1.0 it would be 1.0 - 0.6 = 0.4.
	EXPECT_NEAR(0.45, rig.knob [3].get_val(), 1e-9);
}

// A mirror whose control is not in the editor's list is skipped.
TEST(RcMgr, a_mirror_without_a_control_is_skipped)
{
	plx_test::NamedParamDsp dsp(NBR_RC_PARAM);
	plx_test::HostGuiStub host;
	mppi::MetaControlList mcl;
	mcl.resize(NBR_RC_PARAM);
	pengui::Knob knob;
	mppi::ListenerBase listener;
	listener.set_meta_list(mcl);
	listener.set_host(host);
	// Index 5 is offset 4 of the first block, so its mirror is 121. That slot exists after the
	// resize but has no control connected.
	listener.associate_param(5, dsp.get_param_ref(5));
	mcl [5].connect(knob, listener);
	OscRc mgr;
	listener.set_misc_mgr(mgr);
	pengui::MouseClick const msg(pengui::Rect(), pengui::Coord2D(), MouseMessage::MouseState_RIGHT,
	                             MouseMessage::AltKeys_NONE, MouseMessage::MouseState_RELEASED);
	listener.spy_message_pre(msg);
	// The missing mirror must not stop the knob's own change, which still reports true.
	EXPECT_TRUE(knob.set_val_user(0.4, 200));
	EXPECT_NEAR(0.4, knob.get_val(), 1e-9);
}

}  // namespace
