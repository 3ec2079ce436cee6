/*
 * Collects the lowest and highest recorded values between two readings, and the last one to start
 * the next range from. The derived class records on one thread, and the reader takes copies that
 * do_map_range turns into display units.
 */
#include "jx_lib/OscilloProbeBase.h"

namespace jx_lib
{

namespace
{

// Lock-free: it only tries again when the editor took the range meanwhile.
template <class Before>
void widen(std::atomic<float>& bound, float x, Before before)
{
	float cur = bound.load(std::memory_order_relaxed);
	// A failed exchange reloads cur, so the test runs again against the new bound and stops if x
	// no longer widens it.
	while (before(x, cur) && ! bound.compare_exchange_weak(cur, x, std::memory_order_relaxed))
	{
	}
}

}  // namespace

OscilloProbeBase::OscilloProbeBase(float start)
:	_min(start)
,	_max(start)
,	_last(start)
{
}

void OscilloProbeBase::do_reset()
{
	const float last = _last.load(std::memory_order_relaxed);
	_min.store(last, std::memory_order_relaxed);
	_max.store(last, std::memory_order_relaxed);
}

void OscilloProbeBase::do_get_min_max(float& lo, float& hi) const
{
	lo = _min.load(std::memory_order_relaxed);
	hi = _max.load(std::memory_order_relaxed);
	do_map_range(lo, hi);
}

void OscilloProbeBase::do_read_and_reset(float& lo, float& hi)
{
	const float last = _last.load(std::memory_order_relaxed);
	lo = _min.exchange(last, std::memory_order_relaxed);
	hi = _max.exchange(last, std::memory_order_relaxed);
	// Only the copies are mapped; the stored range stays in recorded units.
	do_map_range(lo, hi);
}

void OscilloProbeBase::record(float x)
{
	_last.store(x, std::memory_order_relaxed);
	widen(_min, x, [] (float a, float b) { return a < b; });
	widen(_max, x, [] (float a, float b) { return a > b; });
}

}  // namespace jx_lib
