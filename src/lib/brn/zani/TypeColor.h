/*
 * Spreads each colour operation over four independent float attributes, which record their own
 * atoms and play their own keyframe chains, and gathers their current values back into one colour.
 */
#pragma once

#include "brn/zani/TypeFloat.h"
#include "brn/zwin/Color.h"

namespace brn::zani
{

// A colour as four keyframed floats, in the channel order of zwin::Color.
template <class Owner>
class TypeColor
{
public:
	typedef typename TypeFloat<Owner>::Handler Handler;

	// The channels share one handler, so a single colour change can call it up to four times, with
	// some channels still old in the earlier calls.
	TypeColor(Owner& owner, Handler changed)
	:	a(owner, changed), r(owner, changed), g(owner, changed), b(owner, changed) {}
	virtual ~TypeColor() = default;

	TypeColor& operator=(zwin::Color const& c) { a = c._a; r = c._r; g = c._g; b = c._b; return *this; }
	TypeColor& push(zwin::Color const& c, double duration, CurveFnc curve)
	{
		a.push(c._a, duration, curve);
		r.push(c._r, duration, curve);
		g.push(c._g, duration, curve);
		b.push(c._b, duration, curve);
		return *this;
	}
	void loop() { a.loop(); r.loop(); g.loop(); b.loop(); }
	void mt_stop() { a.mt_stop(); r.mt_stop(); g.mt_stop(); b.mt_stop(); }
	zwin::Color get_cur_value() const { return zwin::Color(a.get_cur_value(), r.get_cur_value(), g.get_cur_value(), b.get_cur_value()); }

	TypeFloat<Owner> a;
	TypeFloat<Owner> r;
	TypeFloat<Owner> g;
	TypeFloat<Owner> b;
};

}  // namespace brn::zani
