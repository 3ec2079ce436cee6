#pragma once

#include "synth/engine/SplDspInterface.h"
#include "synth/engine/SplGuiOutbox.h"
#include "synth/engine/SplStatus.h"

#include "basic/LockFreeBuffer.h"
#include "basic/LockFreeRingFifo.h"
#include "dsp/SplLoadObjInfo.h"

#include <atomic>
#include <cstdint>

namespace dsp
{
class SplLoadMono;
}

class SampleBanker;
class SampleLoadObj;
class SplProcBkgInterface;
class SplVoiceDestInterface;

// The audio side's record of the samples in use: 64 slots of requested samples
// by key, with status and loaded object, and the key each oscillator plays.
// Loaded samples go to the voices from here; the editor hears each
// oscillator's status and whether any sample failed.
//
// Threads: everything runs on the audio thread except do_set_sample,
// do_rescan_sample, do_rescan_all_bad_samples, get_asked_sample and
// get_served_sample (editor or main thread), which only write into a double
// buffer per oscillator, a lock-free ring and an atomic flag, then raise the
// request flag; check_events drains them at the start of the next block, or
// they read what check_events published. Nothing here allocates after
// construction.
class SplDsp : public SplDspInterface
{
public:
	static constexpr int NBR_SLOTS = 64;
	static constexpr int NBR_OSC = 2;
	static constexpr long RING_SIZE = 64;  // 63 requests between two blocks

	// A set-sample request of the editor.
	class LoadRequest
	{
	public:
		int32_t _osc = 0;
		long _key = 0;
		// Empty: release the oscillator's sample.
		char _path[dsp::SplLoadObjInfo::MAX_PATH_LEN] = {};
	};

	// Slots keep their own copy of the request: the background part's request
	// records are reused once the loader has read them.
	class Slot
	{
	public:
		bool _in_use_flag = false;
		dsp::SplLoadObjInfo _req;
		SplStatus _status = SplStatus_INVALID;
		SampleLoadObj* _obj_ptr = nullptr;  // owned by the loader
		// Of the slot's newest posted request, 0 before any: only answers
		// to it count. An earlier one's may name an object the loader has
		// destroyed since, or a state the slot has left.
		uint64_t _tag = 0;
	};

	// What an oscillator plays, as check_events last published it.
	class ServedSample
	{
	public:
		bool _active_flag = false;
		long _key = 0;
		// Where the sample was found; empty when its slot is gone.
		char _path[dsp::SplLoadObjInfo::MAX_PATH_LEN] = {};
	};

	class OscRecord
	{
	public:
		long _key = 0;
		bool _assigned_flag = false;
		// Last status reported for it, for the global status of samples that
		// could not take a slot.
		SplStatus _status = SplStatus_INVALID;
	};

	// The reports go to the store's own outbox, or to the receiver given,
	// which must outlive the store.
	SplDsp(SplVoiceDestInterface& voices, SampleBanker& banker, SplProcGuiInterface* report_ptr = nullptr);
	~SplDsp() override = default;

	SplDsp(SplDsp const&) = delete;
	SplDsp& operator=(SplDsp const&) = delete;

	void set_spl_loader(dsp::SplLoadMono& loader) { _loader_ptr = &loader; }
	// Audio thread, start of each block; needs the background part connected.
	void check_events();
	// With the background work stopped.
	void restore();
	void clear_sample_array();
	void clear_osc_array();

	// The banker's operations. sb_load_sample returns the request the
	// background part posted, or null when the sample could not be requested:
	// it is then reported FAILED (a rescan retries it when it holds a slot).
	dsp::SplLoadObjInfo const* sb_load_sample(long key, int chn, char const* path);
	void sb_set_osc(int osc, long key);
	void sb_release_osc(int osc);
	void sb_release_sample(long key);
	char const* sb_get_osc_sample_name(int osc) const;
	// Tells the editor what the oscillator plays; key 0 and a null path: no
	// sample.
	void sb_report_osc_sample(int osc, long key, char const* path) { _report.set_osc_sample(osc, key, path); }
	bool sb_has_slot(long key) const { return find_slot(key) >= 0; }
	// Where the editor polls the reports, when they are not given elsewhere.
	SplGuiOutbox& use_gui_outbox() { return _outbox; }

	// Takes a free slot for the request unless its key has one; false when no
	// slot is free.
	bool allocate_if_missing(dsp::SplLoadObjInfo const& request, SplStatus status);
	void store_sample_status(long key, SplStatus status, SampleLoadObj* obj);
	void report_sample_status_to_osc(long key, SplStatus status, SampleLoadObj* obj);
	void report_global_sample_status_to_gui() const;
	void dsp_rescan_sample(long key);
	void dsp_rescan_all_bad_samples();

	// Editor side: the request last accepted for the oscillator (an empty
	// path released it), or null before any. Unlike the banker's records it
	// is current before the audio thread has served the request.
	LoadRequest const* get_asked_sample(int osc) const { return _asked_flag_arr[osc] ? &_asked_arr[osc] : nullptr; }
	// Editor side: what the oscillator played at the start of the last
	// block. The audio thread's own records are never read from there.
	ServedSample const& get_served_sample(int osc);

	// Read-only views for the owner's diagnostics and tests.
	Slot const& use_slot(int index) const { return _slot_arr[index]; }
	OscRecord const& use_osc(int osc) const { return _osc_arr[osc]; }
	// Index of the slot in use for the key, or -1.
	int find_slot(long key) const;

private:
	void do_report_sample_status(long key, SplStatus status, SampleLoadObj* obj, uint64_t tag) override;
	void do_connect_proc_to_bkg_interface(SplProcBkgInterface& bkg) override { _bkg_ptr = &bkg; }
	void do_rescan_sample(long key) override;
	void do_rescan_all_bad_samples() override;
	void do_set_sample(int osc, long key, char const* path) override;

	// Posts with a fresh tag, given back in tag.
	dsp::SplLoadObjInfo const* post_load(long key, char const* path, int chn, uint64_t& tag);
	void post_slot_load(Slot& slot);
	void serve_requests();
	bool serve_set_sample_requests();
	void publish_served_samples();
	char const* find_osc_sample_name(int osc) const;

	SplVoiceDestInterface& _voices;
	SampleBanker& _banker;
	dsp::SplLoadMono* _loader_ptr = nullptr;
	SplProcBkgInterface* _bkg_ptr = nullptr;
	// Raised after any request of another thread is queued. With the two
	// words around it, all that a block without requests reads here.
	std::atomic<bool> _request_flag { false };
	bool _served_dirty_flag = true;  // audio thread
	SplProcGuiInterface& _report;
	Slot _slot_arr[NBR_SLOTS];
	uint64_t _last_tag = 0;  // audio thread
	OscRecord _osc_arr[NBR_OSC];
	basic::LockFreeRingFifo<long> _rescan_fifo { RING_SIZE };
	// Only an oscillator's newest request counts: a newer one replaces a
	// request not yet served, and none is ever refused.
	basic::LockFreeBuffer<LoadRequest> _set_sample_buf_arr[NBR_OSC];
	std::atomic<bool> _rescan_all_flag { false };
	LoadRequest _req_tmp;  // the set-sample request being served
	// Audio thread to editor side.
	basic::LockFreeBuffer<ServedSample> _served_buf_arr[NBR_OSC];
	ServedSample _served_pub;  // audio thread: the record being published
	// Editor side only.
	LoadRequest _asked_arr[NBR_OSC];
	bool _asked_flag_arr[NBR_OSC] = {};
	ServedSample _served_arr[NBR_OSC];
	// Last: its records are large and the blocks never read them.
	SplGuiOutbox _outbox;
};
