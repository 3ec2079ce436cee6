#pragma once

#include <atomic>

namespace mppi
{

// Takes a raised hand-over flag: true when it was raised, and it is cleared
// before the caller acts on what it guards. A plain load first, so the usual
// case of nothing to take costs no locked instruction on the audio thread.
inline bool take_flag(std::atomic<bool>& flag)
{
	return flag.load(std::memory_order_relaxed) && flag.exchange(false, std::memory_order_acq_rel);
}

}  // namespace mppi
