#pragma once

#include "pengui/Coord2D.h"
#include "pengui/MouseCapture.h"

namespace pengui
{

class CursorServiceInterface;

// Belongs to the window: hides, holds and restores the system pointer while
// a control has the mouse, so that a drag may go on over any distance.
// Under a relative capture the pointer is held at the place where the
// capture began and each event yields its movement. Captures and releases
// must stay paired: the platform counts hides and shows.
class CursorManager
{
public:
	// The service is not owned and must outlive the manager.
	explicit CursorManager(CursorServiceInterface& service);
	CursorManager(CursorManager const&) = delete;
	CursorManager& operator=(CursorManager const&) = delete;
	// Releases a capture still in force.
	virtual ~CursorManager();

	// The window records every event's pointer position here.
	void set_mouse_location(Coord2D const& pos);
	Coord2D const& get_mouse_location() const { return _mouse_location; }
	bool is_mouse_captured() const { return _captured_flag; }
	MouseCapture::TrackingType get_tracking_type() const { return _tracking_type; }
	bool is_hidden() const { return _hidden_flag; }

	void capture(MouseCapture::TrackingType type);
	// Puts the pointer back where it is held and answers the last movement.
	Coord2D get_delta_mouse_move();
	void release();
	// With a relative capture the pointer reappears at pos.
	void release(Coord2D const& pos);
	void restore_mouse_location();
	void show_mouse();
	void hide_mouse();

private:
	void release_at(Coord2D const* pos_ptr);

	CursorServiceInterface& _service;
	Coord2D _mouse_location { -1000, -1000 };
	Coord2D _delta { -1000, -1000 };
	Coord2D _saved_location { -1000, -1000 };
	bool _captured_flag = false;
	MouseCapture::TrackingType _tracking_type = MouseCapture::TrackingType_PLAIN;
	bool _hidden_flag = false;
};

}  // namespace pengui
