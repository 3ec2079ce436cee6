/*
 * Keeps the set of frame paths through which the pointer is inside, and adjusts the mouse-in count
 * of each frame on a path when that path joins or leaves the set. Counts change only with a real
 * insert or erase, so a repeated notice does not unbalance them. Detaching drops the affected
 * paths and lowers their counts, but returns no exit result.
 */
#include "brn/zwin/MouseFrameRoundTripManager.h"

#include "brn/zwin/Event.h"
#include "brn/zwin/Frame.h"

#include <functional>

namespace brn::zwin
{

// Paths A, B, D and A, C, D agree on D, so B against C decides; B, D sorts before A, B, D because
// it runs out first.
bool MouseFrameRoundTripManager::ReverseLess::operator()(FramePath const& a, FramePath const& b) const
{
	auto it_a = a.rbegin();
	auto it_b = b.rbegin();
	// Unlike the built-in <, std::less gives a total order even for pointers to unrelated objects,
	// which the set needs.
	std::less<Frame*> const ptr_less;
	for (; it_a != a.rend() && it_b != b.rend(); ++it_a, ++it_b)
	{
		if (it_a->_frame_ptr != it_b->_frame_ptr)
		{
			return ptr_less(it_a->_frame_ptr, it_b->_frame_ptr);
		}
		if (it_a->_nbr != it_b->_nbr)
		{
			return it_a->_nbr < it_b->_nbr;
		}
	}
	return it_a == a.rend() && it_b != b.rend();
}

MouseFrameRoundTripManager::MouseFrameRoundTripManager(Frame& frame)
:	_frame(frame)
{
}

bool MouseFrameRoundTripManager::notify_mouse_in(Event const& event)
{
	FramePath const path = event.get_frame_path();
	bool const was_empty_flag = _path_set.empty();
	if (_path_set.insert(path).second)
	{
		increment(path);
	}
	// Entering by two paths in turn gives true, then false, as the set is no longer empty.
	return was_empty_flag && !_path_set.empty();
}

bool MouseFrameRoundTripManager::notify_mouse_out(Event const& event)
{
	FramePath const path = event.get_frame_path();
	bool const was_empty_flag = _path_set.empty();
	if (_path_set.erase(path) == 1)
	{
		decrement(path);
	}
	return !was_empty_flag && _path_set.empty();
}

void MouseFrameRoundTripManager::unbind(Frame& parent)
{
	for (auto it = _path_set.begin(); it != _path_set.end();)
	{
		FramePath const& path = *it;
		// The element before the last is the parent this path came through; a path of one element
		// has none.
		if (path.size() >= 2 && path[path.size() - 2]._frame_ptr == &parent)
		{
			// The path is a reference into the set, so the counts must go down before the erase.
			decrement(path);
			it = _path_set.erase(it);
		}
		else
		{
			++it;
		}
	}
}

void MouseFrameRoundTripManager::unbind(Frame& a, Frame& b)
{
	for (auto it = _path_set.begin(); it != _path_set.end();)
	{
		if (has(*it, a, b))
		{
			decrement(*it);
			it = _path_set.erase(it);
		}
		else
		{
			++it;
		}
	}
}

void MouseFrameRoundTripManager::increment(FramePath const& path)
{
	for (auto it = path.rbegin(); it != path.rend(); ++it)
	{
		it->_frame_ptr->increment_mouse_in();
	}
}

void MouseFrameRoundTripManager::decrement(FramePath const& path)
{
	for (auto it = path.rbegin(); it != path.rend(); ++it)
	{
		it->_frame_ptr->decrement_mouse_in();
	}
}

bool MouseFrameRoundTripManager::has(FramePath const& path, Frame& a, Frame& b)
{
	for (size_t pos = path.size(); pos > 0; --pos)
	{
		if (path[pos - 1]._frame_ptr == &b)
		{
			// In the path r, a, b, c the search stops at b with pos 3 and finds a at index 1. When
			// b is the first element nothing precedes it, and the answer is false.
			return pos >= 2 && path[pos - 2]._frame_ptr == &a;
		}
	}
	return false;
}

}  // namespace brn::zwin
