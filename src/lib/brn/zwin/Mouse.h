#pragma once

#include "brn/zgeo/Point.h"

#include <cstdint>

namespace brn::zwin
{

class Event;

// The mouse part of an event. Values are kept in view coordinates and read in
// the coordinates of the frame handling the event.
class Mouse
{
public:
	// One value with its conversion cached until the event's transform moves.
	class PointProxy
	{
	public:
		// A vector is mapped by the linear part only (no translation).
		PointProxy(Event const& event, bool vector_flag);
		PointProxy(PointProxy const& other) = delete;
		PointProxy& operator=(PointProxy const& other) = delete;
		virtual ~PointProxy() = default;

		void set(zgeo::Point const& view_pt);
		zgeo::Point const& get_raw() const { return _raw; }
		zgeo::Point const& get() const;
		void invalidate() { _valid_flag = false; }

	private:
		Event const& _event;
		bool _vector_flag;
		zgeo::Point _raw;
		mutable zgeo::Point _conv;
		mutable bool _valid_flag = false;
	};

	explicit Mouse(Event const& event);
	virtual ~Mouse() = default;

	// Marks every proxy stale.
	void invalidate();

	PointProxy _location;
	PointProxy _previous_location;
	PointProxy _click_location;
	PointProxy _move_delta;
	PointProxy _wheel_delta;
	bool _button_down_flag = false;
	// 1 primary, 2 secondary.
	int32_t _button = 0;
	int32_t _click_count = 0;
};

}  // namespace brn::zwin
