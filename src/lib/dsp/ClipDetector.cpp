#include "dsp/ClipDetector.h"

namespace dsp
{

void ClipDetector::activate_detection(bool active_flag)
{
	_active_flag.store(active_flag, std::memory_order_relaxed);
	if (!active_flag)
	{
		_clip_flag.store(false, std::memory_order_relaxed);
	}
}

void ClipDetector::process_block(const float src[], long nbr_spl)
{
	if (nbr_spl <= 0
	||  !_active_flag.load(std::memory_order_relaxed)
	||  _clip_flag.load(std::memory_order_relaxed))
	{
		return;
	}
	for (long pos = 0; pos < nbr_spl; ++pos)
	{
		const float x = src[pos];
		if (x > 1 || x < -1)
		{
			_clip_flag.store(true, std::memory_order_relaxed);
			return;
		}
	}
}

bool ClipDetector::clear_state()
{
	return _clip_flag.exchange(false, std::memory_order_relaxed);
}

bool ClipDetector::is_clipping() const
{
	return _clip_flag.load(std::memory_order_relaxed);
}

}  // namespace dsp
