#pragma once

#include "synth/engine/SplStatus.h"

#include <cstdint>

class SampleLoadObj;
class SplProcBkgInterface;

// What the background part calls on the audio-side sample store. Audio thread,
// except the connection, which is made before audio runs.
class SplBkgProcInterface
{
public:
	virtual ~SplBkgProcInterface() = default;

	// obj is given only with SplStatus_AVAILABLE; it belongs to the loader.
	// tag is the one of the load request answered.
	void report_sample_status(long key, SplStatus status, SampleLoadObj* obj, uint64_t tag) { do_report_sample_status(key, status, obj, tag); }
	void connect_proc_to_bkg_interface(SplProcBkgInterface& bkg) { do_connect_proc_to_bkg_interface(bkg); }

private:
	virtual void do_report_sample_status(long key, SplStatus status, SampleLoadObj* obj, uint64_t tag) = 0;
	virtual void do_connect_proc_to_bkg_interface(SplProcBkgInterface& bkg) = 0;
};
