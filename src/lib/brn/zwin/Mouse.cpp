/*
 * Converts mouse values from view to frame coordinates on first read and caches the result. After
 * the event's transform changes, invalidate() must run, or get() goes on returning the value for
 * the former transform.
 */
#include "brn/zwin/Mouse.h"

#include "brn/zgeo/Size.h"
#include "brn/zwin/Event.h"

namespace brn::zwin
{

Mouse::PointProxy::PointProxy(Event const& event, bool vector_flag)
:	_event(event)
,	_vector_flag(vector_flag)
{
}

void Mouse::PointProxy::set(zgeo::Point const& view_pt)
{
	_raw = view_pt;
	_valid_flag = false;
}

zgeo::Point const& Mouse::PointProxy::get() const
{
	if (!_valid_flag)
	{
		if (_vector_flag)
		{
			zgeo::Size vec(_raw._x, _raw._y);
			_event.apply_transform(vec);
			_conv = zgeo::Point(vec._width, vec._height);
		}
		else
		{
			_conv = _raw;
			_event.get_affine_transform().apply_inverse(_conv, false);
		}
		_valid_flag = true;
	}
	return _conv;
}

// Locations are points and deltas are vectors: in a frame shifted right by 10 without scaling,
// location x 15 reads as 5, while a move of 3 stays 3.
Mouse::Mouse(Event const& event)
:	_location(event, false)
,	_previous_location(event, false)
,	_click_location(event, false)
,	_move_delta(event, true)
,	_wheel_delta(event, true)
{
}

void Mouse::invalidate()
{
	_location.invalidate();
	_previous_location.invalidate();
	_click_location.invalidate();
	_move_delta.invalidate();
	_wheel_delta.invalidate();
}

}  // namespace brn::zwin
