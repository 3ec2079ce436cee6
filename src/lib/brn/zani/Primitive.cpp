/*
 * Implements the base of everything drawn: visibility, origin, bounding box, links to parents, and
 * lifetime. A change marks an area, which climbs from parent to parent and is shifted by each
 * origin on the way. Public requests such as remove_from_parents are pushed to the transaction
 * master, whose procedures call the matching do_ methods. A primitive deletes itself once it is
 * destroyable and has no parent left.
 */
#include "brn/zani/Primitive.h"

#include "brn/zani/GraphicContext.h"

#include <algorithm>

namespace brn::zani
{

Primitive::Primitive()
:	visibility(*this, &Primitive::visibility_changed)
,	origin(*this, &Primitive::origin_changed, &Primitive::origin_changed_prev)
{
	// `this` is a Primitive* here, and the procedures cast the void pointer back to that same
	// type; with virtual inheritance, another type could mean another address.
	TransactionMaster::use().push(&do_init_display_proc, this, 0, nullptr);
	visibility.mt_init(true);
	origin.mt_init(zgeo::Point::_zero);
}

Primitive::~Primitive() = default;

void Primitive::remove_from_parents()
{
	// One payload byte, which the procedure reads back as force = false.
	const unsigned char force = 0;
	TransactionMaster::use().push(&do_remove_from_parents_proc, this, 1, &force);
}

void Primitive::set_destroyable()
{
	TransactionMaster::use().push(&do_set_destroyable_proc, this, 0, nullptr);
}

void Primitive::stop()
{
	for (Animatable* anim_ptr : _animatable_arr)
	{
		// remove_animatable leaves null slots behind.
		if (anim_ptr != nullptr)
		{
			anim_ptr->mt_stop();
		}
	}
}

// Children's areas arrive here in this primitive's coordinates. The previous visibility counts
// too, so something just hidden is still erased.
void Primitive::invalidate(zgeo::Rect const& rect, zgeo::Margin const& margin)
{
	if (is_visible() || was_visible())
	{
		do_invalidate(rect, margin);
	}
}

void Primitive::do_stop()
{
	for (Animatable* anim_ptr : _animatable_arr)
	{
		if (anim_ptr != nullptr)
		{
			anim_ptr->vt_stop();
		}
	}
}

bool Primitive::is_animating()
{
	return std::any_of(_animatable_arr.begin(), _animatable_arr.end(),
		[] (Animatable* anim_ptr) { return anim_ptr != nullptr && anim_ptr->vt_is_animating(); });
}

bool Primitive::is_visible()
{
	return visibility.get_cur_value();
}

bool Primitive::was_visible()
{
	return visibility.get_was_value();
}

void Primitive::invalidate_all()
{
	if (is_visible() || was_visible())
	{
		do_invalidate(_bounding_box, _margin);
	}
}

void Primitive::do_invalidate(zgeo::Rect const& rect, zgeo::Margin const& margin)
{
	// An area at (10, 10) under an origin of (5, 0) reaches the parents at (15, 10); the margin
	// passes unchanged.
	const zgeo::Rect shifted = rect + origin.get_cur_value();
	// A parent may not change the list while it passes the area on.
	for (size_t i = 0; i < _parent_arr.size(); ++i)
	{
		_parent_arr [i]->invalidate(shifted, margin);
	}
}

void Primitive::set_bounding_box(zgeo::Rect const& rect, zgeo::Margin const& margin)
{
	// The flag makes the first call go through even when the values equal the stored ones.
	if (! (rect != _bounding_box) && ! (margin != _margin) && _bounding_box_flag)
	{
		return;
	}
	if (is_visible())
	{
		// Marks the old extent and the new one, so a shrinking primitive leaves no remains.
		do_invalidate(_bounding_box, _margin);
		do_invalidate(rect, margin);
	}
	_bounding_box = rect;
	_margin = margin;
	_bounding_box_flag = true;
}

void Primitive::do_attach(Primitive& parent)
{
	// Added before the invalidation, so that the new parent receives the area.
	_parent_arr.push_back(&parent);
	invalidate_all();
	do_notify_attached(parent);
}

void Primitive::do_detach(Primitive& parent)
{
	// The parent is still in the list for these two calls; once erased, it would not hear of the
	// area to redraw.
	do_notify_detaching(parent);
	invalidate_all();
	const auto it = std::find(_parent_arr.begin(), _parent_arr.end(), &parent);
	if (it != _parent_arr.end())
	{
		// Removes one entry only, so a second link to the same parent stays.
		_parent_arr.erase(it);
		// May delete this object, so nothing may use it afterwards.
		destroy_if_orphan();
	}
}

void Primitive::do_remove_from_parents(bool force)
{
	// The walk still reads the list after the last detachment.
	_removing_flag = true;
	// A removal shifts the next parent into the same index; only a parent that keeps the child
	// moves the index on. With A, B and C where B refuses, A goes, B is passed over, C goes, and B
	// remains.
	size_t index = 0;
	while (index < _parent_arr.size())
	{
		const size_t len = _parent_arr.size();
		_parent_arr [index]->do_remove_child(*this, force);
		if (_parent_arr.size() == len)
		{
			++ index;
		}
	}
	_removing_flag = false;
	// Catches up on the deletion that the flag held back during the walk.
	destroy_if_orphan();
}

void Primitive::add_animatable(Animatable& animatable)
{
	_animatable_arr.push_back(&animatable);
}

void Primitive::remove_animatable(Animatable& animatable)
{
	// Nulled, not erased, so a loop over the array is not upset by a removal.
	std::replace(_animatable_arr.begin(), _animatable_arr.end(), &animatable, static_cast<Animatable*>(nullptr));
}

void Primitive::visibility_changed()
{
	// These calls are virtual: with an opacity of 0, switching visibility changes nothing and
	// marks nothing.
	if (is_visible() != was_visible())
	{
		invalidate_all();
	}
}

// Does the same as origin_changed, but the area depends on the origin current at the call, because
// do_invalidate adds it.
void Primitive::origin_changed_prev()
{
	invalidate_all();
}

void Primitive::origin_changed()
{
	invalidate_all();
}

void Primitive::do_init_display_proc(void* obj_ptr, unsigned long /*len*/, unsigned char const* /*payload_ptr*/)
{
	static_cast<Primitive*>(obj_ptr)->init_display();
}

void Primitive::do_remove_from_parents_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr)
{
	const bool force = (len > 0 && payload_ptr [0] != 0);
	static_cast<Primitive*>(obj_ptr)->do_remove_from_parents(force);
}

void Primitive::do_set_destroyable_proc(void* obj_ptr, unsigned long /*len*/, unsigned char const* /*payload_ptr*/)
{
	Primitive& prim = *static_cast<Primitive*>(obj_ptr);
	prim._destroyable_flag = true;
	prim.destroy_if_orphan();
}

// Needs an object made with new. Animations stop and the display is restored while the object is
// still whole.
void Primitive::destroy_if_orphan()
{
	if (_destroyable_flag && _parent_arr.empty() && ! _removing_flag)
	{
		do_stop();
		restore_display();
		delete this;
	}
}

Primitive::Auto::Auto(Primitive& prim, GraphicContext& context)
:	_prim(prim)
,	_context(context)
{
	// Keeps the former translation in the guard, so no state is pushed on the context's stack.
	// Guards must end in reverse order for the values to fit.
	_context.translate(_saved_tx, _saved_ty, _prim.origin.x.get_cur_value(), _prim.origin.y.get_cur_value());
}

Primitive::Auto::~Auto()
{
	_context.override_translate(_saved_tx, _saved_ty);
}

}  // namespace brn::zani
