#include "synth/engine/JXVarnixBkg.h"
#include "synth/engine/SampleBanker.h"
#include "synth/engine/SplDsp.h"
#include "synth/engine/TotalSampleObject.h"

#include "app/synth/support/SampleFixture.h"
#include "app/synth/support/SynthRegistryStub.h"
#include "support/TempEnv.h"

#include "basic/BkgLoadMsg.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "sys/FileOp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

using plx_test::BkgRecorder;

namespace
{

// The store's face, as a log of status reports.
class StoreRecorder : public SplBkgProcInterface
{
public:
	struct Report
	{
		long key;
		SplStatus status;
		SampleLoadObj* obj;
		bool operator==(Report const&) const = default;
	};
	std::vector<Report> _list;
	std::vector<uint64_t> _tag_list;  // one per report

private:
	void do_report_sample_status(long key, SplStatus status, SampleLoadObj* obj, uint64_t tag) override
	{
		_list.push_back({ key, status, obj });
		_tag_list.push_back(tag);
	}
	void do_connect_proc_to_bkg_interface(SplProcBkgInterface&) override {}
};

class PrefRegistry : public plx_test::PlainRegistryStub
{
public:
	std::string get_pref_path() const override { return "Brantel/SampleTest"; }
};

class JXVarnixBkgFixture : public ::testing::Test
{
protected:
	JXVarnixBkgFixture()
	{
		_bkg.set_spl_loader(_tso.use_spl_loader());
		_bkg.connect_bkg_to_proc_interface(_store);
	}

	basic::BkgLoadBidiPort& port() { return _tso.use_spl_loader().use_port(0); }

	JXVarnixBkg _bkg;
	TotalSampleObject _tso { _bkg };
	StoreRecorder _store;
};

}  // namespace

TEST_F(JXVarnixBkgFixture, preset_paths_grow_to_the_index_set)
{
	_bkg.set_preset_path(5, "^/p");
	ASSERT_EQ(6u, _bkg.use_preset_paths().size());
	EXPECT_EQ("", _bkg.use_preset_paths().front());
	EXPECT_EQ("/p", _bkg.get_lookup_sample_dir(Constants::PresetDirLookup(5)));
	EXPECT_EQ("", _bkg.get_lookup_sample_dir(Constants::PresetDirLookup(6)));
	EXPECT_EQ("", _bkg.get_lookup_sample_dir(Constants::PresetDirLookup(-1)));
	_bkg.set_preset_path(-1, "^/q");
	EXPECT_EQ(6u, _bkg.use_preset_paths().size());
}

TEST_F(JXVarnixBkgFixture, path_candidates_per_attempt)
{
	struct Case
	{
		std::vector<std::string> presets;
		std::vector<std::string> searches;
		std::vector<std::string> want;  // per attempt, then false
	};
	const Case cases[] = {
		{ { "^/P", "", "^/U" }, { "^/S" }, { "^/P^/f.wav", "^/U^/f.wav", "^/S^/f.wav" } },
		{ {}, { "^/S1", "^/S2" }, { "^/S1^/f.wav", "^/S2^/f.wav" } },
		{ { "", "^/B" }, { "^/S", "^/S" }, { "^/B^/f.wav", "^/S^/f.wav", "^/S^/f.wav" } },
		{ {}, {}, {} },
	};
	for (Case const& c : cases)
	{
		JXVarnixBkg bkg;
		for (size_t i = 0; i < c.presets.size(); ++i)
		{
			bkg.set_preset_path(int(i), c.presets[i].c_str());
		}
		for (auto const& s : c.searches)
		{
			bkg.add_search_path(s.c_str());
		}
		SplPathTweakerInterface& tweaker = bkg;
		int attempt = 0;
		for ( ; attempt < int(c.want.size()); ++attempt)
		{
			std::string path = "^/old^/place^/f.wav";
			ASSERT_TRUE(tweaker.tweak_path(path, attempt)) << attempt;
			EXPECT_EQ(c.want[size_t(attempt)], path);
		}
		std::string path = "^/old^/f.wav";
		EXPECT_FALSE(tweaker.tweak_path(path, attempt));
		EXPECT_EQ("^/old^/f.wav", path);
	}

	// No file name: the folder alone.
	JXVarnixBkg bkg;
	bkg.add_search_path("^/S");
	std::string path = "";
	int attempt = 0;
	EXPECT_TRUE(bkg.tweak_path(path, attempt));
	EXPECT_EQ("^/S", path);
}

TEST_F(JXVarnixBkgFixture, loader_replies_become_status_reports)
{
	basic::BkgLoadBidiPort::Fifo& replies = port().use_svr_to_cli();
	int dummy = 0;
	void* handle = &dummy;
	replies.push(basic::BkgLoadMsg::make_svr_use_ack(1, basic::BkgLoadObjInterface::State_AVAILABLE, handle));
	replies.push(basic::BkgLoadMsg::make_svr_use_ack(2, basic::BkgLoadObjInterface::State_MISSING, nullptr));
	replies.push(basic::BkgLoadMsg::make_svr_use_ack(3, basic::BkgLoadObjInterface::State(7), nullptr));
	replies.push(basic::BkgLoadMsg::make_svr_state_obj(4, basic::BkgLoadObjInterface::State_AVAILABLE));
	replies.push(basic::BkgLoadMsg::make_svr_state_obj(5, basic::BkgLoadObjInterface::State_FAILED));
	basic::BkgLoadMsg odd;
	odd._type = 8;
	replies.push(odd);
	replies.push(basic::BkgLoadMsg::make_svr_ready(6, handle));

	SplProcBkgInterface& face = _bkg;
	face.check_events();
	auto* obj = static_cast<SampleLoadObj*>(handle);
	const std::vector<StoreRecorder::Report> want {
		{ 1, SplStatus_AVAILABLE, obj }, { 2, SplStatus_MISSING, nullptr }, { 3, SplStatus_INVALID, nullptr },
		{ 5, SplStatus_FAILED, nullptr }, { 6, SplStatus_AVAILABLE, obj } };
	EXPECT_EQ(want, _store._list);
	EXPECT_TRUE(replies.is_empty());
}

TEST_F(JXVarnixBkgFixture, a_request_record_is_reused_only_once_the_loader_read_it)
{
	basic::BkgLoadBidiPort::Fifo& requests = port().use_cli_to_svr();
	dsp::SplLoadObjInfo const* first = nullptr;
	for (int i = 0; i < JXVarnixBkg::NBR_REQUESTS; ++i)
	{
		dsp::SplLoadObjInfo const* rec = _bkg.load(100 + i, "^/none.wav", 0, 1);
		ASSERT_NE(nullptr, rec);
		if (i == 0)
		{
			first = rec;
		}
	}
	EXPECT_EQ(nullptr, _bkg.load(200, "^/none.wav", 0, 1));
	EXPECT_EQ(64, requests.get_nbr_elt());
	EXPECT_EQ(100, first->get_key());

	_bkg.process();
	EXPECT_TRUE(requests.is_empty());
	dsp::SplLoadObjInfo const* again = _bkg.load(200, "^/none.wav", 1, 1);
	EXPECT_EQ(first, again);
	EXPECT_EQ(200, again->get_key());
	EXPECT_EQ(1, _bkg.get_next_request_index());
}

TEST_F(JXVarnixBkgFixture, a_path_too_long_or_a_full_queue_posts_nothing)
{
	const std::string long_path(1024, 'x');
	EXPECT_EQ(nullptr, _bkg.load(1, long_path.c_str(), 0, 1));
	EXPECT_TRUE(port().use_cli_to_svr().is_empty());
	EXPECT_EQ(0, _bkg.get_next_request_index());

	for (int i = 0; i < 127; ++i)
	{
		_bkg.dispose(i);
	}
	EXPECT_EQ(nullptr, _bkg.load(2, "^/a.wav", 0, 1));
	EXPECT_EQ(0, _bkg.get_next_request_index());
}

// A release the full ring refused goes in at the next block, before any later
// use: the loader never drops a sample that was asked for again.
TEST_F(JXVarnixBkgFixture, a_release_that_finds_the_ring_full_is_sent_before_the_next_use)
{
	basic::BkgLoadBidiPort::Fifo& requests = port().use_cli_to_svr();
	for (int i = 0; i < 127; ++i)
	{
		_bkg.dispose(i);
	}
	_bkg.dispose(500);
	_bkg.dispose(501);
	EXPECT_EQ(nullptr, _bkg.load(500, "^/a.wav", 0, 1));
	basic::BkgLoadMsg msg;
	while (requests.pop(msg))
	{
		EXPECT_NE(500, msg._content._cli_release._key);
	}
	static_cast<SplProcBkgInterface&>(_bkg).check_events();
	ASSERT_NE(nullptr, _bkg.load(500, "^/a.wav", 0, 1));
	struct Want
	{
		basic::BkgLoadMsg::Type type;
		long key;
	};
	for (Want const& w : { Want { basic::BkgLoadMsg::Type_CLI_RELEASE, 500 }, Want { basic::BkgLoadMsg::Type_CLI_RELEASE, 501 },
	                       Want { basic::BkgLoadMsg::Type_CLI_USE, 500 } })
	{
		ASSERT_TRUE(requests.pop(msg));
		EXPECT_EQ(w.type, msg._type);
		const long key = (msg._type == basic::BkgLoadMsg::Type_CLI_USE) ? msg._content._cli_use._info_ptr->get_key()
		                                                                 : msg._content._cli_release._key;
		EXPECT_EQ(w.key, key);
	}
	EXPECT_FALSE(requests.pop(msg));
}

TEST_F(JXVarnixBkgFixture, keys_come_from_the_database_and_restore_empties_it)
{
	SplGuiBkgInterface& gui_face = _bkg;
	const long k = gui_face.make_key("abc", 0);
	EXPECT_EQ(0x7E0EB53DL, k);
	gui_face.update_path(k, "^/new^/abc", 0);
	EXPECT_EQ(k, gui_face.make_key("^/new^/abc", 0));
	_bkg.add_search_path("^/S");
	_bkg.set_preset_path(1, "^/P");

	_bkg.restore();
	EXPECT_TRUE(_bkg.use_keys().use_map().empty());
	EXPECT_TRUE(_bkg.use_preset_paths().empty());
	EXPECT_TRUE(_bkg.use_search_paths().empty());
	EXPECT_EQ(0x7E0EB53DL, _bkg.make_key("abc", 0));
	// Unconnected: requests are refused, replies are not read.
	EXPECT_EQ(nullptr, _bkg.load(1, "^/a.wav", 0, 1));
}

TEST(JXVarnixBkgUserDir, the_user_sample_folder_persists_under_the_preference_path)
{
	PrefRegistry dsp;
	{
		JXVarnixBkg bkg;
		bkg.set_dsp(dsp);
		EXPECT_EQ("Brantel/SampleTest", bkg.get_pref_path());
		EXPECT_EQ(&dsp, dynamic_cast<PrefRegistry*>(bkg.get_dsp()));
		bkg.set_user_defined_sample_dir("/home/user/my^samples");
		EXPECT_EQ("/home/user/my^samples", bkg.get_lookup_sample_dir(Constants::PresetDirLookup_USER));
		EXPECT_EQ("^/home^/user^/my^^samples", bkg.use_preset_paths().back());
	}

	// Read when both the store and the loader are connected, not before.
	JXVarnixBkg bkg;
	TotalSampleObject tso(bkg);
	StoreRecorder store;
	bkg.set_dsp(dsp);
	bkg.connect_bkg_to_proc_interface(store);
	EXPECT_EQ("", bkg.get_lookup_sample_dir(Constants::PresetDirLookup_USER));
	bkg.set_spl_loader(tso.use_spl_loader());
	EXPECT_EQ("/home/user/my^samples", bkg.get_lookup_sample_dir(Constants::PresetDirLookup_USER));
}

TEST(JXVarnixBkgUserDir, a_dsp_part_that_is_no_registry_is_refused)
{
	plx_test::DspStub dsp;
	JXVarnixBkg bkg;
	EXPECT_THROW(bkg.set_dsp(dsp), std::bad_cast);
}

TEST(JXVarnixBkgParts, pushed_parts_run_before_the_loader_and_outlive_the_container)
{
	class CountingPart : public mppi::BkgContainer
	{
	public:
		int _nbr = 0;

	protected:
		void do_process() override { ++_nbr; }
	};
	CountingPart part;
	{
		JXVarnixBkg bkg;
		TotalSampleObject shared(bkg);
		bkg.set_spl_loader(shared.use_spl_loader());
		bkg.push(part);
		bkg.process();
		bkg.process();
		EXPECT_EQ(2, part._nbr);
	}
	// Destroyed with the container: the part is still whole.
	part.process();
	EXPECT_EQ(3, part._nbr);
}

TEST(JXVarnixBkgParts, every_face_reaches_the_same_implementation)
{
	JXVarnixBkg bkg;
	SplGuiBkgInterface& gui_face = bkg;
	SplProcBkgInterface& proc_face = bkg;
	SplPathTweakerInterface& tweak_face = bkg;
	mppi::BkgInterface& bkg_face = bkg;
	gui_face.add_search_path("^/S");
	std::string path = "^/x^/f.wav";
	int attempt = 0;
	EXPECT_TRUE(tweak_face.tweak_path(path, attempt));
	EXPECT_EQ("^/S^/f.wav", path);
	EXPECT_EQ(bkg.make_key("abc", 1), gui_face.make_key("abc", 1));
	EXPECT_EQ(nullptr, proc_face.load(1, "^/a.wav", 0, 1));  // no loader yet
	bkg_face.process();

	plx_test::VoicesRecorder voices;
	SampleBanker banker;
	SplDsp dsp(voices, banker);
	banker.set_dsp(dsp);
	plx_test::BkgRecorder rec;
	SplBkgProcInterface& store_face = dsp;
	SplGuiProcInterface& editor_face = dsp;
	store_face.connect_proc_to_bkg_interface(rec);
	editor_face.set_sample(0, 9, "^/n.wav");
	dsp.check_events();
	ASSERT_EQ(1u, rec._load_list.size());
	// Once at the start, once more after the sample requests, which hands
	// over what a preload brought in.
	EXPECT_EQ(2, rec._nbr_check);
}

// A program set outside the audio call: its sample is loaded before preload
// returns, and the audio side's own request is answered in the same check,
// before any loader pass; the preload's use of the sample ends once taken.
TEST_F(JXVarnixBkgFixture, a_preloaded_sample_is_handed_to_the_audio_side_at_its_first_request)
{
	plx_test::TempDir dir;
	const std::string path = dir.file("tone.wav");
	ASSERT_TRUE(plx_test::write_wav(path, 1, 4410, [] (long i, int) { return float((i % 100) - 50) / 100.0f; }));
	const std::string port_path = plx_test::to_port(path);
	const long key = 4711;
	ASSERT_TRUE(_bkg.preload(key, port_path.c_str(), 0));
	// Asked again, it is already there.
	EXPECT_TRUE(_bkg.preload(key, port_path.c_str(), 0));
	EXPECT_FALSE(_bkg.preload(4712, "^/no^/such.wav", 0));

	SplProcBkgInterface& face = _bkg;
	ASSERT_NE(nullptr, face.load(key, port_path.c_str(), 0, 1));
	face.check_events();
	ASSERT_EQ(1u, _store._list.size());
	EXPECT_EQ(key, _store._list[0].key);
	EXPECT_EQ(SplStatus_AVAILABLE, _store._list[0].status);
	ASSERT_NE(nullptr, _store._list[0].obj);

	// The loader's own answer names the same object; the preload's use ends
	// and the audio side's keeps the sample.
	_bkg.process();
	face.check_events();
	for (StoreRecorder::Report const& r : _store._list)
	{
		EXPECT_EQ(_store._list[0].obj, r.obj);
	}
	// Both answer the audio side's request, and say so.
	for (uint64_t tag : _store._tag_list)
	{
		EXPECT_EQ(1u, tag);
	}
}

// A preload the audio side never asks for ends after two of its blocks.
TEST_F(JXVarnixBkgFixture, a_preload_the_audio_side_passes_by_ends)
{
	plx_test::TempDir dir;
	const std::string path = dir.file("tone.wav");
	ASSERT_TRUE(plx_test::write_wav(path, 1, 441, [] (long, int) { return 0.25f; }));
	ASSERT_TRUE(_bkg.preload(99, plx_test::to_port(path).c_str(), 0));
	SplProcBkgInterface& face = _bkg;
	for (int block = 0; block < 4; ++block)
	{
		face.check_events();
	}
	_bkg.process();
	EXPECT_TRUE(_store._list.empty());
	// Asked for now, the sample is loaded afresh: no object is kept for it.
	ASSERT_NE(nullptr, face.load(99, plx_test::to_port(path).c_str(), 0, 1));
	face.check_events();
	EXPECT_TRUE(_store._list.empty());
	_bkg.process();
	face.check_events();
	ASSERT_FALSE(_store._list.empty());
	EXPECT_NE(SplStatus_AVAILABLE, _store._list.front().status);
}

namespace
{

// The main thread preloads and ends preloads while the audio thread asks for
// the same samples and takes them: every sample the audio side is handed is
// the one its key names, whichever thread got there first.
// With more samples than preloads, the oldest ones are ended while the
// audio side may be taking them.
void race_preloads_and_audio_requests(JXVarnixBkg& bkg, StoreRecorder& store, int nbr_keys)
{
	plx_test::TempDir dir;
	std::vector<std::string> path_list;
	for (int k = 0; k < nbr_keys; ++k)
	{
		const std::string path = dir.file("t" + std::to_string(k) + ".wav");
		ASSERT_TRUE(plx_test::write_wav(path, 1, 441, [k] (long, int) { return 0.1f * float(k + 1); }));
		path_list.push_back(plx_test::to_port(path));
	}
	std::atomic<bool> stop_flag { false };
	SplProcBkgInterface& face = bkg;
	std::thread audio([&] {
		for (int round = 0; ! stop_flag.load(); ++round)
		{
			const int k = round % nbr_keys;
			face.load(1000 + k, path_list[size_t(k)].c_str(), 0, 1);
			face.check_events();
			face.dispose(1000 + k);
			std::this_thread::yield();
		}
	});
	for (int round = 0; round < 200; ++round)
	{
		const int k = round % nbr_keys;
		bkg.preload(1000 + k, path_list[size_t(k)].c_str(), 0);
		bkg.process();
	}
	stop_flag.store(true);
	audio.join();
	bkg.process();
	face.check_events();
	for (StoreRecorder::Report const& r : store._list)
	{
		EXPECT_GE(r.key, 1000);
		EXPECT_LT(r.key, 1000 + nbr_keys);
	}
}

}  // namespace

TEST_F(JXVarnixBkgFixture, preloads_and_audio_requests_race_safely)
{
	for (int nbr_keys : { 3, JXVarnixBkg::NBR_PRELOADS + 4 })
	{
		SCOPED_TRACE(nbr_keys);
		race_preloads_and_audio_requests(_bkg, _store, nbr_keys);
	}
}

// A host that walks through its programs before the first block (to read
// their names, or opening a song) preloads more samples than there are
// preloads: the program it stops at must still play from its first block.
// The oldest preload gives way, unless it was asked for again since.
TEST_F(JXVarnixBkgFixture, more_preloads_than_slots_before_a_block_keep_the_newest_and_those_asked_again)
{
	plx_test::TempDir dir;
	constexpr int NBR_KEYS = JXVarnixBkg::NBR_PRELOADS + 3;
	std::vector<std::string> path_list;
	for (int k = 0; k < NBR_KEYS; ++k)
	{
		const std::string path = dir.file("p" + std::to_string(k) + ".wav");
		ASSERT_TRUE(plx_test::write_wav(path, 1, 441, [k] (long, int) { return 0.05f * float(k + 1); }));
		path_list.push_back(plx_test::to_port(path));
	}
	const long first_key = 2000;
	for (int k = 0; k < NBR_KEYS; ++k)
	{
		EXPECT_TRUE(_bkg.preload(2000 + k, path_list[size_t(k)].c_str(), 0)) << "key " << k;
		// The first program's sample is asked for again, as a host that
		// comes back to it.
		EXPECT_TRUE(_bkg.preload(first_key, path_list[0].c_str(), 0)) << "key " << k;
	}

	SplProcBkgInterface& face = _bkg;
	const std::vector<long> asked_list { first_key, 2000 + NBR_KEYS - 2, 2000 + NBR_KEYS - 1 };
	uint64_t tag = 1;
	for (long key : asked_list)
	{
		ASSERT_NE(nullptr, face.load(key, path_list[size_t(key - 2000)].c_str(), 0, tag));
		++tag;
	}
	face.check_events();
	ASSERT_EQ(asked_list.size(), _store._list.size());
	for (size_t i = 0; i < asked_list.size(); ++i)
	{
		EXPECT_EQ(asked_list[i], _store._list[i].key);
		EXPECT_EQ(SplStatus_AVAILABLE, _store._list[i].status);
		EXPECT_NE(nullptr, _store._list[i].obj);
	}
}
