/*
 * Links widget bundles into a tree and carries events down it. embed puts a child's frame and
 * primitive into one numbered slot of the parent and records the link on both sides; unembed
 * undoes both. The two slot arrays are resized together, so one index check serves them. Events go
 * to a bundle's own handlers first, then depth first through its children, until one is blocked.
 */
#include "brn/zgeo/widget/Bundle.h"

#include "brn/zani/PrimitiveContainer.h"
#include "brn/zgeo/widget/EventBase.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Frame.h"

#include <exception>
#include <typeinfo>

namespace brn::zgeo
{

Bundle::Bundle(char const* name_0)
:	_name_0(name_0)
{
}

Bundle::~Bundle()
{
	// Derived parts are already gone here: ~BundleView has released the frames and layers that the
	// slots name, so those pointers must be dropped and not followed. The catch is needed because
	// an exception leaving a destructor ends the program.
	try
	{
		// With the faces and slots gone, the calls below only cut links.
		_embeddable_frame_ptr = nullptr;
		_embeddable_primitive_ptr = nullptr;
		_slot_frame_arr.clear();
		_slot_layer_arr.clear();
		// unembed erases the child from _child_set, which would invalidate the iterator of a loop
		// over the set itself, so the loop walks a copy.
		const std::set<Bundle*> child_set = _child_set;
		for (Bundle* child_ptr : child_set)
		{
			unembed(*child_ptr);
		}
		if (_parent_ptr != nullptr)
		{
			_parent_ptr->unembed(*this);
		}
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Bundle %1% leaves its tree: %2%", _name_0, e.what());
	}
}

void Bundle::set_nbr_slot(unsigned long nbr_slots)
{
	_slot_frame_arr.resize(nbr_slots, nullptr);
	_slot_layer_arr.resize(nbr_slots, nullptr);
}

bool Bundle::check_slot(unsigned long slot, char const* what_0) const
{
	if (slot < _slot_frame_arr.size())
	{
		return true;
	}
	BRN_ZLOG(zlog::Debugger::Level_ERROR, "Bundle %1%: %2% of slot %3% refused, it has %4% slots.",
		_name_0, what_0, slot, _slot_frame_arr.size());
	return false;
}

void Bundle::set_slot(unsigned long slot, zwin::Frame& frame)
{
	if (check_slot(slot, "set_slot"))
	{
		_slot_frame_arr [slot] = &frame;
	}
}

void Bundle::set_slot(unsigned long slot, zani::PrimitiveContainer& layer)
{
	if (check_slot(slot, "set_slot"))
	{
		_slot_layer_arr [slot] = &layer;
	}
}

zwin::Frame* Bundle::get_slot_frame(unsigned long slot) const
{
	return check_slot(slot, "get_slot_frame") ? _slot_frame_arr [slot] : nullptr;
}

zani::PrimitiveContainer* Bundle::get_slot_layer(unsigned long slot) const
{
	return check_slot(slot, "get_slot_layer") ? _slot_layer_arr [slot] : nullptr;
}

bool Bundle::embed(Bundle& child, unsigned long slot)
{
	if (! check_slot(slot, "embed"))
	{
		return false;
	}
	zwin::Frame* const slot_frame_ptr = _slot_frame_arr [slot];
	zani::PrimitiveContainer* const slot_layer_ptr = _slot_layer_arr [slot];
	// Both faces are checked before either is inserted, so a refusal never leaves a child half
	// embedded. A child with no faces needs nothing from the slot and is simply linked.
	if ((child._embeddable_frame_ptr != nullptr && slot_frame_ptr == nullptr)
	||  (child._embeddable_primitive_ptr != nullptr && slot_layer_ptr == nullptr))
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Bundle %1%: embed of %2% refused, slot %3% is not filled.",
			_name_0, child._name_0, slot);
		return false;
	}
	if (child._embeddable_frame_ptr != nullptr)
	{
		slot_frame_ptr->insert_top(*child._embeddable_frame_ptr);
	}
	if (child._embeddable_primitive_ptr != nullptr)
	{
		slot_layer_ptr->push_back(*child._embeddable_primitive_ptr);
	}
	child._parent_ptr = this;
	child._slot_index = uint32_t(slot);
	_child_set.insert(&child);
	return true;
}

void Bundle::unembed(Bundle& child)
{
	if (child._parent_ptr != this)
	{
		return;
	}
	const unsigned long slot = child._slot_index;
	// The slot is checked again since set_nbr_slot may have shrunk the arrays after the embed. The
	// links are cut below even when there is nothing to remove the faces from.
	if (child._embeddable_frame_ptr != nullptr && slot < _slot_frame_arr.size() && _slot_frame_arr [slot] != nullptr)
	{
		_slot_frame_arr [slot]->remove(*child._embeddable_frame_ptr);
	}
	if (child._embeddable_primitive_ptr != nullptr && slot < _slot_layer_arr.size() && _slot_layer_arr [slot] != nullptr)
	{
		_slot_layer_arr [slot]->remove(*child._embeddable_primitive_ptr);
	}
	child._parent_ptr = nullptr;
	child._slot_index = NO_SLOT;
	_child_set.erase(&child);
}

void Bundle::process_event(EventBase& event)
{
	std::type_info const& type = typeid(event);
	// The handler's parameter is the event's own type: hand it the whole object.
	char& whole = *static_cast<char*>(dynamic_cast<void*>(&event));
	// The loop walks the live set, so a handler must stay registered until its own call has
	// returned.
	for (util::Delegate const& handler : _handler_set)
	{
		std::type_info const* const identity_ptr = handler.get_identity();
		if (handler.is_set() && identity_ptr != nullptr && *identity_ptr == type)
		{
			handler.signal(whole);
		}
		if (event.is_blocked())
		{
			return;
		}
	}
	for (Bundle* child_ptr : _child_set)
	{
		child_ptr->process_event(event);
		if (event.is_blocked())
		{
			return;
		}
	}
}

}  // namespace brn::zgeo
