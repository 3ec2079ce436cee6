#pragma once

#include "synth/presets/Constants.h"
#include "synth/engine/DbPathSplChn.h"
#include "synth/engine/SplBkgInterface.h"
#include "synth/engine/SplStatus.h"

#include "basic/BkgLoadBidiPort.h"
#include "basic/BkgLoadMsg.h"
#include "dsp/SplLoadObjInfo.h"
#include "mppi/host/BkgContainer.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <string>

namespace dsp
{
class SplLoadMono;
}

class SplBkgProcInterface;

// The plug-in's background part: runs the pushed background parts and the
// sample loader from the plug-in's timer, turns the audio side's load and
// release requests into loader messages, hands the loader's replies back to
// the audio-side store, makes sample keys for the editor and finds samples
// that are not where their program says.
//
// Threads: do_load, do_dispose and do_check_events run on the audio thread and
// only touch the loader's lock-free port, the request records and the
// preload table's states; everything else runs on the host's main thread.
//
// Preloads: a program set outside the audio call has its samples loaded on
// the setting thread (preload, on the loader's second port), so that the
// audio side finds them loaded when it asks for them: its load request still
// goes to the loader as always, and the sample is handed over at once. The
// preload's own use of the sample ends once the audio side took it (or let
// two blocks pass without asking for it).
class JXVarnixBkg
:	public mppi::BkgContainer
,	public SplBkgInterface
{
public:
	static constexpr int NBR_REQUESTS = 64;
	static constexpr int LOADER_PORT = 0;
	static constexpr int PRELOAD_PORT = 1;
	static constexpr int NBR_PRELOADS = 8;
	// Loader passes one preload may take: a large file loads in many.
	static constexpr long MAX_PRELOAD_PASSES = 1L << 20;
	static constexpr char const* SAMPLE_PATH_KEY = "sample_path";

	JXVarnixBkg() = default;
	~JXVarnixBkg() override = default;

	JXVarnixBkg(JXVarnixBkg const&) = delete;
	JXVarnixBkg& operator=(JXVarnixBkg const&) = delete;

	void set_spl_loader(dsp::SplLoadMono& loader);
	// With the background work stopped.
	void restore();

	// The next request record, or null while it is still waiting for the
	// loader to read it: a record is reused only once the loader took it.
	dsp::SplLoadObjInfo* allocate_new_use_info();
	static SplStatus convert_state(basic::BkgLoadObjInterface::State state);
	void process_msg_ack_use(basic::BkgLoadMsgSvrUseAck const& msg);
	void process_msg_ack_state_obj(basic::BkgLoadMsgSvrStateObj const& msg);
	void process_msg_svr_ready(basic::BkgLoadMsgSvrReady const& msg);

	void read_user_defined_sample_dir();
	void store_user_defined_sample_dir(char const* path);
	void check_user_defined_sample_dir();
	bool tweak_path_on_list(std::string& path, std::list<std::string> const& list, char const* fname, int& attempt, int& counter);

	DbPathSplChn const& use_keys() const { return _keys; }
	std::list<std::string> const& use_preset_paths() const { return _preset_path_list; }
	std::string const& get_pref_path() const { return _pref_path; }
	int get_next_request_index() const;

	// Main thread, outside the audio call, with the background work not
	// running: loads the sample before returning. True when it is loaded
	// and waits for the audio side.
	bool preload(long key, char const* path, int chn);
	// Main thread: ends the preloads the audio side took or passed by.
	void end_used_preloads();

protected:
	void do_process() override;
	// No sample use waits for the loader, no preload for its end.
	bool do_is_idle() const override;
	void do_set_dsp(mppi::DspInterface& dsp) override;

private:
	dsp::SplLoadObjInfo const* do_load(long key, char const* path, int chn, uint64_t tag) override;
	void do_dispose(long key) override;
	void do_check_events() override;
	void do_connect_bkg_to_proc_interface(SplBkgProcInterface& proc) override;
	void do_add_search_path(char const* path) override;
	void do_set_preset_path(int index, char const* path) override;
	long do_make_key(char const* path, int chn) override;
	std::string do_get_lookup_sample_dir(Constants::PresetDirLookup kind) const override;
	void do_set_user_defined_sample_dir(char const* path) override;
	std::list<std::string> const& do_use_search_paths() const override { return _search_path_list; }
	void do_update_path(long key, char const* path, int chn) override;
	bool do_tweak_path(std::string& path, int& attempt) override;

	// Audio thread: taken preloads, waiting releases and the loader's replies.
	[[gnu::noinline]] void serve_events();
	void report(long key, SplStatus status, void* handle, uint64_t tag);
	void run_loader_pass();
	// Audio thread: a sample the load just asked for that a preload holds.
	void take_preload(long key, uint64_t tag);
	void report_taken_preloads();

	// A preload's state word: a generation count above the two low bits of
	// the state, so that a state the audio thread read is not confused with
	// a later preload's.
	enum PreloadState
	{
		PreloadState_FREE = 0,
		PreloadState_READY = 1,
		PreloadState_TAKEN = 2,
		PreloadState_MASK = 3
	};

	class Preload
	{
	public:
		std::atomic<uint64_t> _state { PreloadState_FREE };
		// Written before the state turns READY, read after; atomic words, as
		// the audio thread may read them while a later preload writes them
		// (its exchange of the state then fails).
		std::atomic<long> _key { 0 };
		std::atomic<void*> _handle { nullptr };
		// Main thread only.
		dsp::SplLoadObjInfo _req;
		uint64_t _check_cnt = 0;
		// When it was made ready or last asked for: the oldest gives way.
		uint64_t _order = 0;

		// Main thread: the audio side let two blocks pass (four checks)
		// since the preload was made ready.
		bool is_passed_by(uint64_t checks) const { return checks >= _check_cnt + 4; }
	};

	class Taken
	{
	public:
		long _key;
		void* _handle;
		uint64_t _tag;  // of the load that took it
	};
	// Audio thread: true once no release waits for room in the loader's ring.
	bool flush_releases();
	Preload* find_preload(long key);
	Preload* make_room_for_preload();
	// Main thread: ends a preload ready for or taken by the audio side; false
	// when there was none to end.
	bool end_preload(Preload& pre);

	SplBkgProcInterface* _store_ptr = nullptr;
	dsp::SplLoadMono* _loader_ptr = nullptr;
	DbPathSplChn _keys;
	dsp::SplLoadObjInfo _req_arr[NBR_REQUESTS];
	// Uses posted by the audio thread and uses the loader has read: records
	// between the two are still waiting.
	std::atomic<int64_t> _nbr_posted { 0 };
	std::atomic<int64_t> _nbr_taken { 0 };
	Preload _preload_arr[NBR_PRELOADS];
	// What a block's check reads, on one line: the loader's replies on the
	// audio side's port (no loader line read before the ring's), the counts
	// of taken preloads and waiting releases, and the count of checks.
	basic::BkgLoadBidiPort::Fifo* _reply_fifo_ptr = nullptr;
	int _nbr_taken_preloads = 0;
	int _nbr_release = 0;
	// Calls of do_check_events: how many blocks passed since a preload.
	std::atomic<uint64_t> _check_cnt { 0 };
	// Audio thread only: preloads taken by this block's loads.
	Taken _taken_arr[NBR_PRELOADS];
	// Audio thread: releases the loader's ring had no room for, oldest first.
	// They go before any later use, or the loader could drop a sample that
	// was asked for again.
	long _release_arr[NBR_REQUESTS] = {};
	// Main thread: the tag of the newest preload request.
	uint64_t _preload_tag = 0;
	uint64_t _preload_order = 0;
	std::list<std::string> _preset_path_list;
	std::list<std::string> _search_path_list;
	std::string _pref_path;
};
