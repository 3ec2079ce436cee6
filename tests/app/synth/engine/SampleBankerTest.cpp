/*
 * Feeds banks and oscillator choices to a SampleBanker and checks what comes out of it. The banker
 * works through a real SplDsp, whose surroundings are recorders: load and dispose requests end in
 * the background recorder, sample changes in the voices recorder and reports in the editor
 * recorder. Nothing is loaded from disk, so a sample becomes available only when a test reports
 * it. The recorders' lists grow over a whole test, so the expected lists hold earlier requests
 * too.
 */
#include "synth/engine/SampleBanker.h"
#include "synth/engine/SplDsp.h"

#include "app/synth/support/SampleFixture.h"

#include "mppi/host/BankManager.h"

#include <gtest/gtest.h>

using plx_test::BkgRecorder;
using plx_test::GuiRecorder;
using plx_test::VoicesRecorder;
using plx_test::set_program_samples;

namespace
{

// Banker and store need each other: the store takes the banker at construction, and the banker is
// given the store afterwards, in the constructor's body.
class SampleBankerFixture : public ::testing::Test
{
protected:
	SampleBankerFixture()
	{
		_banker.set_dsp(_dsp);
		_dsp.connect_proc_to_bkg_interface(_bkg);
	}

	// Keys in the order they were requested, repeats included, so a second request for one sample
	// would show.
	std::vector<long> loaded_keys() const
	{
		std::vector<long> keys;
		for (auto const& l : _bkg._load_list)
		{
			keys.push_back(l.key);
		}
		return keys;
	}

	VoicesRecorder _voices;
	SampleBanker _banker;
	GuiRecorder _gui;
	// Declared after the voices, the banker and the editor recorder it is built from, so that it
	// is also destroyed before them.
	SplDsp _dsp { _voices, _banker, &_gui };
	BkgRecorder _bkg;
	mppi::BankManager _bank { 12 };
};

}  // namespace

TEST_F(SampleBankerFixture, one_sample_everywhere_is_one_entry_and_one_load)
{
	for (int p = 0; p < 12; ++p)
	{
		// Twelve programs with two oscillators each name key 42, 24 occurrences in all, and these
		// must end as one entry and one load.
		set_program_samples(_bank, p, 42, "^/pad.wav", 42, "^/pad.wav");
	}
	_banker.reports_new_bank(_bank);
	ASSERT_EQ(1u, _banker.use_cur_list().size());
	EXPECT_EQ((std::vector<long> { 42 }), loaded_keys());
	EXPECT_EQ(0, _bkg._load_list[0].chn);
	EXPECT_STREQ("^/pad.wav", _banker.use_cur_list()[0].get_name());
}

TEST_F(SampleBankerFixture, the_first_occurrence_gives_the_channel_and_the_list_is_sorted)
{
	// Key 0x90000000 is met first on the second oscillator of program 3, hence channel 1; program
	// 5 names it on the first oscillator, which must not turn the channel to 0. The slot with key
	// 0 adds no entry, as the size of 2 shows.
	set_program_samples(_bank, 3, 0, "", 0x90000000u, "^/b.wav");
	set_program_samples(_bank, 5, 0x90000000u, "^/b.wav", 7, "^/a.wav");
	_banker.reports_new_bank(_bank);
	ASSERT_EQ(2u, _banker.use_cur_list().size());
	// Key 7 is met last but sorts first. Were the other id sign-extended, it would be negative and
	// come before 7.
	EXPECT_EQ(7, _banker.use_cur_list()[0]._id);
	// Ids are read big-endian and zero-extended.
	EXPECT_EQ(0x90000000L, _banker.use_cur_list()[1]._id);
	EXPECT_EQ(1, _banker.use_cur_list()[1]._chn);
}

TEST_F(SampleBankerFixture, the_same_bank_twice_requests_and_disposes_of_nothing)
{
	set_program_samples(_bank, 0, 1, "^/one.wav", 2, "^/two.wav");
	set_program_samples(_bank, 1, 3, "^/three.wav", 0, "");
	_banker.reports_new_bank(_bank);
	EXPECT_EQ(3u, _bkg._load_list.size());
	_banker.reports_new_bank(_bank);
	EXPECT_EQ(3u, _bkg._load_list.size());
	EXPECT_TRUE(_bkg._dispose_list.empty());

	// A changed bank: what left is disposed of, what came is requested.
	set_program_samples(_bank, 1, 4, "^/four.wav", 0, "");
	_banker.reports_new_bank(_bank);
	// The list still holds the three requests of the first bank. Only 4 is new: keys 1 and 2 are
	// in both banks and are not asked for again.
	EXPECT_EQ((std::vector<long> { 1, 2, 3, 4 }), loaded_keys());
	EXPECT_EQ((std::vector<long> { 3 }), _bkg._dispose_list);
}

TEST_F(SampleBankerFixture, programs_whose_chunks_do_not_parse_add_nothing)
{
	set_program_samples(_bank, 0, 1, "^/one.wav", 0, "");
	_bank[0].set_extra_byte(8, 'X');  // "PIID" carries another plug-in
	set_program_samples(_bank, 1, 2, "^/two.wav", 0, "");
	// The size is cut after the samples are written, so the chunk starts well and ends too early,
	// unlike program 2, which has no extra bytes at all.
	_bank[1].set_extra_byte_size(1000);  // cut inside "SPLS"
	_bank[2].set_extra_byte_size(0);
	set_program_samples(_bank, 3, 4, std::string(1024, 'n'), 0, "");  // a name without its end
	// The name field starts at byte 24 and is 1024 bytes long. This fills its last byte, so no
	// terminating zero is left inside the field.
	_bank[3].set_extra_byte(24 + 1023, 'n');
	_banker.reports_new_bank(_bank);
	EXPECT_TRUE(_banker.use_cur_list().empty());
	EXPECT_TRUE(_bkg._load_list.empty());
}

TEST_F(SampleBankerFixture, a_sample_the_bank_drops_stays_while_an_oscillator_plays_it)
{
	set_program_samples(_bank, 0, 9, "^/nine.wav", 0, "");
	_banker.reports_new_bank(_bank);
	// The oscillator becomes a second user of key 9 beside the bank, without a second load.
	_banker.set_sample(0, 9, "^/nine.wav");
	EXPECT_EQ(1u, _bkg._load_list.size());  // the bank's request serves it

	set_program_samples(_bank, 0, 0, "", 0, "");
	_banker.reports_new_bank(_bank);
	EXPECT_TRUE(_bkg._dispose_list.empty());
	// The bank let go of the key above, so the oscillator is its last user and this release is
	// what disposes of the sample.
	_banker.release_osc(0);
	EXPECT_EQ((std::vector<long> { 9 }), _bkg._dispose_list);
}

TEST_F(SampleBankerFixture, set_sample_with_the_key_played_keeps_it_and_sets_the_voices_again)
{
	_banker.set_sample(0, 5, "^/five.wav");
	dsp::SplLoadObjInfo info;
	info.set_info(5, "^/five.wav", 0);
	class NoTweak : public SplPathTweakerInterface
	{
		bool do_tweak_path(std::string&, int&) override { return false; }
	} tweaker;
	// Never loaded: the test needs only an object whose address the voices can be checked against.
	SampleLoadObj obj(info, tweaker);
	// Plays the part of the background loader. The tag is the one recorded with the request for
	// key 5, so the report answers that request.
	_dsp.report_sample_status(5, SplStatus_AVAILABLE, &obj, _bkg.tag_of(5));
	EXPECT_EQ(1, _voices._nbr_set[0]);

	_banker.set_sample(0, 5, "^/five.wav");
	// One set from the status report and one from the repeated set_sample. No removal comes
	// between them, so the voices are never left without the sample.
	EXPECT_EQ(2, _voices._nbr_set[0]);
	EXPECT_EQ(0, _voices._nbr_removed[0]);
	EXPECT_EQ(1u, _bkg._load_list.size());
	EXPECT_TRUE(_bkg._dispose_list.empty());

	// The other oscillator shares the request.
	_banker.set_sample(1, 5, "^/five.wav");
	EXPECT_EQ(1u, _bkg._load_list.size());
	EXPECT_TRUE(_voices.all_play(1, &obj));
}

TEST_F(SampleBankerFixture, both_oscillators_on_one_key_keep_it_until_the_last_lets_go)
{
	_banker.set_sample(0, 5, "^/five.wav");
	_banker.set_sample(1, 5, "^/five.wav");
	_banker.release_osc(0);
	EXPECT_TRUE(_bkg._dispose_list.empty());
	// The voices of oscillator 0 lose the sample at once, though the sample itself stays for
	// oscillator 1.
	EXPECT_EQ(1, _voices._nbr_removed[0]);
	_banker.release_osc(1);
	EXPECT_EQ((std::vector<long> { 5 }), _bkg._dispose_list);
	// With the last user gone the slot is given up too, and -1 says that no slot holds the key.
	EXPECT_EQ(-1, _dsp.find_slot(5));
}

TEST_F(SampleBankerFixture, a_new_key_releases_the_old_one_and_the_editor_hears_of_both)
{
	_banker.set_sample(0, 5, "^/five.wav");
	_banker.set_sample(0, 6, "^/six.wav");
	EXPECT_EQ((std::vector<long> { 5 }), _bkg._dispose_list);
	// The three reports are key 5 set, then the null report for its release, then key 6 set.
	ASSERT_EQ(3u, _gui._set_list.size());
	EXPECT_TRUE(_gui._set_list[1].null_flag);
	EXPECT_EQ(6, _gui._set_list[2].key);
	EXPECT_EQ(6, _banker.get_sample_id(0));
	EXPECT_STREQ("^/six.wav", _banker.get_sample_name(0));

	// Releasing an inactive oscillator still tells the editor.
	_banker.release_osc(1);
	EXPECT_TRUE(_gui._set_list.back().null_flag);
	EXPECT_EQ(1, _gui._set_list.back().osc);
	EXPECT_FALSE(_banker.is_osc_active(1));
	EXPECT_EQ(nullptr, _banker.get_sample_name(1));
}

TEST_F(SampleBankerFixture, entries_keep_their_own_request)
{
	set_program_samples(_bank, 0, 21, "^/mine.wav", 0, "");
	_banker.reports_new_bank(_bank);
	for (auto& rec : _bkg._rec_arr)
	{
		// Overwrites the records as their reuse for other requests would. An entry that pointed
		// into them would now show key 77.
		rec.set_info(77, "^/reused.wav", 1);
	}
	// The program's bytes may change once the bank is reported.
	set_program_samples(_bank, 0, 21, "^/changed.wav", 0, "");
	ASSERT_EQ(1u, _banker.use_cur_list().size());
	EXPECT_STREQ("^/mine.wav", _banker.use_cur_list()[0].get_name());
	EXPECT_EQ(21, _banker.use_cur_list()[0]._req.get_key());
	const dsp::SplLoadObjInfo& req = _banker.set_sample(1, 21, "^/mine.wav");
	EXPECT_STREQ("^/mine.wav", req.get_pathname());
	// Oscillator 1 asks, yet the request keeps channel 0, since the bank met the key first on
	// oscillator 0.
	EXPECT_EQ(0, req.get_chn_info());
}
