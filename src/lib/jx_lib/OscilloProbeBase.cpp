#include "jx_lib/OscilloProbeBase.h"

#include <algorithm>

namespace jx_lib
{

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

void OscilloProbeBase::record(float x)
{
	_last.store(x, std::memory_order_relaxed);
	_min.store(std::min(_min.load(std::memory_order_relaxed), x), std::memory_order_relaxed);
	_max.store(std::max(_max.load(std::memory_order_relaxed), x), std::memory_order_relaxed);
}

}  // namespace jx_lib
