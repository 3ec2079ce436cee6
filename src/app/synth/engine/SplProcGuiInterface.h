#pragma once

#include "synth/engine/SplStatus.h"

// The receiver of the sample store's statuses for the editor. The store calls
// it from the audio thread: an implementation only records what it is told,
// for the editor to read on its own thread.
class SplProcGuiInterface
{
public:
	enum GlobStatus : int32_t
	{
		GlobStatus_OK = 0,
		GlobStatus_SOME_FAILED = 1
	};

	virtual ~SplProcGuiInterface() = default;

	void report_global_sample_status(GlobStatus status) { do_report_global_sample_status(status); }
	void report_osc_sample_status(int osc, long key, SplStatus status) { do_report_osc_sample_status(osc, key, status); }
	// Key 0 and a null path: the oscillator plays no sample.
	void set_osc_sample(int osc, long key, char const* path) { do_set_osc_sample(osc, key, path); }

private:
	virtual void do_report_global_sample_status(GlobStatus status) = 0;
	virtual void do_report_osc_sample_status(int osc, long key, SplStatus status) = 0;
	virtual void do_set_osc_sample(int osc, long key, char const* path) = 0;
};
