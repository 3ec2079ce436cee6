#include "synth/effects/VuRmsDetector.h"

void VuRmsDetector::analyse(const float* buf, int len)
{
	const float rms = _rms.analyse_block(buf, len);
	_val.store(_follower.process_block(rms, len), std::memory_order_relaxed);
}

void VuRmsDetector::set_analysis_time(float ms)
{
	_follower.set_attack_time(0);
	_follower.set_hold_time(0);
	_follower.set_release_time(ms / 1000);
}

void VuRmsDetector::set_sample_freq(float fs)
{
	_rms.set_sample_freq(fs);
	_follower.set_sample_freq(fs);
}

void VuRmsDetector::clear_buffers()
{
	_val.store(0, std::memory_order_relaxed);
	_rms.clear_buffers();
	_follower.clear_buffers();
}
