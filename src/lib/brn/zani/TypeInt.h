/*
 * Animates a 32-bit integer through the keyframe chain of TypeKeyframable, stepping from one value
 * to the next without passing through those between.
 */
#pragma once

#include "brn/zani/TypeKeyframable.h"

#include <cstdint>

namespace brn::zani
{

// A 32-bit integer: takes the end value when the curve reaches 1.
template <class Owner>
class TypeInt
:	public TypeKeyframable<Owner, int32_t, int32_t>
{
public:
	typedef TypeKeyframable<Owner, int32_t, int32_t> Inherited;
	using Inherited::operator=;

	TypeInt(Owner& owner, typename Inherited::Handler changed, int32_t const& init_val = int32_t {}, int32_t cur_val = int32_t {})
	:	Inherited(owner, changed, init_val, cur_val) {}
	TypeInt(Owner& owner, typename Inherited::Handler changed, typename Inherited::Handler prev_changed, int32_t const& init_val = int32_t {}, int32_t cur_val = int32_t {})
	:	Inherited(owner, changed, prev_changed, init_val, cur_val) {}
	~TypeInt() override = default;

	int32_t const& get_cur_value() const { return this->_cur_value; }

protected:
	void do_convert(int32_t& out, int32_t v) override { out = v; }
	// From 3 to 7, a t of 0.5 still gives 3; 7 comes once t is at least 1.
	void do_interpolate(int32_t& out, int32_t a, int32_t b, float t) override { out = (t >= 1) ? b : a; }
};

}  // namespace brn::zani
