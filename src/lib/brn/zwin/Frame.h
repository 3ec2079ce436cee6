#pragma once

#include "brn/zgeo/Point.h"
#include "brn/zgeo/Size.h"
#include "brn/zwin/EventTypeCounter.h"
#include "brn/zwin/FramePtrOrder.h"
#include "brn/zwin/Frame_iterator.h"
#include "brn/zwin/MouseFrameRoundTripManager.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace brn::zwin
{

class CursorLink;
class Event;
class EventDispatcher;
class View;

// A node of a view's input tree: a rectangle in its parent's coordinates that
// receives input through the dispatchers attached to it. A frame may have
// several parents. Removing a child only flags its slot; the slot goes, and
// frames handed to the frame bin are deleted, when the GUI action ends. GUI
// thread only.
class Frame
{
public:
	typedef std::list<FramePtrOrder> ChildList;
	typedef Frame_iterator<Frame, ChildList::iterator> iterator;
	typedef Frame_iterator<Frame, ChildList::reverse_iterator> reverse_iterator;

	explicit Frame(char const* name_0);
	Frame(Frame const& other) = delete;
	Frame& operator=(Frame const& other) = delete;
	virtual ~Frame();

	char const* get_name() const { return _name_0; }
	View* get_view_ptr() const { return _view_ptr; }
	unsigned long get_view_binding_count() const { return _view_binding_count; }

	zgeo::Point const& get_origin() const { return _origin; }
	void set_origin(zgeo::Point const& origin);
	zgeo::Size const& get_bounds() const { return _bounds; }
	void set_bounds(zgeo::Size const& bounds);
	void activate(bool active_flag = true);
	void deactivate() { activate(false); }
	bool is_active() const { return _active_flag; }

	// Tree. The child inserted last is the top one.
	void insert_top(Frame& child);
	void bind(Frame& parent);
	void unbind(Frame& parent);
	// child must be a present child of this frame.
	void remove(Frame& child);
	void erase(iterator it);
	void remove_from_parents();
	void post_synchronize();
	iterator find_child(Frame& child);
	// The caller has removed the frame from its parents first.
	void set_destroyable();

	iterator begin() { return iterator(_child_list.begin(), _child_list.end()); }
	iterator end() { return iterator(_child_list.end(), _child_list.end()); }
	reverse_iterator rbegin() { return reverse_iterator(_child_list.rbegin(), _child_list.rend()); }
	reverse_iterator rend() { return reverse_iterator(_child_list.rend(), _child_list.rend()); }
	std::vector<Frame*> const& get_parents() const { return _parent_arr; }
	// Slots, removed ones included.
	size_t get_nbr_slots() const { return _child_list.size(); }

	// View binding.
	void bind_root(View& view);
	void unbind_root();
	void bind(View& view, unsigned long count);
	void unbind_view(unsigned long count);

	// Events.
	void add(EventDispatcher& dispatcher);
	void increment(EventTypeCounter const& cnt);
	void decrement(EventTypeCounter const& cnt);
	EventTypeCounter const& get_event_type_counter() const { return _event_cnt; }
	// Callers push the frame on the event's path and translate the event first.
	void handle_event(Event& event);
	virtual void propagate_children(Event& event);
	virtual void dispatch(Event& event);
	void mark(unsigned int value);
	bool is_marked() const { return _marked_flag; }
	void unbind_mfrt(Frame& a, Frame& b);
	MouseFrameRoundTripManager& use_mfrt() { return _mfrt; }

	void increment_mouse_in() { ++_mouse_in_cnt; }
	void decrement_mouse_in();
	int32_t get_mouse_in_count() const { return _mouse_in_cnt; }

	// Capture, focus and cursor: nothing while not attached to a view.
	void acquire_mouse_capture();
	void release_mouse_capture();
	void acquire_keyboard_focus();
	void release_keyboard_focus();
	void bind_next_keyboard_focus(Frame& next);
	void next_keyboard_focus();
	void previous_keyboard_focus();
	Frame* get_next_keyboard_focus_ptr() const { return _next_focus_ptr; }
	Frame* get_previous_keyboard_focus_ptr() const { return _previous_focus_ptr; }
	void set_cursor(std::string const& name, zgeo::Point const& hot_spot);
	void release_cursor();
	void obscure_cursor();

	virtual void layout_changed() {}
	virtual void mouse_entered(Event& event);
	virtual void mouse_exited(Event& event);
	virtual void mouse_target_lost(Event const& event);
	virtual void keyboard_focus_lost(Event const& event);

private:
	void notify_layout();
	void handle_mouse_moved(Event& event);
	void propagate_to_child(Event& event, Frame& child, bool inside_flag);
	void unbind_children_on_destruction();

	View* _view_ptr = nullptr;
	unsigned long _view_binding_count = 0;
	std::vector<Frame*> _parent_arr;
	char const* _name_0;
	ChildList _child_list;
	zgeo::Point _origin;
	zgeo::Size _bounds;
	bool _active_flag = true;
	bool _marked_flag = false;
	uint32_t _mark_value = 0;
	EventTypeCounter _event_cnt;
	MouseFrameRoundTripManager _mfrt;
	int32_t _mouse_in_cnt = 0;
	std::vector<EventDispatcher*> _dispatcher_arr;
	bool _children_done_flag = false;
	// Registered with the frame bin for compaction.
	bool _post_sync_pending_flag = false;
	Frame* _next_focus_ptr = nullptr;
	Frame* _previous_focus_ptr = nullptr;
	// Made on the first cursor request.
	std::unique_ptr<CursorLink> _cursor_link_aptr;
};

}  // namespace brn::zwin
