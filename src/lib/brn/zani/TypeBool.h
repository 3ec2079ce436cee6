/*
 * Animates a flag through the keyframe chain of TypeKeyframable, supplying only an identity
 * conversion and a switch in place of a blend.
 */
#pragma once

#include "brn/zani/TypeKeyframable.h"

namespace brn::zani
{

// A flag: takes the end value when the curve reaches 1.
template <class Owner>
class TypeBool
:	public TypeKeyframable<Owner, bool, bool>
{
public:
	typedef TypeKeyframable<Owner, bool, bool> Inherited;
	using Inherited::operator=;

	TypeBool(Owner& owner, typename Inherited::Handler changed, bool const& init_val = bool {}, bool cur_val = bool {})
	:	Inherited(owner, changed, init_val, cur_val) {}
	TypeBool(Owner& owner, typename Inherited::Handler changed, typename Inherited::Handler prev_changed, bool const& init_val = bool {}, bool cur_val = bool {})
	:	Inherited(owner, changed, prev_changed, init_val, cur_val) {}
	~TypeBool() override = default;

	bool const& get_cur_value() const { return this->_cur_value; }

protected:
	void do_convert(bool& out, bool v) override { out = v; }
	// Here t is the curve's output, not the elapsed time: 0.99 still gives a, and a curve that
	// reaches 1 early switches early.
	void do_interpolate(bool& out, bool a, bool b, float t) override { out = (t >= 1) ? b : a; }
};

}  // namespace brn::zani
