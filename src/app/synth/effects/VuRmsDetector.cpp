#include "synth/effects/VuRmsDetector.h"

#include "dsp/LevelScan.h"

// A meter whose level fell below the quiet level on a quiet block comes to
// rest at zero; it stays there, without analysing, until a block brings a
// sample at that level or more.
void VuRmsDetector::analyse(const float* buf, int len)
{
	_seen_flag = true;
	if (_rest_flag && ! dsp::LevelScan::reaches(buf, len, QUIET_LVL))
	{
		_val.store(0, std::memory_order_relaxed);
		return;
	}
	const float rms = _rms.analyse_block(buf, len);
	float val = _follower.process_block(rms, len);
	_rest_flag = (val < QUIET_LVL && ! dsp::LevelScan::reaches(buf, len, QUIET_LVL));
	if (_rest_flag)
	{
		_rms.clear_buffers();
		_follower.clear_buffers();
		val = 0;
	}
	_val.store(val, std::memory_order_relaxed);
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
	_rest_flag = true;
	_seen_flag = false;
}
