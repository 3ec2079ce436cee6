/*
 * Turns the height of a click within a box into a velocity on a straight line. An attached custom
 * mapper takes over completely: its result is returned without the clamp.
 */
#include "pengui/KeyVelocityDefaultMapper.h"

#include "pengui/KeyVelocityCustomMapper.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pengui
{

namespace
{
constexpr std::int32_t velo_box_min = std::numeric_limits<std::int32_t>::min();
}

KeyVelocityDefaultMapper::KeyVelocityDefaultMapper()
:	_box(velo_box_min, velo_box_min, velo_box_min, velo_box_min)
{
}

KeyVelocityDefaultMapper::KeyVelocityDefaultMapper(Coord2D const& size)
:	_box(0, 0, size.x, size.y)
{
}

KeyVelocityDefaultMapper::KeyVelocityDefaultMapper(Rect const& box)
:	_box(box)
{
}

void KeyVelocityDefaultMapper::set_custom_mapper(KeyVelocityCustomMapper& mapper)
{
	_custom_ptr = &mapper;
	// A custom mapper holds one back pointer, so attaching it elsewhere redirects that pointer
	// while this mapper still calls it.
	mapper.set_def(*this);
}

float KeyVelocityDefaultMapper::map_velocity(Coord2D const& pos) const
{
	if (_custom_ptr != nullptr)
	{
		return _custom_ptr->map_velocity(pos);
	}
	// 64-bit: the default box lies at the int range's end.
	std::int64_t const h = std::int64_t(_box.bottom) - _box.top;
	if (h == 0)
	{
		return 1.0f;
	}
	std::int64_t const v = 2 * (std::int64_t(pos.y) - _box.top);
	// With a box from 0 to 40, a click at 10 gives 20 / 40 = 0.5, and one at 50 gives 2.5, clamped
	// to 2.
	return std::clamp(float(v) / float(h), 0.0f, 2.0f);
}

}  // namespace pengui
