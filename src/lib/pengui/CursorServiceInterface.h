#pragma once

#include "pengui/Coord2D.h"

namespace pengui
{

// The platform's system pointer, in the screen space of the window's events.
// Hides and shows are counted by the platform: the pointer shows again only
// after as many shows as hides.
class CursorServiceInterface
{
public:
	CursorServiceInterface() = default;
	CursorServiceInterface(CursorServiceInterface const&) = delete;
	CursorServiceInterface& operator=(CursorServiceInterface const&) = delete;
	virtual ~CursorServiceInterface() = default;

	void hide_cursor() { do_hide_cursor(); }
	void show_cursor() { do_show_cursor(); }
	void warp_cursor(Coord2D const& pos) { do_warp_cursor(pos); }
	// Time during which the platform drops local events after a warp.
	void set_events_suppression_interval(double seconds) { do_set_events_suppression_interval(seconds); }

private:
	virtual void do_hide_cursor() = 0;
	virtual void do_show_cursor() = 0;
	virtual void do_warp_cursor(Coord2D const& pos) = 0;
	virtual void do_set_events_suppression_interval(double seconds) = 0;
};

}  // namespace pengui
