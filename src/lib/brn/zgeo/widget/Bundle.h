#pragma once

#include "brn/util/Delegate.h"

#include <cstdint>
#include <set>
#include <vector>

namespace brn::zwin
{
class Frame;
}

namespace brn::zani
{
class Primitive;
class PrimitiveContainer;
}

namespace brn::zgeo
{

class EventBase;

// Keeps the two faces of a widget together: the frame and the primitive that
// stand for it in its parent, and numbered slots (a frame and a layer each)
// that child bundles are embedded into. A bundle never deletes a frame or a
// primitive: its owner releases them. GUI thread.
class Bundle
{
public:
	static constexpr uint32_t NO_SLOT = 0xFFFFFFFFu;

	// name_0 is kept as given: a literal.
	explicit Bundle(char const* name_0);
	virtual ~Bundle();

	Bundle(Bundle const&) = delete;
	Bundle& operator=(Bundle const&) = delete;

	char const* get_name() const { return _name_0; }
	Bundle* get_parent() const { return _parent_ptr; }
	uint32_t get_slot_index() const { return _slot_index; }
	std::set<Bundle*> const& get_children() const { return _child_set; }

	void set_embeddable(zwin::Frame& frame) { _embeddable_frame_ptr = &frame; }
	void set_embeddable(zani::Primitive& primitive) { _embeddable_primitive_ptr = &primitive; }
	zwin::Frame* get_embeddable_frame() const { return _embeddable_frame_ptr; }
	zani::Primitive* get_embeddable_primitive() const { return _embeddable_primitive_ptr; }

	// A bad slot index is refused (logged): nothing is set, null is answered.
	void set_nbr_slot(unsigned long nbr_slots);
	unsigned long get_nbr_slot() const { return _slot_frame_arr.size(); }
	void set_slot(unsigned long slot, zwin::Frame& frame);
	void set_slot(unsigned long slot, zani::PrimitiveContainer& layer);
	zwin::Frame* get_slot_frame(unsigned long slot) const;
	zani::PrimitiveContainer* get_slot_layer(unsigned long slot) const;

	// False, embedding nothing, for a slot that does not exist or lacks the
	// frame or layer the child needs.
	bool embed(Bundle& child, unsigned long slot);
	void unembed(Bundle& child);

	// Handlers take one event type by reference, matched exactly.
	void add_handler(util::Delegate const& handler) { _handler_set.insert(handler); }
	void remove_handler(util::Delegate const& handler) { _handler_set.erase(handler); }
	void process_event(EventBase& event);

private:
	bool check_slot(unsigned long slot, char const* what_0) const;

	Bundle* _parent_ptr = nullptr;
	uint32_t _slot_index = NO_SLOT;
	char const* _name_0;
	std::set<Bundle*> _child_set;
	zwin::Frame* _embeddable_frame_ptr = nullptr;
	zani::Primitive* _embeddable_primitive_ptr = nullptr;
	std::vector<zwin::Frame*> _slot_frame_arr;
	std::vector<zani::PrimitiveContainer*> _slot_layer_arr;
	std::set<util::Delegate> _handler_set;
};

}  // namespace brn::zgeo
