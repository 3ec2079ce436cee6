#include "dsp/ClipDetector.h"

#include "dsp/LevelScan.h"

#include <bit>
#include <cstdint>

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
	// The float just above 1.
	static constexpr float above_full_scale = std::bit_cast<float>(std::bit_cast<uint32_t>(1.f) + 1);
	if (nbr_spl <= 0
	||  !_active_flag.load(std::memory_order_relaxed)
	||  _clip_flag.load(std::memory_order_relaxed)
	// Most blocks hold no sample past full scale: a vector scan clears them,
	// and only a block it flags (a clip, or a NaN) is looked at sample by sample.
	||  !LevelScan::reaches(src, nbr_spl, above_full_scale))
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
