#pragma once

#include "brn/zwin/FramePath.h"

#include <cstddef>
#include <set>

namespace brn::zwin
{

class Event;
class Frame;

// Records through which frame paths the pointer is inside its frame, so a
// frame reachable through several parents gets one entered notification when
// the first path comes in and one exited when the last goes out.
class MouseFrameRoundTripManager
{
public:
	// Compares from the last elements towards the first; a path that runs out
	// first is the smaller.
	class ReverseLess
	{
	public:
		bool operator()(FramePath const& a, FramePath const& b) const;
	};

	explicit MouseFrameRoundTripManager(Frame& frame);
	MouseFrameRoundTripManager(MouseFrameRoundTripManager const& other) = delete;
	MouseFrameRoundTripManager& operator=(MouseFrameRoundTripManager const& other) = delete;
	virtual ~MouseFrameRoundTripManager() = default;

	// True when the pointer entered through its first path.
	bool notify_mouse_in(Event const& event);
	// True when the pointer left through its last path.
	bool notify_mouse_out(Event const& event);

	// The owner was detached from parent.
	void unbind(Frame& parent);
	// b, an ancestor of the owner or the owner, was detached from a.
	void unbind(Frame& a, Frame& b);

	static void increment(FramePath const& path);
	static void decrement(FramePath const& path);
	static bool has(FramePath const& path, Frame& a, Frame& b);

	size_t get_nbr_paths() const { return _path_set.size(); }

private:
	typedef std::set<FramePath, ReverseLess> PathSet;

	Frame& _frame;
	PathSet _path_set;
};

}  // namespace brn::zwin
