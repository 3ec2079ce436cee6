/*
 * Routes a rectangle's origin and size to a keyframed point and a keyframed size, which split them
 * into four float tracks under one owner and one handler.
 */
#pragma once

#include "brn/zani/TypePoint.h"
#include "brn/zani/TypeSize.h"
#include "brn/zgeo/Rect.h"

namespace brn::zani
{

// A rectangle as a keyframed point and size of one owner.
template <class Owner>
class TypeRect
{
public:
	typedef typename TypeFloat<Owner>::Handler Handler;

	TypeRect(Owner& owner, Handler changed)
	:	origin(owner, changed), size(owner, changed) {}
	virtual ~TypeRect() = default;

	TypeRect& operator=(zgeo::Rect const& r) { origin = r._origin; size = r._size; return *this; }
	TypeRect& push(zgeo::Rect const& r, double duration, CurveFnc curve) { origin.push(r._origin, duration, curve); size.push(r._size, duration, curve); return *this; }
	// The size is not normalised on the way: a negative current width stays negative in the
	// result.
	zgeo::Rect get_cur_value() const { return zgeo::Rect(origin.get_cur_value(), size.get_cur_value()); }

	TypePoint<Owner> origin;
	TypeSize<Owner> size;
};

}  // namespace brn::zani
