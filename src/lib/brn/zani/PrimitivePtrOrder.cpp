/*
 * Counts list entries on a child: both constructors raise its reference count and the destructor
 * lowers it, through a pointer that must not be null and must outlive the entry.
 */
#include "brn/zani/PrimitivePtrOrder.h"

#include "brn/zani/Primitive.h"

namespace brn::zani
{

PrimitivePtrOrder::PrimitivePtrOrder(Primitive* prim_ptr)
:	_prim_ptr(prim_ptr)
{
	_prim_ptr->inc_ref_cnt();
}

PrimitivePtrOrder::PrimitivePtrOrder(PrimitivePtrOrder const& other)
:	_prim_ptr(other._prim_ptr)
,	_dying_flag(other._dying_flag)
{
	_prim_ptr->inc_ref_cnt();
}

PrimitivePtrOrder::~PrimitivePtrOrder()
{
	_prim_ptr->dec_ref_cnt();
}

}  // namespace brn::zani
