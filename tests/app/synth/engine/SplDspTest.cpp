/*
 * Drives the sample store and its banker on one thread, with recorders in place of the voices, the
 * editor and the background part. No loader runs, so a test plays its role: it reads the posted
 * loads from the recorder and answers them through report_sample_status with the recorder's tag
 * for the key. Calls on the banker and the sb_ methods act at once, while set_sample and the
 * rescans wait for check_events.
 */
#include "synth/engine/SampleBanker.h"
#include "synth/engine/SplDsp.h"

#include "app/synth/support/SampleFixture.h"

#include "dsp/SplLoadObjInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using plx_test::BkgRecorder;
using plx_test::GuiRecorder;
using plx_test::VoicesRecorder;

namespace
{

// The store with its banker, a recording background part, editor and voices.
class SplDspFixture : public ::testing::Test
{
protected:
	// The store takes the banker when it is built, so the banker can only learn of the store
	// afterwards; both links must stand before a test asks for a sample.
	SplDspFixture()
	{
		_banker.set_dsp(_dsp);
		_dsp.connect_proc_to_bkg_interface(_bkg);
	}

	// A loaded object, as the loader would report it.
	SampleLoadObj& make_obj(long key)
	{
		dsp::SplLoadObjInfo info;
		info.set_info(key, "^/x.wav", 0);
		_obj_list.emplace_back(std::make_unique<SampleLoadObj>(info, _tweaker));
		return *_obj_list.back();
	}

	// Returns false and leaves path and channel alone, so an object keeps the name it was given.
	class NoTweak : public SplPathTweakerInterface
	{
		bool do_tweak_path(std::string&, int&) override { return false; }
	};

	// Declared before the object list, so it outlives the objects built with it.
	NoTweak _tweaker;
	VoicesRecorder _voices;
	SampleBanker _banker;
	GuiRecorder _gui;
	SplDsp _dsp { _voices, _banker, &_gui };
	BkgRecorder _bkg;
	// Held by pointer, so a reference from make_obj stays valid when the vector grows.
	std::vector<std::unique_ptr<SampleLoadObj>> _obj_list;
};

}  // namespace

TEST_F(SplDspFixture, an_available_report_reaches_every_oscillator_that_plays_the_key)
{
	// Both oscillators ask for key 7, which shares one slot and therefore posts a single load.
	_banker.set_sample(0, 7, "^/a.wav");
	_banker.set_sample(1, 7, "^/a.wav");
	ASSERT_EQ(1u, _bkg._load_list.size());
	EXPECT_EQ(SplStatus_LOADING, _dsp.use_slot(0)._status);

	SampleLoadObj& obj = make_obj(7);
	// Drops the reports made while loading, so the list compared below holds just the two
	// AVAILABLE ones.
	_gui._osc_list.clear();
	_dsp.report_sample_status(7, SplStatus_AVAILABLE, &obj, _bkg.tag_of(7));
	EXPECT_TRUE(_voices.all_play(0, &obj));
	EXPECT_TRUE(_voices.all_play(1, &obj));
	EXPECT_EQ((std::vector<GuiRecorder::OscReport> { { 0, 7, SplStatus_AVAILABLE }, { 1, 7, SplStatus_AVAILABLE } }), _gui._osc_list);
	EXPECT_EQ(SplProcGuiInterface::GlobStatus_OK, _gui._glob_list.back());
	EXPECT_EQ(&obj, _dsp.use_slot(0)._obj_ptr);
}

TEST_F(SplDspFixture, a_report_without_a_slot_still_reaches_the_oscillator)
{
	// Assigning the oscillator without a load leaves key 99 with no slot; the report finds the
	// oscillator by its key alone.
	_dsp.sb_set_osc(1, 99);
	SampleLoadObj& obj = make_obj(99);
	_dsp.report_sample_status(99, SplStatus_AVAILABLE, &obj, _bkg.tag_of(99));
	EXPECT_TRUE(_voices.all_play(1, &obj));
	EXPECT_EQ(-1, _dsp.find_slot(99));
	ASSERT_EQ(1u, _gui._osc_list.size());
}

TEST_F(SplDspFixture, set_osc_on_a_loaded_key_sets_the_voices_at_once_and_a_loading_one_waits)
{
	_dsp.sb_load_sample(5, 0, "^/five.wav");
	_dsp.sb_load_sample(6, 0, "^/six.wav");
	SampleLoadObj& obj = make_obj(5);
	_dsp.report_sample_status(5, SplStatus_AVAILABLE, &obj, _bkg.tag_of(5));
	_gui._osc_list.clear();

	_dsp.sb_set_osc(0, 5);
	EXPECT_TRUE(_voices.all_play(0, &obj));
	ASSERT_EQ(1u, _gui._osc_list.size());
	EXPECT_EQ(SplStatus_AVAILABLE, _gui._osc_list[0].status);

	// Key 6 is still loading: the voices get no object and the editor no new report, so the count
	// stays at one.
	_dsp.sb_set_osc(1, 6);
	EXPECT_TRUE(_voices.all_play(1, nullptr));
	EXPECT_EQ(1u, _gui._osc_list.size());
}

TEST_F(SplDspFixture, a_failed_sample_sets_the_global_status_and_a_rescan_asks_again)
{
	_banker.set_sample(0, 3, "^/gone.wav");
	_dsp.report_sample_status(3, SplStatus_FAILED, nullptr, _bkg.tag_of(3));
	EXPECT_EQ(SplProcGuiInterface::GlobStatus_SOME_FAILED, _gui._glob_list.back());
	EXPECT_EQ((GuiRecorder::OscReport { 0, 3, SplStatus_FAILED }), _gui._osc_list.back());
	EXPECT_TRUE(_voices.all_play(0, nullptr));
	// The name is the request's, not a looked-up folder.
	EXPECT_STREQ("^/gone.wav", _dsp.sb_get_osc_sample_name(0));

	_bkg._load_list.clear();
	_dsp.rescan_sample(3);
	_dsp.check_events();
	ASSERT_EQ(1u, _bkg._load_list.size());
	EXPECT_EQ("^/gone.wav", _bkg._load_list[0].path);
	EXPECT_EQ(0, _bkg._load_list[0].chn);
	// The new load is posted but not answered, so the slot still shows the earlier failure.
	EXPECT_EQ(SplStatus_FAILED, _dsp.use_slot(0)._status);

	// Rescan all retries FAILED slots only.
	_dsp.sb_load_sample(4, 1, "^/other.wav");
	// MISSING is not FAILED, so the rescan below posts key 3 and leaves key 4 out.
	_dsp.report_sample_status(4, SplStatus_MISSING, nullptr, _bkg.tag_of(4));
	_bkg._load_list.clear();
	_dsp.rescan_all_bad_samples();
	_dsp.check_events();
	ASSERT_EQ(1u, _bkg._load_list.size());
	EXPECT_EQ(3, _bkg._load_list[0].key);
}

TEST_F(SplDspFixture, between_two_blocks_each_oscillators_newest_request_wins_and_none_is_dropped)
{
	// Even requests go to oscillator 0 and odd ones to oscillator 1, so the last pair, i = 62 and
	// i = 63, leaves keys 1062 and 1063.
	for (int i = 0; i < 64; ++i)
	{
		_dsp.set_sample(i % 2, 1000 + i, ("^/s" + std::to_string(i) + ".wav").c_str());
	}
	_dsp.check_events();
	// Each request replaced the one before for its oscillator: one load each,
	// the last requests included.
	ASSERT_EQ(2u, _bkg._load_list.size());
	EXPECT_EQ(1062, _bkg._load_list[0].key);
	EXPECT_EQ(1063, _bkg._load_list[1].key);
	EXPECT_EQ(1063, _banker.get_sample_id(1));

	// An empty path releases.
	_dsp.set_sample(0, 0, "");
	_dsp.check_events();
	EXPECT_FALSE(_banker.is_osc_active(0));
}

TEST_F(SplDspFixture, a_full_rescan_ring_becomes_a_rescan_of_all_failed_samples)
{
	_dsp.sb_load_sample(11, 0, "^/f.wav");
	_dsp.report_sample_status(11, SplStatus_FAILED, nullptr, _bkg.tag_of(11));
	// With no block in between, the rescan of key 11 is the 64th in a row, after 63 for keys 500
	// to 562. It must still lead to a load.
	for (int i = 0; i < 63; ++i)
	{
		_dsp.rescan_sample(500 + i);  // no slot: nothing to do
	}
	_dsp.rescan_sample(11);
	_bkg._load_list.clear();
	_dsp.check_events();
	ASSERT_EQ(1u, _bkg._load_list.size());
	EXPECT_EQ(11, _bkg._load_list[0].key);
}

TEST_F(SplDspFixture, paths_too_long_are_refused_not_cut)
{
	// This path has 1032 characters, against the 1023 of the longest one accepted below. The
	// oscillator stays inactive and no load is posted for a shortened name.
	const std::string long_path = "^/" + std::string(1030, 'p');
	_dsp.set_sample(0, 1, long_path.c_str());
	_dsp.check_events();
	EXPECT_FALSE(_banker.is_osc_active(0));
	EXPECT_TRUE(_bkg._load_list.empty());

	// At the limit it passes whole.
	const std::string max_path(1023, 'q');
	_dsp.set_sample(0, 2, max_path.c_str());
	_dsp.check_events();
	ASSERT_EQ(1u, _bkg._load_list.size());
	EXPECT_EQ(max_path, _bkg._load_list[0].path);
}

TEST_F(SplDspFixture, a_65th_distinct_sample_is_reported_failed)
{
	// The paths are all the same: slots are told apart by key, so 100, 101 and so on fill the
	// store.
	for (int i = 0; i < SplDsp::NBR_SLOTS; ++i)
	{
		ASSERT_NE(nullptr, _dsp.sb_load_sample(100 + i, 0, "^/s.wav"));
	}
	_bkg._load_list.clear();
	_banker.set_sample(1, 555, "^/one_more.wav");
	EXPECT_TRUE(_bkg._load_list.empty());
	EXPECT_EQ((GuiRecorder::OscReport { 1, 555, SplStatus_FAILED }), _gui._osc_list.back());
	EXPECT_EQ(SplProcGuiInterface::GlobStatus_SOME_FAILED, _gui._glob_list.back());
	EXPECT_EQ(-1, _dsp.find_slot(555));

	// Once a slot is free, playing it again asks for it.
	_dsp.sb_release_sample(100);
	_banker.set_sample(1, 555, "^/one_more.wav");
	ASSERT_EQ(1u, _bkg._load_list.size());
	// Key 100 was loaded first and held slot 0, which its release leaves to key 555.
	EXPECT_EQ(0, _dsp.find_slot(555));
}

TEST_F(SplDspFixture, a_request_the_background_part_cannot_post_is_failed_and_rescanned)
{
	_bkg._refuse_flag = true;
	_banker.set_sample(0, 8, "^/r.wav");
	// The refused request still keeps its slot and path, which is what lets the rescan post it
	// again later.
	EXPECT_EQ(SplStatus_FAILED, _dsp.use_slot(0)._status);
	EXPECT_EQ((GuiRecorder::OscReport { 0, 8, SplStatus_FAILED }), _gui._osc_list.back());
	_bkg._refuse_flag = false;
	_bkg._load_list.clear();
	_dsp.rescan_all_bad_samples();
	_dsp.check_events();
	ASSERT_EQ(1u, _bkg._load_list.size());
	EXPECT_EQ("^/r.wav", _bkg._load_list[0].path);
}

TEST_F(SplDspFixture, slots_keep_their_own_request_when_the_records_are_reused)
{
	_dsp.sb_load_sample(1, 1, "^/first.wav");
	// Seventy rounds overwrite all 64 records and then the first six again, with keys 900 to 969.
	// The slot must hold a copy of its request, since a pointer into the records would now show
	// someone else's.
	for (int i = 0; i < 70; ++i)
	{
		_dsp.sb_load_sample(1, 1, "^/first.wav");  // reuses the recorder's 64 records
		_bkg._rec_arr[i % 64].set_info(900 + i, "^/someone_else.wav", 0);
	}
	EXPECT_EQ(1, _dsp.use_slot(0)._req.get_key());
	EXPECT_STREQ("^/first.wav", _dsp.use_slot(0)._req.get_pathname());
	EXPECT_EQ(1, _dsp.use_slot(0)._req.get_chn_info());
}

TEST_F(SplDspFixture, after_restore_no_slot_or_oscillator_is_left)
{
	_banker.set_sample(0, 7, "^/a.wav");
	_dsp.restore();
	EXPECT_EQ(-1, _dsp.find_slot(7));
	EXPECT_FALSE(_dsp.use_osc(0)._assigned_flag);
	// Counted after the restore, so that any report caused by the late answer would show as a
	// difference.
	const size_t nbr_reports = _gui._osc_list.size();
	SampleLoadObj& obj = make_obj(7);
	_dsp.report_sample_status(7, SplStatus_AVAILABLE, &obj, _bkg.tag_of(7));
	EXPECT_TRUE(_voices.all_play(0, nullptr));
	// A sample no longer held reaches no oscillator, so the editor hears nothing.
	EXPECT_EQ(nbr_reports, _gui._osc_list.size());
}
