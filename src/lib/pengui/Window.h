#pragma once

#include "pengui/AlphaRGB.h"
#include "pengui/CursorManager.h"
#include "pengui/CursorServiceInterface.h"
#include "pengui/WindowInterface.h"

#include <memory>
#include <utility>
#include <vector>

namespace pengui
{

class MessageDown;

// The window binding shared by the platform back ends: turns platform
// events into toolkit messages, serves the upward messages, runs the timers
// and tracks the pointer for captured drags. A back end (WindowImpl) feeds
// the event entries below and fills the platform hooks.
//
// Pointer positions are window coordinates. Under a relative capture the
// pointer is put back at its anchor after each move and the capturer
// receives the movement instead of a position (the cursor manager).
class Window : public WindowInterface
{
public:
	static constexpr int TILE_SIZE = 256;
	// A flood of platform events cannot hold the host's main thread for long:
	// the rest waits for the next idle call.
	static constexpr int MAX_EVENTS_PER_IDLE = 64;

	// The back end's pointer service, owned by the window.
	Window(Coord2D const& size, std::unique_ptr<CursorServiceInterface> cursor_ptr);
	~Window() override;

	int send_message(MessageInterface& msg) override;

	// Platform events. alt_keys: the toolkit's bits (control 1, shift 2, command 4).
	void draw_rect(Rect const& zone);
	void mouse_down(Coord2D const& pos, int click_count, int alt_keys);
	void right_mouse_down(Coord2D const& pos, int click_count, int alt_keys);
	void mouse_up(Coord2D const& pos, int alt_keys);
	void mouse_moved(Coord2D const& pos);
	void scroll_wheel(Coord2D const& pos, float delta_x, float delta_y, int alt_keys);
	void timer_fired(int id);

	// The editor's idle call (main thread): a bounded number of platform
	// events, the timers that are due on the process clock (each at most
	// once), then the zones invalidated meanwhile are drawn.
	void idle();
	// The idle call without input, for a host whose idle calls stop for a
	// while: exposed and invalidated zones are drawn and due timers fire,
	// while input waits for the next idle().
	void refresh();
	// Fires the timers due at now_s; answers how many fired.
	int fire_due_timers(double now_s);

	bool is_pointer_captured() const { return _cursor_mgr.is_mouse_captured(); }
	Coord2D const& get_pointer_pos() const { return _cursor_mgr.get_mouse_location(); }
	CursorManager& use_cursor_manager() { return _cursor_mgr; }
	CursorServiceInterface& use_cursor_service() { return *_cursor_ptr; }

protected:
	void resize() override;

private:
	class TileBuffer;

	// Marks a zone of the view for a later draw_rect.
	virtual void do_invalidate(Rect const& zone) = 0;
	// false when no platform timer could be made.
	virtual bool do_start_timer(int id, double period_s) = 0;
	virtual void do_stop_timer(int id) = 0;
	// Puts size pixels from pix (rows of stride pixels) on screen at pos.
	virtual void do_blit(AlphaRGB const* pix_ptr, int stride, Coord2D const& pos,
	                     Coord2D const& size) = 0;
	// A press anywhere in the view ends a running in-place text edit, with
	// what was typed.
	virtual void do_end_text_edit() = 0;
	// Handles at most max_nbr queued platform events; answers their number.
	virtual int do_process_events(int max_nbr) = 0;
	// The same for the queued events that are not input (exposures, the
	// window's own changes); input stays queued in its order.
	virtual int do_process_display_events(int max_nbr) = 0;
	// Draws the zones invalidated since the last call.
	virtual void do_redraw_pending() = 0;

	int handle_capture(MessageInterface& msg, bool& found_flag);
	int handle_timer(MessageInterface& msg, bool& found_flag);
	int handle_menu(MessageInterface& msg, bool& found_flag);
	int handle_text_input(MessageInterface& msg, bool& found_flag);
	void record_pointer(Coord2D const& pos) { _cursor_mgr.set_mouse_location(pos); }
	MessageHandlerInterface* prepare_mouse_message(Coord2D& pos);
	void send_mouse_message(Coord2D const& pos, int state, int alt_keys, int dbl_click);

	// Due timers fired from one scan of the map.
	static constexpr int TIMER_BATCH = 16;
	// Answers whether id was still set, then fired.
	bool fire_if_due(int id, double now_s);

	class TimerDue
	{
	public:
		double _period_s = 0;
		double _due_s = 0;
	};

	typedef std::vector<std::pair<int, TimerDue>> DueArray;
	// The first entry of id or above.
	DueArray::iterator find_due(int id);

	std::unique_ptr<TileBuffer> _tile_buf_ptr;
	// Platform timers outlive the view: they run until their handlers clear them.
	// Sorted by id, in one block: every idle call scans them, and nodes of
	// their own would each be a cold line, on pages of their own.
	DueArray _due_arr;
	// Declared first: the manager uses it up to its own end.
	std::unique_ptr<CursorServiceInterface> _cursor_ptr;
	CursorManager _cursor_mgr;
};

}  // namespace pengui
