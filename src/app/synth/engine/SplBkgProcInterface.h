#pragma once

#include "synth/engine/SplStatus.h"

class SampleLoadObj;
class SplProcBkgInterface;

// What the background part calls on the audio-side sample store. Audio thread,
// except the connection, which is made before audio runs.
class SplBkgProcInterface
{
public:
	virtual ~SplBkgProcInterface() = default;

	// obj is given only with SplStatus_AVAILABLE; it belongs to the loader.
	void report_sample_status(long key, SplStatus status, SampleLoadObj* obj) { do_report_sample_status(key, status, obj); }
	void connect_proc_to_bkg_interface(SplProcBkgInterface& bkg) { do_connect_proc_to_bkg_interface(bkg); }

private:
	virtual void do_report_sample_status(long key, SplStatus status, SampleLoadObj* obj) = 0;
	virtual void do_connect_proc_to_bkg_interface(SplProcBkgInterface& bkg) = 0;
};
