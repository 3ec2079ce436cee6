/*
 * Splits a point into its two coordinates, hands each to its own float track with the same owner,
 * handlers, duration and curve, and joins the two again on reading.
 */
#pragma once

#include "brn/zani/TypeFloat.h"
#include "brn/zgeo/Point.h"

namespace brn::zani
{

// A point as two keyframed floats of one owner.
template <class Owner>
class TypePoint
{
public:
	typedef typename TypeFloat<Owner>::Handler Handler;

	TypePoint(Owner& owner, Handler changed, Handler prev_changed = nullptr)
	:	x(owner, changed, prev_changed), y(owner, changed, prev_changed) {}
	virtual ~TypePoint() = default;

	TypePoint& operator=(zgeo::Point const& p) { x = p._x; y = p._y; return *this; }
	// Both coordinates get one duration and one curve, so a push to (10, 20) moves x and y in
	// step.
	TypePoint& push(zgeo::Point const& p, double duration, CurveFnc curve) { x.push(p._x, duration, curve); y.push(p._y, duration, curve); return *this; }
	void mt_init(zgeo::Point const& p) { x.mt_init(p._x); y.mt_init(p._y); }
	zgeo::Point get_mt_value() const { return zgeo::Point(x.get_mt_value(), y.get_mt_value()); }
	virtual zgeo::Point get_cur_value() const { return zgeo::Point(x.get_cur_value(), y.get_cur_value()); }

	TypeFloat<Owner> x;
	TypeFloat<Owner> y;
};

}  // namespace brn::zani
