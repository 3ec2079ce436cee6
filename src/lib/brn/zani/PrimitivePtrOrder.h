#pragma once

namespace brn::zani
{

class Primitive;

// One child of a container: holds a reference on the child for as long as
// the entry lives, never ownership. Video thread.
class PrimitivePtrOrder
{
public:
	explicit PrimitivePtrOrder(Primitive* prim_ptr);
	PrimitivePtrOrder(PrimitivePtrOrder const& other);
	PrimitivePtrOrder& operator=(PrimitivePtrOrder const& other) = delete;
	virtual ~PrimitivePtrOrder();

	Primitive* get_primitive_ptr() const { return _prim_ptr; }
	void kill() { _dying_flag = true; }
	void resurrect() { _dying_flag = false; }
	bool is_dying() const { return _dying_flag; }

private:
	Primitive* const _prim_ptr;
	bool _dying_flag = false;
};

}  // namespace brn::zani
