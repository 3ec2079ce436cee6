/*
 * Supplies TypeKeyframable with a linear blend for floats, with no conversion between the raw and
 * the current value.
 */
#pragma once

#include "brn/zani/TypeKeyframable.h"

namespace brn::zani
{

// A float that moves smoothly between keyframes.
template <class Owner>
class TypeFloat
:	public TypeKeyframable<Owner, float, float>
{
public:
	typedef TypeKeyframable<Owner, float, float> Inherited;
	using Inherited::operator=;

	TypeFloat(Owner& owner, typename Inherited::Handler changed, float const& init_val = float {}, float cur_val = float {})
	:	Inherited(owner, changed, init_val, cur_val) {}
	TypeFloat(Owner& owner, typename Inherited::Handler changed, typename Inherited::Handler prev_changed, float const& init_val = float {}, float cur_val = float {})
	:	Inherited(owner, changed, prev_changed, init_val, cur_val) {}
	~TypeFloat() override = default;

	float const& get_cur_value() const { return this->_cur_value; }

protected:
	void do_convert(float& out, float v) override { out = v; }
	// t is not clamped, so a curve may overshoot: from 10 to 20, 0.25 gives 12.5 and 1.2 gives 22.
	void do_interpolate(float& out, float a, float b, float t) override { out = a + (b - a) * t; }
};

}  // namespace brn::zani
