/*
 * Plugs strings into the keyframe base as values without in-between states, so conversion is a
 * copy and interpolation picks one of its two ends.
 */
#pragma once

#include "brn/zani/TypeKeyframable.h"

#include <string>

namespace brn::zani
{

// A string: takes the end value when the curve reaches 1.
template <class Owner>
class TypeString
:	public TypeKeyframable<Owner, std::string, std::string const&>
{
public:
	typedef TypeKeyframable<Owner, std::string, std::string const&> Inherited;
	using Inherited::operator=;

	TypeString(Owner& owner, typename Inherited::Handler changed, std::string const& init_val = std::string {}, std::string const& cur_val = std::string {})
	:	Inherited(owner, changed, init_val, cur_val) {}
	TypeString(Owner& owner, typename Inherited::Handler changed, typename Inherited::Handler prev_changed, std::string const& init_val = std::string {}, std::string const& cur_val = std::string {})
	:	Inherited(owner, changed, prev_changed, init_val, cur_val) {}
	~TypeString() override = default;

	// The reference is to the value held in this object, so it must not outlive the object.
	std::string const& get_cur_value() const { return this->_cur_value; }

protected:
	void do_convert(std::string& out, std::string const& v) override { out = v; }
	// No partial text is made: a t of 0.5 gives the whole of a.
	void do_interpolate(std::string& out, std::string const& a, std::string const& b, float t) override { out = (t >= 1) ? b : a; }
};

}  // namespace brn::zani
