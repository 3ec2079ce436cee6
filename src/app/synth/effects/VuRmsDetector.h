#pragma once

#include "dsp/EnvFollowerPeakBlock.h"
#include "dsp/RmsDetector.h"

#include <atomic>

// Level meter of the editor's displays: the RMS of each analysed block, held
// by a block peak follower; levels below QUIET_LVL read 0. Analysed on the
// audio thread; switched and read by the editor, so the switch and the value
// are lone atomics.
class VuRmsDetector
{
public:
	// Below anything a meter shows (-160 dB; the scales end near -47 dB) and
	// above the offsets against denormals that silent buses carry (5e-10).
	static constexpr float QUIET_LVL = 1e-8f;

	VuRmsDetector() = default;
	virtual ~VuRmsDetector() = default;

	// While off the value becomes 0. Inline: most meters are off, and each
	// is fed in every sub-block.
	void process(const float* buf, int len)
	{
		if (! is_active())
		{
			_val.store(0, std::memory_order_relaxed);
			_seen_flag = false;
			return;
		}
		analyse(buf, len);
	}
	// The same samples as in the last call again: a meter that analysed
	// them and stayed at rest would only find them quiet again.
	void process_again(const float* buf, int len)
	{
		if (! (_rest_flag && _seen_flag && is_active()))
		{
			process(buf, len);
		}
	}
	// Whether process_again would leave everything as it is, whatever the
	// switch: off, or at rest on the samples of the last call.
	bool would_rest_again() const { return ! is_active() || (_rest_flag && _seen_flag); }
	void activate_rms_detection(bool flag) { _active_flag.store(flag, std::memory_order_relaxed); }
	bool is_active() const { return _active_flag.load(std::memory_order_relaxed); }
	// Attack and hold 0, release ms / 1000 seconds.
	void set_analysis_time(float ms);
	void set_sample_freq(float fs);
	void clear_buffers();
	float get_val() const { return _val.load(std::memory_order_relaxed); }

	dsp::EnvFollowerPeakBlock& use_follower() { return _follower; }

private:
	void analyse(const float* buf, int len);

	// A meter at rest reads only these, together.
	std::atomic<bool> _active_flag { false };
	// At zero with a quiet input: a quiet block costs one scan. Audio thread only.
	bool _rest_flag = true;
	// The last call analysed its samples. Audio thread only.
	bool _seen_flag = false;
	std::atomic<float> _val { 0 };
	dsp::RmsDetector _rms;
	dsp::EnvFollowerPeakBlock _follower;
};
