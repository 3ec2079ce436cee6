/*
 * Tracks the pointer and drives the platform cursor through a capture. capture hides the cursor
 * unless tracking is plain and, for a relative one, saves the anchor; set_mouse_location then
 * turns each event into a movement, which get_delta_mouse_move returns after warping back.
 */
#include "pengui/CursorManager.h"

#include "pengui/CursorServiceInterface.h"

namespace pengui
{

CursorManager::CursorManager(CursorServiceInterface& service)
:	_service(service)
{
	// Warps must not swallow the events that follow them.
	_service.set_events_suppression_interval(0);
}

CursorManager::~CursorManager()
{
	if (_captured_flag)
	{
		release();
	}
}

void CursorManager::set_mouse_location(Coord2D const& pos)
{
	// Must precede the overwrite: going from (100, 100) to (105, 98) yields (5, -2).
	_delta = pos - _mouse_location;
	_mouse_location = pos;
}

void CursorManager::capture(MouseCapture::TrackingType type)
{
	_tracking_type = type;
	if (type == MouseCapture::TrackingType_RELATIVE)
	{
		_saved_location = _mouse_location;
	}
	if (type != MouseCapture::TrackingType_PLAIN)
	{
		hide_mouse();
	}
	_captured_flag = true;
}

Coord2D CursorManager::get_delta_mouse_move()
{
	restore_mouse_location();
	return _delta;
}

void CursorManager::release()
{
	release_at(nullptr);
}

void CursorManager::release(Coord2D const& pos)
{
	release_at(&pos);
}

void CursorManager::release_at(Coord2D const* pos_ptr)
{
	if (_tracking_type == MouseCapture::TrackingType_RELATIVE)
	{
		if (pos_ptr != nullptr)
		{
			_saved_location = *pos_ptr;
		}
		restore_mouse_location();
	}
	// Mirrors the test in capture, so that a hide made there is matched by one show.
	if (_tracking_type != MouseCapture::TrackingType_PLAIN)
	{
		show_mouse();
	}
	_captured_flag = false;
}

void CursorManager::restore_mouse_location()
{
	_service.warp_cursor(_saved_location);
	// The next movement is thus measured from the anchor, while _delta keeps the last one.
	_mouse_location = _saved_location;
}

void CursorManager::show_mouse()
{
	_service.show_cursor();
	_hidden_flag = false;
}

void CursorManager::hide_mouse()
{
	_service.hide_cursor();
	_hidden_flag = true;
}

}  // namespace pengui
