#pragma once

#include "synth/engine/SplStatus.h"

// What the editor's sample news is shown on: each edition's preset browser
// pane. Oscillator indices outside the pane's range are ignored.
class SplDisplayInterface
{
public:
	virtual ~SplDisplayInterface() = default;

	void set_osc_status(SplStatus status, int osc) { do_set_osc_status(status, osc); }
	// path_0: portable, or null for none.
	void set_osc_sample_filename(const char* path_0, int osc) { do_set_osc_sample_filename(path_0, osc); }

private:
	virtual void do_set_osc_status(SplStatus status, int osc) = 0;
	virtual void do_set_osc_sample_filename(const char* path_0, int osc) = 0;
};
