/*
 * Links frames to parents and to a view, and carries events from a frame to its dispatchers and
 * children. handle_event chooses between dispatch and propagate_children, which comes back to
 * handle_event of the children through propagate_to_child. Handler counts flow the other way, up
 * through the parents, and decide which children are entered. Erasing a child unbinds it at once
 * but leaves its slot to post_synchronize, which FrameBin runs later, so the list keeps its shape
 * while an event walks it.
 */
#include "brn/zwin/Frame.h"

#include "brn/zgeo/Rect.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/CursorLink.h"
#include "brn/zwin/Event.h"
#include "brn/zwin/EventDispatcher.h"
#include "brn/zwin/FrameBin.h"
#include "brn/zwin/View.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace brn::zwin
{

// Just the pointer to the name is kept, so the text must outlive the frame.
Frame::Frame(char const* name_0)
:	_name_0(name_0)
,	_bounds(zgeo::Size::_infinity)
,	_mfrt(*this)
{
}

// Deleting B from a focus chain A, B, C joins A to C. The frame does not leave its own parents
// here, so that must have happened before.
Frame::~Frame()
{
	if (_previous_focus_ptr != nullptr)
	{
		_previous_focus_ptr->_next_focus_ptr = _next_focus_ptr;
	}
	if (_next_focus_ptr != nullptr)
	{
		_next_focus_ptr->_previous_focus_ptr = _previous_focus_ptr;
	}
	unbind_children_on_destruction();
	// A frame deleted by the bin may have asked it to compact this very frame
	// (a member dropping a child frame): the next round must not reach it.
	if (_post_sync_pending_flag)
	{
		FrameBin::use_instance().forget(*this);
	}
}

void Frame::unbind_children_on_destruction()
{
	// Every child is let go even when one throws: a child left with this
	// frame among its parents would reach it after it is gone.
	for (FramePtrOrder& slot : _child_list)
	{
		if (slot.was_removed())
		{
			continue;
		}
		Frame* const child_ptr = slot.get_frame_ptr();
		slot.remove();
		try
		{
			child_ptr->unbind(*this);
		}
		catch (std::exception const& e)
		{
			BRN_ZLOG(zlog::Debugger::Level_ERROR, "Uncatched Exception : %1%", e.what());
		}
		catch (...)
		{
			BRN_ZLOG(zlog::Debugger::Level_ERROR, "Uncatched Exception");
		}
	}
}

void Frame::set_origin(zgeo::Point const& origin)
{
	if (origin == _origin)
	{
		return;
	}
	_origin = origin;
	layout_changed();
	notify_layout();
}

void Frame::set_bounds(zgeo::Size const& bounds)
{
	if (bounds == _bounds)
	{
		return;
	}
	_bounds = bounds;
	layout_changed();
	notify_layout();
}

void Frame::activate(bool active_flag)
{
	if (active_flag == _active_flag)
	{
		return;
	}
	_active_flag = active_flag;
	layout_changed();
	notify_layout();
}

void Frame::notify_layout()
{
	if (_view_ptr != nullptr)
	{
		_view_ptr->notify_layout_changed();
	}
}

void Frame::insert_top(Frame& child)
{
	_child_list.emplace_back().set_frame(child);
	child.bind(*this);
}

// The frame gains the parent's binding count, the number of ways from a root to that parent: under
// a parent reached in 2 ways it gains 2. Its handler counts then go up through the parent and the
// parent's ancestors.
void Frame::bind(Frame& parent)
{
	_parent_arr.push_back(&parent);
	if (parent._view_ptr != nullptr)
	{
		bind(*parent._view_ptr, parent._view_binding_count);
	}
	parent.increment(_event_cnt);
	layout_changed();
	notify_layout();
}

void Frame::unbind(Frame& parent)
{
	parent.decrement(_event_cnt);
	unbind_mfrt(parent, *this);
	auto const it = std::find(_parent_arr.begin(), _parent_arr.end(), &parent);
	if (it != _parent_arr.end())
	{
		_parent_arr.erase(it);
	}
	// Both calls come before unbind_view, which may clear _view_ptr and leave notify_layout
	// without a view to tell.
	layout_changed();
	notify_layout();
	unbind_view(parent._view_binding_count);
}

void Frame::remove(Frame& child)
{
	iterator const it = find_child(child);
	if (it == end())
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Frame %1% is not a child of %2%.", child.get_name(), get_name());
		return;
	}
	erase(it);
}

void Frame::erase(iterator it)
{
	Frame& child = *it;
	child.unbind(*this);
	it.get_base()->remove();
	_post_sync_pending_flag = true;
	FrameBin::use_instance().require_post_synchronize(*this);
}

void Frame::remove_from_parents()
{
	while (!_parent_arr.empty())
	{
		Frame& parent = *_parent_arr.front();
		size_t const nbr_parents = _parent_arr.size();
		parent.remove(*this);
		// A parent that does not list this frame must not stall the loop.
		if (_parent_arr.size() == nbr_parents)
		{
			_parent_arr.erase(_parent_arr.begin());
		}
	}
}

// Destroys list nodes, so it must not run while the child list is being walked.
void Frame::post_synchronize()
{
	_post_sync_pending_flag = false;
	_child_list.remove_if([](FramePtrOrder const& slot) { return slot.was_removed(); });
}

Frame::iterator Frame::find_child(Frame& child)
{
	for (iterator it = begin(); it != end(); ++it)
	{
		if (&*it == &child)
		{
			return it;
		}
	}
	return end();
}

void Frame::set_destroyable()
{
	// Normally already detached; a frame still attached leaves its view now,
	// so the view keeps no timer, capture or focus on it.
	if (_view_ptr != nullptr && _view_binding_count > 0)
	{
		unbind_view(_view_binding_count);
	}
	_view_ptr = nullptr;
	FrameBin::use_instance().set_destroyable(*this);
}

void Frame::bind_root(View& view)
{
	bind(view, 1);
	layout_changed();
	notify_layout();
}

void Frame::unbind_root()
{
	layout_changed();
	notify_layout();
	unbind_view(1);
}

// Reaches a descendant once per way down, so a frame with two parents below this one gains count
// twice.
void Frame::bind(View& view, unsigned long count)
{
	if (_view_ptr == nullptr)
	{
		_view_ptr = &view;
		view.bind(*this);
	}
	_view_binding_count += count;
	for (Frame& child : *this)
	{
		child.bind(view, count);
	}
}

void Frame::unbind_view(unsigned long count)
{
	for (Frame& child : *this)
	{
		child.unbind_view(count);
	}
	// The count is unsigned: min() stops at 0, where 2 - 3 would wrap to a huge value.
	_view_binding_count -= std::min(count, _view_binding_count);
	if (_view_binding_count == 0 && _view_ptr != nullptr)
	{
		View& view = *_view_ptr;
		view.unbind(*this);
		_view_ptr = nullptr;
	}
}

// Handlers must be set on the dispatcher before this call, as its counts are read just once. The
// frame keeps a plain pointer and does not own the dispatcher.
void Frame::add(EventDispatcher& dispatcher)
{
	_dispatcher_arr.push_back(&dispatcher);
	EventTypeCounter cnt;
	dispatcher.get_cnt(cnt);
	increment(cnt);
}

// Adds cnt once per way up: if two parents share one grandparent, a single handler counts 2 there.
// decrement() takes the same ways, so the sums cancel out.
void Frame::increment(EventTypeCounter const& cnt)
{
	_event_cnt.increment(cnt);
	for (Frame* parent_ptr : _parent_arr)
	{
		parent_ptr->increment(cnt);
	}
}

void Frame::decrement(EventTypeCounter const& cnt)
{
	_event_cnt.decrement(cnt);
	for (Frame* parent_ptr : _parent_arr)
	{
		parent_ptr->decrement(cnt);
	}
}

// A target path limits dispatch to the target frame; frames above it just pass the event on. The
// target's children get nothing unless a dispatcher calls propagate_children itself. Without a
// path, this frame's handlers go first and the children follow unless the event was blocked.
void Frame::handle_event(Event& event)
{
	_children_done_flag = false;
	if (event.get_type() == Event::Type_MOUSE_MOVED)
	{
		if (event.has_target_frame_path())
		{
			if (!event.is_target_frame_path())
			{
				propagate_children(event);
			}
			else if (_event_cnt.does_support(event))
			{
				dispatch(event);
			}
		}
		else
		{
			handle_mouse_moved(event);
		}
		return;
	}

	if (!_event_cnt.does_support(event))
	{
		propagate_children(event);
	}
	else if (!event.has_target_frame_path())
	{
		dispatch(event);
		if (!event.is_blocked() && !_children_done_flag)
		{
			propagate_children(event);
		}
	}
	else if (event.is_target_frame_path())
	{
		dispatch(event);
	}
	else
	{
		propagate_children(event);
	}
}

// Enter comes before this frame's handlers and exit after its children, so a parent is entered
// before the frames below it and left after them. A frame holding the capture gets neither from
// here. A broadcast move is dispatched even with the pointer outside.
void Frame::handle_mouse_moved(Event& event)
{
	// Once a frame blocked the move, later frames see the pointer outside.
	bool const inside_flag = event.is_pointer_inside() && !event.is_mapping_changed();
	bool const track_flag = event.get_pass() == Event::Pass_POINTER
		&& (_view_ptr == nullptr || _view_ptr->get_mouse_capture_frame_ptr() != this);

	if (inside_flag && track_flag && _mfrt.notify_mouse_in(event))
	{
		mouse_entered(event);
	}

	if (_event_cnt.does_support(event) && (inside_flag || event.get_pass() == Event::Pass_BROADCAST))
	{
		dispatch(event);
		if (!event.is_blocked() && !_children_done_flag)
		{
			propagate_children(event);
		}
	}
	else
	{
		propagate_children(event);
	}

	if (!inside_flag && track_flag && _mfrt.notify_mouse_out(event))
	{
		mouse_exited(event);
	}
}

void Frame::propagate_children(Event& event)
{
	// A dispatcher may have walked the children already; this flag, reset by handle_event, keeps
	// them from getting the event twice.
	if (_children_done_flag)
	{
		return;
	}
	_children_done_flag = true;

	// The target's subtree gets the event as an ordinary one.
	bool const target_flag = event.has_target_frame_path() && event.is_target_frame_path();
	FramePath target_path;
	if (target_flag)
	{
		target_path.swap(event.use_target_frame_path());
	}
	if (_marked_flag)
	{
		event.mark(&typeid(*this), _mark_value);
	}

	// propagate_to_child overwrites the event's flag for the children, so this frame's own value
	// is kept and put back after the walk.
	bool const inside_flag = event.is_pointer_inside();
	auto walk = [this, &event, inside_flag](auto it, auto it_end)
	{
		while (it != it_end)
		{
			// The next present slot is taken before the child runs: the child
			// may remove itself or its siblings, which only flags their slots.
			auto it_next = it;
			++it_next;
			if (!it.get_base()->was_removed())
			{
				propagate_to_child(event, *it, inside_flag);
				if (event.is_propagation_stopped())
				{
					// Leaves just the lambda: the pointer flag and the target path are still put
					// back below.
					return;
				}
			}
			it = it_next;
		}
	};
	if (event.get_direction() == Event::Direction_TOP_TO_BOTTOM)
	{
		walk(rbegin(), rend());
	}
	else if (event.get_direction() == Event::Direction_BOTTOM_TO_TOP)
	{
		walk(begin(), end());
	}
	event.set_pointer_inside(inside_flag);

	if (target_flag)
	{
		target_path.swap(event.use_target_frame_path());
	}
}

// The hit test uses the parent's coordinates, so it precedes translate(): a child at (10, 20)
// sized 30 by 40 contains (15, 50). A miss ends other spatial events, but moves still go in so
// that frames can notice the exit, and a target path is followed wherever the pointer is.
void Frame::propagate_to_child(Event& event, Frame& child, bool inside_flag)
{
	if (!child._event_cnt.does_support(event))
	{
		return;
	}
	bool const spatial_flag = event.is_spatial();
	zgeo::Point const pt = spatial_flag ? event.get_mouse()._location.get() : zgeo::Point::_zero;
	bool const hit_flag = zgeo::Rect(child._origin, child._bounds).contains(pt);
	event.set_pointer_inside(inside_flag && hit_flag);
	if (!event.has_target_frame_path() && spatial_flag && event.get_type() != Event::Type_MOUSE_MOVED && !hit_flag)
	{
		return;
	}
	event.push(child);
	event.save();
	event.translate(child._origin._x, child._origin._y);
	if (child._active_flag)
	{
		child.handle_event(event);
	}
	event.restore();
	event.pop();
}

void Frame::dispatch(Event& event)
{
	// By index: a dispatcher may add another one to the frame.
	for (size_t pos = 0; pos < _dispatcher_arr.size(); ++pos)
	{
		_dispatcher_arr[pos]->dispatch(event);
		if (event.is_deflected())
		{
			break;
		}
	}
	// Deflection skips the remaining dispatchers of this frame only; the event travels on without
	// it.
	event.deflect(false);
}

void Frame::mark(unsigned int value)
{
	_marked_flag = true;
	_mark_value = value;
}

void Frame::unbind_mfrt(Frame& a, Frame& b)
{
	_mfrt.unbind(a, b);
	for (Frame& child : *this)
	{
		child.unbind_mfrt(a, b);
	}
}

void Frame::decrement_mouse_in()
{
	if (_mouse_in_cnt > 0)
	{
		--_mouse_in_cnt;
	}
}

void Frame::acquire_mouse_capture()
{
	if (_view_ptr != nullptr)
	{
		_view_ptr->acquire_mouse_capture(*this);
	}
}

// Does nothing unless this frame holds the capture, so one frame cannot end another's.
void Frame::release_mouse_capture()
{
	if (_view_ptr != nullptr && _view_ptr->get_mouse_capture_frame_ptr() == this)
	{
		_view_ptr->release_mouse_capture(*this);
	}
}

void Frame::acquire_keyboard_focus()
{
	if (_view_ptr != nullptr)
	{
		_view_ptr->acquire_keyboard_focus(*this);
	}
}

void Frame::release_keyboard_focus()
{
	if (_view_ptr != nullptr && _view_ptr->get_keyboard_focus_frame_ptr() == this)
	{
		_view_ptr->release_keyboard_focus(*this);
	}
}

void Frame::bind_next_keyboard_focus(Frame& next)
{
	_next_focus_ptr = &next;
	next._previous_focus_ptr = this;
}

void Frame::next_keyboard_focus()
{
	if (_view_ptr != nullptr && _next_focus_ptr != nullptr)
	{
		_view_ptr->give_keyboard_focus(*_next_focus_ptr);
	}
}

void Frame::previous_keyboard_focus()
{
	if (_view_ptr != nullptr && _previous_focus_ptr != nullptr)
	{
		_view_ptr->give_keyboard_focus(*_previous_focus_ptr);
	}
}

void Frame::set_cursor(std::string const& name, zgeo::Point const& hot_spot)
{
	if (_view_ptr == nullptr)
	{
		return;
	}
	if (_cursor_link_aptr == nullptr)
	{
		_cursor_link_aptr = std::make_unique<CursorLink>();
	}
	_cursor_link_aptr->set(name, hot_spot);
}

void Frame::release_cursor()
{
	if (_view_ptr != nullptr && _cursor_link_aptr != nullptr)
	{
		_cursor_link_aptr->unset();
	}
}

// Needs no earlier set_cursor, as it makes the link itself.
void Frame::obscure_cursor()
{
	if (_view_ptr == nullptr)
	{
		return;
	}
	if (_cursor_link_aptr == nullptr)
	{
		_cursor_link_aptr = std::make_unique<CursorLink>();
	}
	_cursor_link_aptr->obscure();
}

// An empty hook for derived classes, called by handle_mouse_moved before the move is dispatched.
void Frame::mouse_entered(Event& /*event*/)
{
}

void Frame::mouse_exited(Event& /*event*/)
{
}

void Frame::mouse_target_lost(Event const& /*event*/)
{
}

void Frame::keyboard_focus_lost(Event const& /*event*/)
{
}

}  // namespace brn::zwin
