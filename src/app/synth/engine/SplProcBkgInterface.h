#pragma once

#include <cstdint>

namespace dsp
{
class SplLoadObjInfo;
}

class SplBkgProcInterface;

// What the audio-side sample store asks of the background part. load, dispose
// and check_events run on the audio thread: they only post to and drain the
// loader's lock-free port.
class SplProcBkgInterface
{
public:
	virtual ~SplProcBkgInterface() = default;

	// The request posted, or null when none could be posted (no free request
	// record, a full queue or a path too long): the caller treats it as failed.
	// Every answer to it carries tag, until a newer request of the key.
	dsp::SplLoadObjInfo const* load(long key, char const* path, int chn, uint64_t tag) { return do_load(key, path, chn, tag); }
	void dispose(long key) { do_dispose(key); }
	void check_events() { do_check_events(); }
	void connect_bkg_to_proc_interface(SplBkgProcInterface& proc) { do_connect_bkg_to_proc_interface(proc); }

private:
	virtual dsp::SplLoadObjInfo const* do_load(long key, char const* path, int chn, uint64_t tag) = 0;
	virtual void do_dispose(long key) = 0;
	virtual void do_check_events() = 0;
	virtual void do_connect_bkg_to_proc_interface(SplBkgProcInterface& proc) = 0;
};
