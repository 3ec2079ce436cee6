/*
 * Answers hit tests from a rectangle unless a custom checker is attached, in which case the
 * rectangle is not consulted.
 */
#include "pengui/BoundingBoxDefaultChecker.h"

#include "pengui/BoundingBoxCustomChecker.h"

#include <limits>

namespace pengui
{

namespace
{
constexpr std::int32_t box_min = std::numeric_limits<std::int32_t>::min();
}

// All four edges are equal, so the box has no area.
BoundingBoxDefaultChecker::BoundingBoxDefaultChecker()
:	_box(box_min, box_min, box_min, box_min)
{
}

BoundingBoxDefaultChecker::BoundingBoxDefaultChecker(Coord2D const& size)
:	_box(0, 0, size.x, size.y)
{
}

BoundingBoxDefaultChecker::BoundingBoxDefaultChecker(Rect const& box)
:	_box(box)
{
}

bool BoundingBoxDefaultChecker::check_point(Coord2D const& p) const
{
	if (_custom_checker_ptr != nullptr)
	{
		// The point is passed on unchanged, so the custom checker works in the same local
		// coordinates as the box.
		return _custom_checker_ptr->check_point(p);
	}
	return _box.contains(p);
}

void BoundingBoxDefaultChecker::set_custom_checker(BoundingBoxCustomChecker* checker_ptr)
{
	_custom_checker_ptr = checker_ptr;
	if (checker_ptr != nullptr)
	{
		// Gives the checker a way back to the box it replaces.
		checker_ptr->set_def(*this);
	}
}

}  // namespace pengui
