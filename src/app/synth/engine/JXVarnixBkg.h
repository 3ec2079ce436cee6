#pragma once

#include "synth/engine/Constants.h"
#include "synth/engine/DbPathSplChn.h"
#include "synth/engine/SplBkgInterface.h"
#include "synth/engine/SplStatus.h"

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
// only touch the loader's lock-free port and the request records; everything
// else runs on the host's main thread.
class JXVarnixBkg
:	public mppi::BkgContainer
,	public SplBkgInterface
{
public:
	static constexpr int NBR_REQUESTS = 64;
	static constexpr int LOADER_PORT = 0;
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

	// In the system form; empty for a folder not set.
	std::string get_lookup_sample_dir(Constants::PresetDirLookup kind) const;
	void read_user_defined_sample_dir();
	// path in the system form.
	void set_user_defined_sample_dir(char const* path);
	void store_user_defined_sample_dir(char const* path);
	void check_user_defined_sample_dir();
	bool tweak_path_on_list(std::string& path, std::list<std::string> const& list, char const* fname, int& attempt, int& counter);

	DbPathSplChn const& use_keys() const { return _keys; }
	std::list<std::string> const& use_preset_paths() const { return _preset_path_list; }
	std::list<std::string> const& use_search_paths() const { return _search_path_list; }
	std::string const& get_pref_path() const { return _pref_path; }
	int get_next_request_index() const;

protected:
	void do_process() override;
	void do_set_dsp(mppi::DspInterface& dsp) override;

private:
	dsp::SplLoadObjInfo const* do_load(long key, char const* path, int chn) override;
	void do_dispose(long key) override;
	void do_check_events() override;
	void do_connect_bkg_to_proc_interface(SplBkgProcInterface& proc) override;
	void do_add_search_path(char const* path) override;
	void do_set_preset_path(int index, char const* path) override;
	long do_make_key(char const* path, int chn) override;
	void do_update_path(long key, char const* path, int chn) override;
	bool do_tweak_path(std::string& path, int& attempt) override;

	void report(long key, SplStatus status, void* handle);
	// Audio thread: true once no release waits for room in the loader's ring.
	bool flush_releases();

	SplBkgProcInterface* _store_ptr = nullptr;
	dsp::SplLoadMono* _loader_ptr = nullptr;
	DbPathSplChn _keys;
	dsp::SplLoadObjInfo _req_arr[NBR_REQUESTS];
	// Uses posted by the audio thread and uses the loader has read: records
	// between the two are still waiting.
	std::atomic<int64_t> _nbr_posted { 0 };
	std::atomic<int64_t> _nbr_taken { 0 };
	// Audio thread: releases the loader's ring had no room for, oldest first.
	// They go before any later use, or the loader could drop a sample that
	// was asked for again.
	long _release_arr[NBR_REQUESTS] = {};
	int _nbr_release = 0;
	std::list<std::string> _preset_path_list;
	std::list<std::string> _search_path_list;
	std::string _pref_path;
};
