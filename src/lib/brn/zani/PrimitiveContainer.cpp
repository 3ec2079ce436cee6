/*
 * Keeps an ordered list of children in step with a transaction queue and the animator. push_back,
 * remove and stop push a static procedure with its payload; the procedure casts back to the
 * container and runs the matching do_ method on the list. A child removed while it animates is
 * only flagged: the container registers with the animator, and tick drops each flagged child once
 * it has come to rest. _waiting_flag mirrors that registration, and do_remove is the one method
 * that erases entries.
 */
#include "brn/zani/PrimitiveContainer.h"

#include "brn/zani/Animator.h"
#include "brn/zani/GraphicContext.h"
#include "brn/zani/TransactionMaster.h"
#include "brn/zwin/GraphicContextInterface.h"

#include <cstring>
#include <exception>
#include <typeinfo>

namespace brn::zani
{

namespace
{

Primitive* read_child(unsigned char const* payload_ptr)
{
	Primitive* child_ptr = nullptr;
	std::memcpy(&child_ptr, payload_ptr, sizeof(child_ptr));
	return child_ptr;
}

}  // namespace

// Forcing the clear keeps do_remove off its waiting branch, so an animating child is detached at
// once too and nothing registers with the animator again.
PrimitiveContainer::~PrimitiveContainer()
{
	try
	{
		do_clear(true);
	}
	catch (std::exception const&)
	{
		// Nothing left to report to: the container goes anyway.
	}
	// A container deleted while it waits must not stay in the animator.
	leave_animator();
}

void PrimitiveContainer::push_back(Primitive& child)
{
	Primitive* const child_ptr = &child;
	TransactionMaster::use().push(&do_push_back_proc, this, sizeof(child_ptr), &child_ptr);
}

void PrimitiveContainer::remove(Primitive& child)
{
	Primitive* const child_ptr = &child;
	unsigned char payload [sizeof(child_ptr) + 1];
	std::memcpy(payload, &child_ptr, sizeof(child_ptr));
	// The flag byte behind the pointer is 0, which lets an animating child finish first. With
	// 8-byte pointers the payload has 9 bytes and do_remove_proc reads the flag at index 8.
	payload [sizeof(child_ptr)] = 0;
	TransactionMaster::use().push(&do_remove_proc, this, sizeof(payload), payload);
}

void PrimitiveContainer::stop()
{
	TransactionMaster::use().push(&do_stop_proc, this, 0, nullptr);
}

void PrimitiveContainer::set_destroyable()
{
	Primitive::set_destroyable();
}

void PrimitiveContainer::do_push_back(Primitive* child_ptr)
{
	// A count of zero means that no list entry holds the child, so the search is skipped. A higher
	// count may come from another container, so the child still has to be looked up here.
	if (child_ptr->is_referenced())
	{
		const auto it = find_child(child_ptr);
		if (it != _child_list.end())
		{
			// A listed child is already attached, so it is only revived and moved last, to be
			// drawn on top; splice relinks the node and leaves the reference count alone.
			// _waiting_flag may stay set: the next tick clears it if nothing is left dying.
			it->resurrect();
			if (std::next(it) != _child_list.end())
			{
				_child_list.splice(_child_list.end(), _child_list, it);
			}
			return;
		}
	}
	_child_list.emplace_back(child_ptr);
	child_ptr->do_attach(*this);
}

void PrimitiveContainer::do_remove(Primitive* child_ptr, bool immediate_flag)
{
	const auto it = find_child(child_ptr);
	if (it == _child_list.end())
	{
		return;
	}
	if (immediate_flag || ! child_ptr->is_animating())
	{
		// The entry goes first: detaching may delete a destroyable child.
		_child_list.erase(it);
		child_ptr->do_detach(*this);
		return;
	}
	it->kill();
	// One registration serves however many children are dying, since tick walks the whole list.
	if (! _waiting_flag)
	{
		Animator::use_instance().insert(*this);
		_waiting_flag = true;
	}
}

void PrimitiveContainer::do_clear(bool immediate_flag)
{
	for (auto it = _child_list.begin(); it != _child_list.end(); )
	{
		// The pointer is read and the iterator moved on before do_remove erases the node; erasing
		// from a std::list leaves the other iterators valid.
		Primitive* const child_ptr = it->get_primitive_ptr();
		++ it;
		do_remove(child_ptr, immediate_flag);
	}
}

void PrimitiveContainer::do_stop()
{
	Primitive::do_stop();
	for (auto it = _child_list.begin(); it != _child_list.end(); )
	{
		Primitive* const child_ptr = it->get_primitive_ptr();
		const bool dying_flag = it->is_dying();
		++ it;
		// The child is stopped before a forced removal, which may delete it. No entry is dying
		// after the loop, so the animator can be left.
		child_ptr->do_stop();
		if (dying_flag)
		{
			do_remove(child_ptr, true);
		}
	}
	leave_animator();
}

void PrimitiveContainer::tick(double /*time*/)
{
	bool still_waiting_flag = false;
	for (auto it = _child_list.begin(); it != _child_list.end(); )
	{
		Primitive* const child_ptr = it->get_primitive_ptr();
		const bool dying_flag = it->is_dying();
		++ it;
		if (! dying_flag)
		{
			continue;
		}
		if (child_ptr->is_animating())
		{
			still_waiting_flag = true;
		}
		else
		{
			do_remove(child_ptr, true);
		}
	}
	if (! still_waiting_flag)
	{
		leave_animator();
	}
}

bool PrimitiveContainer::is_animating()
{
	// Waiting counts as animating, so a parent that removes this container keeps it until its own
	// dying children are done.
	if (_waiting_flag || Primitive::is_animating())
	{
		return true;
	}
	for (PrimitivePtrOrder const& entry : _child_list)
	{
		if (entry.get_primitive_ptr()->is_animating())
		{
			return true;
		}
	}
	return false;
}

PrimitiveContainer::PrimList::iterator PrimitiveContainer::find_child(Primitive* child_ptr)
{
	auto it = _child_list.begin();
	while (it != _child_list.end() && it->get_primitive_ptr() != child_ptr)
	{
		++ it;
	}
	return it;
}

void PrimitiveContainer::add_mark(GraphicContext& context)
{
	if (_mark_flag)
	{
		// typeid of the dereferenced object yields the most derived class, so the mark tells
		// container types apart; the type_info lives until the program ends.
		context.mark(&typeid(*this), _mark_value);
	}
}

void PrimitiveContainer::invalidate_children()
{
	for (PrimitivePtrOrder const& entry : _child_list)
	{
		Primitive& child = *entry.get_primitive_ptr();
		if (child.is_visible())
		{
			child.invalidate_all();
		}
	}
}

void PrimitiveContainer::display_children(GraphicContext& context)
{
	const zgeo::Rect target_clip = context.get().get_clip_bounding_box();
	zgeo::Point origin = target_clip._origin;
	zgeo::Size size = target_clip._size;
	context.apply_inverse(origin, false);
	context.apply_inverse(size, false);
	const zgeo::Rect clip = zgeo::Rect(origin, size).standardize();
	float inv_w = 1;
	float inv_h = 1;
	context.get_inv_px(inv_w, inv_h);

	for (PrimitivePtrOrder const& entry : _child_list)
	{
		Primitive& child = *entry.get_primitive_ptr();
		if (is_displayable(child, clip, inv_w, inv_h))
		{
			child.display(context);
		}
	}
}

bool PrimitiveContainer::is_displayable(Primitive& child, zgeo::Rect const& clip, float inv_w, float inv_h)
{
	if (! child.is_visible())
	{
		return false;
	}
	if (! child.has_bounding_box())
	{
		return true;
	}
	// The box is in the child's own coordinates, hence the shift by its origin. Margins are scaled
	// by the inverse pixel size: with inv_w at 0.5, a margin of 4 widens the box by 2.
	zgeo::Rect box = child.get_bounding_box() + child.origin.get_cur_value();
	const zgeo::Margin m = child.get_margin();
	box += zgeo::Margin(m._left * inv_w, m._top * inv_h, m._right * inv_w, m._bottom * inv_h);
	return ! box.is_empty() && box.is_intersecting(clip);
}

bool PrimitiveContainer::do_remove_child(Primitive& child, bool force)
{
	do_remove(&child, force);
	return true;
}

void PrimitiveContainer::do_push_back_proc(void* obj_ptr, unsigned long /*len*/, unsigned char const* payload_ptr)
{
	// The void pointer was made from a PrimitiveContainer pointer and must be cast back to that
	// very type: with Primitive as a virtual base, the base may sit at another address.
	static_cast<PrimitiveContainer*>(obj_ptr)->do_push_back(read_child(payload_ptr));
}

void PrimitiveContainer::do_remove_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr)
{
	const bool immediate_flag = (len > sizeof(Primitive*) && payload_ptr [sizeof(Primitive*)] != 0);
	static_cast<PrimitiveContainer*>(obj_ptr)->do_remove(read_child(payload_ptr), immediate_flag);
}

void PrimitiveContainer::do_stop_proc(void* obj_ptr, unsigned long /*len*/, unsigned char const* /*payload_ptr*/)
{
	static_cast<PrimitiveContainer*>(obj_ptr)->do_stop();
}

void PrimitiveContainer::leave_animator()
{
	// The test pairs each erase with one insert, so callers need not know whether the container is
	// registered.
	if (_waiting_flag)
	{
		Animator::use_instance().erase(*this);
		_waiting_flag = false;
	}
}

}  // namespace brn::zani
