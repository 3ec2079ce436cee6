#pragma once

#include "brn/zani/TypeKeyframable.h"

namespace brn::zani
{

// An enumeration, starting from the owner's initial enumerator: takes the end
// value when the curve reaches 1.
template <class Owner, class E, E INIT>
class TypeEnum
:	public TypeKeyframable<Owner, E, E>
{
	static_assert(sizeof(E) == 4, "enumerations travel as 32-bit values");

public:
	typedef TypeKeyframable<Owner, E, E> Inherited;
	using Inherited::operator=;

	TypeEnum(Owner& owner, typename Inherited::Handler changed)
	:	Inherited(owner, changed, INIT, INIT) {}
	~TypeEnum() override = default;

	E get_cur_value() const { return this->_cur_value; }

protected:
	void do_convert(E& out, E v) override { out = v; }
	void do_interpolate(E& out, E a, E b, float t) override { out = (t >= 1) ? b : a; }
};

}  // namespace brn::zani
