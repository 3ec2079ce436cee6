/*
 * Plugs styled text into the keyframe base as a value without in-between states, so conversion is
 * a copy and interpolation picks one of its two ends.
 */
#pragma once

#include "brn/zani/TypeKeyframable.h"

#include "brn/zwin/Scripture.h"

namespace brn::zani
{

// Styled text: takes the end value when the curve reaches 1.
template <class Owner>
class TypeScripture
:	public TypeKeyframable<Owner, zwin::Scripture, zwin::Scripture const&>
{
public:
	// Names the base so that its assignments can be brought in; the implicit copy assignment of
	// this class would hide them.
	typedef TypeKeyframable<Owner, zwin::Scripture, zwin::Scripture const&> Inherited;
	using Inherited::operator=;

	TypeScripture(Owner& owner, typename Inherited::Handler changed, zwin::Scripture const& init_val = zwin::Scripture {}, zwin::Scripture const& cur_val = zwin::Scripture {})
	:	Inherited(owner, changed, init_val, cur_val) {}
	TypeScripture(Owner& owner, typename Inherited::Handler changed, typename Inherited::Handler prev_changed, zwin::Scripture const& init_val = zwin::Scripture {}, zwin::Scripture const& cur_val = zwin::Scripture {})
	:	Inherited(owner, changed, prev_changed, init_val, cur_val) {}
	~TypeScripture() override = default;

	zwin::Scripture const& get_cur_value() const { return this->_cur_value; }

protected:
	void do_convert(zwin::Scripture& out, zwin::Scripture const& v) override { out = v; }
	// A t of 0.99 still gives a, and 1 or more gives b.
	void do_interpolate(zwin::Scripture& out, zwin::Scripture const& a, zwin::Scripture const& b, float t) override { out = (t >= 1) ? b : a; }
};

}  // namespace brn::zani
