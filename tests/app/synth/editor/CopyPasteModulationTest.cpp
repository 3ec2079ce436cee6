/*
 * Checks that one knob's modulation settings can be copied and pasted onto another through the
 * editor's buttons. Selecting a bound manager makes it the target of the next click, which copies
 * from it or pastes onto it. The rig's host records the parameter changes a paste sends, and the
 * tests count and compare those records.
 */
#include "synth/editor/CopyPasteModulation.h"

#include "mppi/editor/CopyCtrlListener.h"
#include "mppi/editor/PasteCtrlListener.h"

#include "app/synth/support/JxvKnobRig.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

// Knob 0's settings hold recognisable values; the editor's buttons reach
// the copy/paste object through their listeners.
class CopyPasteModulationTest : public ::testing::Test, public plx_test::JxvKnobRig
{
protected:
	CopyPasteModulationTest()
	{
		bind(0);
		bind(1);
		_cp.set_master_mgr(_master);
		_copy_l.set_copy_paste(_cp);
		_paste_l.set_copy_paste(_cp);
		_copy_pb.set_listener(&_copy_l);
		_paste_pb.set_listener(&_paste_l);
		// Each parameter gets its own value, from 0.05 for the first to 0.65 for the thirteenth,
		// so a swapped or shifted paste shows.
		for (int k = 1; k <= 13; ++k)
		{
			_mcl.set_param(k, 0.05 * k, 100);
		}
	}

	void click(pengui::PushButton& pb) { pb.send_custom_event(0, nullptr); }

	// Keyed by parameter index, so two writes to one parameter fold into the later one; a test
	// that must rule out duplicates also counts the raw list.
	std::map<int, float> writes() const
	{
		std::map<int, float> w;
		for (auto const& x : _host._writes)
		{
			EXPECT_EQ(200, x._priority);
			w[x._index] = x._val;
		}
		return w;
	}

	CopyPasteModulation _cp;
	mppi::CopyCtrlListener _copy_l;
	mppi::PasteCtrlListener _paste_l;
};

TEST_F(CopyPasteModulationTest, CopyOnAPasteOnBSendsThirteenUserChanges)
{
	_bundle[0]._mgr.select();
	click(_copy_pb);
	_bundle[1]._mgr.select();
	_host._writes.clear();
	click(_paste_pb);
	EXPECT_EQ(13u, _host._writes.size());
	auto const w = writes();
	ASSERT_EQ(13u, w.size());
	for (int k = 1; k <= 13; ++k)
	{
		ASSERT_EQ(1u, w.count(BLOCK + k)) << k;
		EXPECT_FLOAT_EQ(float(0.05 * k), w.at(BLOCK + k)) << k;
		EXPECT_FLOAT_EQ(float(0.05 * k), float(_mcl[size_t(BLOCK + k)].use_control()->get_val()));
	}
	// A is unchanged, and a second paste lands on the same values.
	EXPECT_FLOAT_EQ(0.05f, float(_mcl[1].use_control()->get_val()));
	_host._writes.clear();
	click(_paste_pb);
	EXPECT_EQ(w, writes());
}

TEST_F(CopyPasteModulationTest, NothingToPasteOrNoKnobSendsNothing)
{
	// Before any copy.
	_bundle[1]._mgr.select();
	click(_paste_pb);
	EXPECT_TRUE(_host._writes.empty());

	// No current manager, or one that is not a knob manager.
	CopyPasteModulation loose;
	loose.copy();
	loose.paste();
	// A good copy comes first, so the silent pastes below are due to the target and not to a lack
	// of data.
	_bundle[0]._mgr.select();
	click(_copy_pb);
	mppi::ModParamMgr other;
	_master.set_current_mgr_ptr(&other);
	click(_copy_pb);
	click(_paste_pb);
	_master.set_current_mgr_ptr(nullptr);
	click(_paste_pb);
	EXPECT_TRUE(_host._writes.empty());
	// The copy tried on the other manager did not invalidate what knob 0 gave.
	EXPECT_TRUE(_cp.use_lfo_data(0)._valid_flag);
}

TEST_F(CopyPasteModulationTest, MissingSubControlsKeepTheTargetsValues)
{
	bind(2, true, false);   // an LFO but no envelope
	_bundle[2]._mgr.select();
	click(_copy_pb);
	for (int t = 0; t < mppi::AdsrParamMgr::ParamType_NBR_ELT; ++t)
	{
		EXPECT_FALSE(_cp.use_adsr_data(t)._valid_flag) << t;
	}
	EXPECT_FALSE(_cp.use_lfo_data(mppi::LfoParamMgr::ParamType_FADE_IN)._valid_flag);
	_bundle[0]._mgr.select();
	_host._writes.clear();
	click(_paste_pb);
	// Only the valid entries are sent, six of the thirteen; parameter 7, for one, keeps its 0.35.
	EXPECT_EQ(6u, _host._writes.size());
	EXPECT_FLOAT_EQ(float(0.05 * 7), float(_mcl[7].use_control()->get_val()));
}

}  // namespace
