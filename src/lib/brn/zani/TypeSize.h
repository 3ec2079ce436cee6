/*
 * Splits a size into width and height, hands each to its own float track with the same owner and
 * handler, and joins the two again on reading.
 */
#pragma once

#include "brn/zani/TypeFloat.h"
#include "brn/zgeo/Size.h"

namespace brn::zani
{

// A size as two keyframed floats of one owner.
template <class Owner>
class TypeSize
{
public:
	typedef typename TypeFloat<Owner>::Handler Handler;

	TypeSize(Owner& owner, Handler changed)
	:	width(owner, changed), height(owner, changed) {}
	virtual ~TypeSize() = default;

	TypeSize& operator=(zgeo::Size const& s) { width = s._width; height = s._height; return *this; }
	// One duration and one curve serve both sides, so width and height change in step.
	TypeSize& push(zgeo::Size const& s, double duration, CurveFnc curve) { width.push(s._width, duration, curve); height.push(s._height, duration, curve); return *this; }
	zgeo::Size get_mt_value() const { return zgeo::Size(width.get_mt_value(), height.get_mt_value()); }
	zgeo::Size get_cur_value() const { return zgeo::Size(width.get_cur_value(), height.get_cur_value()); }

	TypeFloat<Owner> width;
	TypeFloat<Owner> height;
};

}  // namespace brn::zani
