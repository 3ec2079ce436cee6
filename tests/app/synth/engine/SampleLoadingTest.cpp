/*
 * Runs the real sample path end to end: a request goes from the banker or the store to the
 * background part, a file is loaded, and the object comes back to the voices and the editor
 * recorder. The fixture wires both ends to one shared loader. Work advances only when a test calls
 * check_events on the store and process on the background part, which run_until does in turn. The
 * tests follow status, log warnings, folder lookup, the limit on pending requests and the reuse of
 * loaded samples.
 */
#include "synth/engine/JXVarnixBkg.h"
#include "synth/engine/SampleBanker.h"
#include "synth/engine/SampleFactory.h"
#include "synth/engine/SampleLoadObj.h"
#include "synth/engine/SplDsp.h"
#include "synth/engine/TotalSampleObject.h"

#include "app/synth/support/SampleFixture.h"
#include "support/LogCapture.h"
#include "support/TempEnv.h"

#include "dsp/SplLoadObjInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using plx_test::GuiRecorder;
using plx_test::TempDir;
using plx_test::VoicesRecorder;
using plx_test::to_port;
using plx_test::write_wav;

namespace
{

// One period is 100 frames. The channels differ in height and phase, so taking the wrong one
// shows: frame 0 is 0 on the left and 0.25 on the right.
float stereo_src(long i, int c)
{
	const double ph = 2.0 * 3.141592653589793 * double(i) / 100.0;
	return float(c == 0 ? 0.5 * std::sin(ph) : 0.25 * std::cos(ph));
}

// The whole sample side as the DSP root wires it: store, banker, background
// part and shared loader; the test plays both the audio thread (check_events)
// and the plug-in's timer (process).
class SampleLoadingFixture : public ::testing::Test
{
protected:
	SampleLoadingFixture()
	{
		_banker.set_dsp(_dsp);
		// Both sides must be given the same loader, and each must know the other, before the first
		// request; otherwise requests and answers would not meet.
		_dsp.set_spl_loader(_tso.use_spl_loader());
		_dsp.connect_proc_to_bkg_interface(_bkg);
		_bkg.set_spl_loader(_tso.use_spl_loader());
		_bkg.connect_bkg_to_proc_interface(_dsp);
	}

	// Blocks and timer passes until pred holds; false when it never does.
	template <class P>
	bool run_until(P pred, int max_rounds = 50)
	{
		for (int r = 0; r < max_rounds; ++r)
		{
			// Events are taken in before the condition is tested, so that it sees what the
			// previous timer pass delivered. When it already holds, no further pass is run.
			_dsp.check_events();
			if (pred())
			{
				return true;
			}
			_bkg.process();
		}
		return false;
	}

	// Null stands for two cases: the key has no slot, or its slot has no object yet.
	SampleLoadObj const* slot_obj(long key) const
	{
		const int index = _dsp.find_slot(key);
		return index < 0 ? nullptr : _dsp.use_slot(index)._obj_ptr;
	}

	bool all_voices_play(int osc, long key) const
	{
		SampleLoadObj const* obj = slot_obj(key);
		// The null test matters because voices without a sample also compare equal to a null
		// object, which would count as playing.
		return obj != nullptr && _voices.all_play(osc, obj);
	}

	TempDir _dir;
	VoicesRecorder _voices;
	SampleBanker _banker;
	GuiRecorder _gui;
	SplDsp _dsp { _voices, _banker, &_gui };
	JXVarnixBkg _bkg;
	// Built from the background part, so it is declared after it and is destroyed before it.
	TotalSampleObject _tso { _bkg };
};

}  // namespace

TEST_F(SampleLoadingFixture, a_generated_wav_reaches_every_voice)
{
	const std::string path = to_port(_dir.file("tone.wav"));
	ASSERT_TRUE(write_wav(_dir.file("tone.wav"), 2, 3000, stereo_src, 48000));
	// The key is made with channel 1, while the sample is set on oscillator 0. The voices are
	// expected to hold the left channel, so it is the oscillator that decides.
	const long key = _bkg.make_key(path.c_str(), 1);
	_dsp.set_sample(0, key, path.c_str());

	ASSERT_TRUE(run_until([&] { return all_voices_play(0, key); }));
	SampleLoadObj const& obj = *slot_obj(key);
	EXPECT_EQ(SplStatus_AVAILABLE, _dsp.use_slot(_dsp.find_slot(key))._status);
	EXPECT_FLOAT_EQ(48000.0f, obj.get_sample_freq());
	EXPECT_EQ(3000, obj.get_len());
	EXPECT_STREQ(path.c_str(), _dsp.sb_get_osc_sample_name(0));
	EXPECT_EQ((GuiRecorder::OscReport { 0, key, SplStatus_AVAILABLE }), _gui._osc_list.back());
	EXPECT_EQ(SplProcGuiInterface::GlobStatus_OK, _gui._glob_list.back());

	// Level 0 holds the channel of the oscillator (0) in 16 bits; the 8 levels halve.
	for (int v = 0; v < VoicesRecorder::NBR_VOICES; ++v)
	{
		SplSampleData const& data = _voices._data_arr[v][0];
		ASSERT_EQ(3000, data._len_arr[0]);
		EXPECT_EQ(1500, data._len_arr[1]);
		// Halving rounds up at each level: 3000, 1500, 750, 375, 188, 94, 47, 24. Rounding down
		// would end at 23.
		EXPECT_EQ(24, data._len_arr[7]);
		// A step of 37 shares no factor with the period of 100, so the frames checked spread over
		// the whole wave.
		for (long i = 0; i < 3000; i += 37)
		{
			// Full scale is 32768, so the left peak of 0.5 is 16384; the margin of 2 leaves room
			// for rounding on the way through the file.
			EXPECT_NEAR(stereo_src(i, 0) * 32768.0f, float(data._table_arr[0][i]), 2.0f) << i;
		}
	}

	// The other oscillator takes the same loaded sample at once.
	_dsp.set_sample(1, key, path.c_str());
	// No timer pass here: the sample is already loaded, so one look at the events is enough.
	_dsp.check_events();
	EXPECT_TRUE(all_voices_play(1, key));
}

TEST_F(SampleLoadingFixture, a_failed_sample_sets_the_status_and_a_rescan_retries_it)
{
	const std::string sys_path = _dir.file("late.wav");
	const std::string path = to_port(sys_path);
	const long key = _bkg.make_key(path.c_str(), 0);
	_banker.set_sample(1, key, path.c_str());

	// The file does not exist yet, so this first load has to fail, and the voices stay without a
	// sample.
	ASSERT_TRUE(run_until([&] { return _dsp.use_slot(_dsp.find_slot(key))._status == SplStatus_FAILED; }));
	EXPECT_EQ((GuiRecorder::OscReport { 1, key, SplStatus_FAILED }), _gui._osc_list.back());
	EXPECT_EQ(SplProcGuiInterface::GlobStatus_SOME_FAILED, _gui._glob_list.back());
	EXPECT_TRUE(_voices.all_play(1, nullptr));

	ASSERT_TRUE(write_wav(sys_path, 1, 500, stereo_src));
	// Only the rescan repeats the load; the oscillator is not set again and still gets the sample
	// once it arrives.
	_dsp.rescan_sample(key);
	ASSERT_TRUE(run_until([&] { return all_voices_play(1, key); }));
	EXPECT_EQ(SplProcGuiInterface::GlobStatus_OK, _gui._glob_list.back());
}

// A program whose sample cannot serve plays without it: the log names the
// file and why, once for each load that fails.
TEST_F(SampleLoadingFixture, each_refused_sample_writes_one_warning_naming_it_and_why)
{
	const std::string junk = _dir.file("junk.wav");
	{
		std::ofstream out(junk, std::ios::binary);
		out << std::string(4096, 'A');
	}
	const std::string quad = _dir.file("quad.wav");
	ASSERT_TRUE(write_wav(quad, 4, 10, stereo_src));
	struct Case
	{
		std::string sys_path;
		std::string why;
	};
	const Case cases[] = {
		{ junk, "libsndfile cannot read it" },
		{ quad, "it has neither one nor two channels" },
		{ _dir.file("absent.wav"), "it is found neither there nor in the sample folders" },
	};
	int osc = 0;
	for (auto const& c : cases)
	{
		const std::string path = to_port(c.sys_path);
		const long key = _bkg.make_key(path.c_str(), 0);
		// A new capture for each case, so the count of one warning covers this load alone.
		plx_test::LogCapture log;
		_banker.set_sample(osc, key, path.c_str());
		// The slot must be found before it is used, since find_slot returns a negative index when
		// there is none.
		ASSERT_TRUE(run_until([&] { return _dsp.find_slot(key) >= 0 && _dsp.use_slot(_dsp.find_slot(key))._status == SplStatus_FAILED; }))
			<< c.sys_path;
		std::vector<std::string> warnings;
		for (auto const& l : log.lines())
		{
			// Lines above level 3 are left out, so that other log output does not disturb the
			// count.
			if (l.level <= 3)
			{
				warnings.push_back(l.msg);
			}
		}
		ASSERT_EQ(1u, warnings.size()) << c.sys_path;
		EXPECT_EQ("SampleLoadObj::load_from_file the sample file " + path + " is refused: " + c.why + ".", warnings [0]);
		// The cases alternate between the oscillators, so while one sample fails the previous
		// failed one is still set on the other.
		osc = 1 - osc;
	}
}

TEST_F(SampleLoadingFixture, a_sample_not_at_its_path_is_found_in_the_lookup_folders)
{
	// Both folders exist but only the second holds the file, so the search has to go on after a
	// miss in the first.
	std::filesystem::create_directories(_dir.file("first"));
	std::filesystem::create_directories(_dir.file("second"));
	ASSERT_TRUE(write_wav(_dir.file("second/bell.wav"), 1, 800, stereo_src));
	_bkg.set_preset_path(0, to_port(_dir.file("first")).c_str());
	_bkg.add_search_path(to_port(_dir.file("second")).c_str());

	// The stored folder is not where the file lies; only the file name, bell.wav, leads to it.
	const std::string stored = to_port("/nowhere/bell.wav");
	const long key = _bkg.make_key(stored.c_str(), 0);
	_banker.set_sample(0, key, stored.c_str());
	ASSERT_TRUE(run_until([&] { return all_voices_play(0, key); }));
	// The object tells where it was found; the request keeps the stored path.
	const std::string found = to_port(_dir.file("second/bell.wav"));
	EXPECT_STREQ(found.c_str(), _dsp.sb_get_osc_sample_name(0));
	EXPECT_STREQ(stored.c_str(), _dsp.use_slot(_dsp.find_slot(key))._req.get_pathname());
}

TEST_F(SampleLoadingFixture, the_request_ring_limit_fails_the_overflow_until_a_rescan)
{
	// 64 distinct requests before the loader's first pass fill every record.
	for (int i = 0; i < JXVarnixBkg::NBR_REQUESTS; ++i)
	{
		ASSERT_NE(nullptr, _dsp.sb_load_sample(1000 + i, 0, "^/nothing.wav"));
	}
	const std::string sys_path = _dir.file("extra.wav");
	ASSERT_TRUE(write_wav(sys_path, 1, 300, stereo_src));
	const std::string path = to_port(sys_path);
	// Ten slots are made free so that the next request can only fail for want of a record, not of
	// a slot.
	for (int i = 0; i < 10; ++i)
	{
		_dsp.sb_release_sample(1000 + i);  // free slots, records still pending
	}
	_banker.set_sample(0, 77, path.c_str());
	// The failure is known at once, before any event or timer pass, and the editor has been told
	// as well.
	EXPECT_EQ(SplStatus_FAILED, _dsp.use_slot(_dsp.find_slot(77))._status);
	EXPECT_EQ((GuiRecorder::OscReport { 0, 77, SplStatus_FAILED }), _gui._osc_list.back());

	_bkg.process();  // the loader reads them: the records are free again
	_dsp.rescan_all_bad_samples();
	// More rounds than usual, because 54 of the earlier requests were not released and may be
	// dealt with as well.
	ASSERT_TRUE(run_until([&] { return all_voices_play(0, 77); }, 200));
}

TEST_F(SampleLoadingFixture, a_bank_loads_its_samples_once_and_the_same_bank_again_asks_nothing)
{
	ASSERT_TRUE(write_wav(_dir.file("a.wav"), 2, 400, stereo_src));
	ASSERT_TRUE(write_wav(_dir.file("b.wav"), 1, 400, stereo_src));
	mppi::BankManager bank(12);
	for (int p = 0; p < 12; ++p)
	{
		// Even programs name key 11 alone, odd ones keys 11 and 12, so twelve programs share two
		// samples.
		plx_test::set_program_samples(bank, p, 11, to_port(_dir.file("a.wav")), (p % 2) ? 12 : 0, (p % 2) ? to_port(_dir.file("b.wav")) : "");
	}
	_banker.reports_new_bank(bank);
	ASSERT_TRUE(run_until([&] { return slot_obj(11) != nullptr && slot_obj(12) != nullptr; }));
	basic::BkgLoadBidiPort& port = _tso.use_spl_loader().use_port(0);
	// Noted before the same bank is reported again: an unchanged index means that no request
	// record was taken, and the empty port below that no message was sent to the loader.
	const int next = _bkg.get_next_request_index();
	_banker.reports_new_bank(bank);
	EXPECT_EQ(next, _bkg.get_next_request_index());
	EXPECT_TRUE(port.use_cli_to_svr().is_empty());

	// A program change finds them loaded: no request, the voices at once.
	_banker.set_sample(0, 12, to_port(_dir.file("b.wav")).c_str());
	// Checked straight after set_sample, with no event or timer pass between, so the voices are
	// set within the call.
	EXPECT_TRUE(all_voices_play(0, 12));
	EXPECT_EQ(next, _bkg.get_next_request_index());
}

TEST(SampleFactoryCreate, only_sample_requests_make_objects)
{
	class NoTweak : public SplPathTweakerInterface
	{
		bool do_tweak_path(std::string&, int&) override { return false; }
	} tweaker;
	// Has a key like a sample request but is of another type, and the factory must answer it with
	// null.
	class OtherInfo : public basic::BkgLoadObjInfoInterface
	{
		long do_get_key() const override { return 1; }
	} other;
	SampleFactory factory(tweaker);
	EXPECT_EQ(nullptr, factory.create(other));
	dsp::SplLoadObjInfo info;
	info.set_info(5, "^/a.wav", 1);
	// The caller owns what the factory returns, hence the unique_ptr. The new object is still
	// MISSING: nothing is read before load is called.
	std::unique_ptr<basic::BkgLoadObjInterface> obj(factory.create(info));
	ASSERT_NE(nullptr, obj);
	EXPECT_EQ(5, obj->get_key());
	EXPECT_EQ(basic::BkgLoadObjInterface::State_MISSING, obj->get_state());
	EXPECT_EQ(obj.get(), obj->get_handle());
	// Nothing found anywhere: FAILED with the not-found code.
	obj->load();
	EXPECT_EQ(basic::BkgLoadObjInterface::State_FAILED, obj->get_state());
	// The downcast holds because the object was made from a sample request.
	EXPECT_EQ(SampleLoadObj::Err_NOT_FOUND, static_cast<SampleLoadObj&>(*obj).get_load_result());
}
