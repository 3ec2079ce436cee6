#pragma once

#include "pengui/CursorServiceInterface.h"

struct _XDisplay;

namespace pengui::x11
{

// The pointer over the editor's X window, in that window's coordinates.
// Hidden by a blank cursor on the window (the pointer shows again over
// the host), warped with XWarpPointer. Without a target (the window
// closed) the hide count is kept and nothing is sent.
class CursorServiceImpl : public CursorServiceInterface
{
public:
	~CursorServiceImpl() override;

	// Called by the window at open (with its window) and close (null, 0).
	void set_target(_XDisplay* display_ptr, unsigned long window);
	bool is_visible() const { return _hide_count <= 0; }
	int get_nbr_warps() const { return _nbr_warps; }

private:
	void do_hide_cursor() override;
	void do_show_cursor() override;
	void do_warp_cursor(Coord2D const& pos) override;
	void do_set_events_suppression_interval(double /*seconds*/) override {}

	void apply_visibility();
	void free_blank();

	_XDisplay* _display_ptr = nullptr;
	unsigned long _window = 0;
	unsigned long _blank = 0;   // cursor
	int _hide_count = 0;
	int _nbr_warps = 0;
};

}  // namespace pengui::x11
