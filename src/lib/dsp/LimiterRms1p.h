#pragma once

#include "dsp/RmsDetector.h"

namespace dsp
{

// Feed-forward limiter on the input's mean square: while it exceeds the
// threshold, each sample is scaled so the output RMS is the level. The
// detector's analysis time is the only time constant. The threshold is a mean
// square: to hold the RMS at L, set the level to L and the threshold to L^2
// (the gain is then continuous at the threshold). One square root and one
// division per limited sample, none below the threshold.
class LimiterRms1p
{
public:
	LimiterRms1p() = default;
	virtual ~LimiterRms1p() = default;

	void set_sample_freq(float fs) { _rms.set_sample_freq(fs); }
	void set_analysis_time(float t) { _rms.set_analysis_time(t); }
	void clear_buffers() { _rms.clear_buffers(); }
	bool check_denormal() const { return _rms.check_denormal(); }

	void set_level(float level) { _level = level; }
	float get_level() const { return _level; }
	void set_threshold(float thr) { _threshold = thr; }
	float get_threshold() const { return _threshold; }

	// dst may be src.
	void process_block(float dst[], const float src[], long nbr_spl);
	// The louder channel drives the detector; both get the same gain, keeping
	// the stereo image.
	void process_block_stereo(float dst_l[], float dst_r[], const float src_l[], const float src_r[], long nbr_spl);

private:
	RmsDetector _rms;
	float _level = 1;
	float _threshold = 1;
};

}  // namespace dsp
