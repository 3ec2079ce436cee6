#pragma once

#include "pengui/EventTranslator.h"
#include "pengui/Window.h"
#include "pengui/headless/CursorServiceImpl.h"
#include "pengui/headless/MenuImpl.h"
#include "pengui/headless/TextLineEditorImpl.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace pengui::headless
{

// The window without a display: a window-sized framebuffer that the tiles
// are blitted into, events injected through Window's event entries, timers
// fired by the caller or by the idle call, invalidated zones drawn on
// request. Pointer events posted in the form the display reports them wait
// for the idle call and go through the translator every back end uses.
class WindowImpl : public Window
{
public:
	explicit WindowImpl(Coord2D const& size);
	~WindowImpl() override;

	bool is_open() const { return _open_flag; }
	// Makes the next open fail with this code (0: succeed).
	void set_open_result(int ret) { _open_result = ret; }

	// Draws every zone invalidated since the last call; answers their number.
	int redraw_pending();
	std::vector<Rect> const& get_pending_zones() const { return _pending_arr; }

	// Queues a pointer event for the next idle call.
	void post_event(EventTranslator::PointerEvent const& event) { _event_queue.push_back(event); }
	std::size_t get_nbr_queued_events() const { return _event_queue.size(); }

	// Fires a running timer once; false when no such timer runs.
	bool fire_timer(int id);
	std::map<int, double> const& get_running_timers() const { return _timer_map; }

	bool is_pointer_visible() const { return _cursor.is_visible(); }
	// What the drags did to the pointer.
	CursorServiceImpl& use_cursor_recorder() { return _cursor; }

	TextLineEditorImpl& use_text_editor() { return _editor; }
	MenuImpl& use_popup_menu() { return _menu; }

	// (0, 0, 0, 0) outside the framebuffer.
	AlphaRGB get_pixel(int x, int y) const;
	// Writes the framebuffer as an 8-bit RGB PNG (the alpha byte is not shown);
	// 0, or -1 when the file could not be written.
	int save_png(std::string const& path) const;

private:
	int do_open(void* parent_ptr) override;
	int do_close() override;
	void do_invalidate(Rect const& zone) override;
	bool do_start_timer(int id, double period_s) override;
	void do_stop_timer(int id) override;
	void do_blit(AlphaRGB const* pix_ptr, int stride, Coord2D const& pos,
	             Coord2D const& size) override;
	void do_end_text_edit() override { _editor.opt_end_editing(); }
	int do_process_events(int max_nbr) override;
	// Every event posted here is input.
	int do_process_display_events(int /*max_nbr*/) override { return 0; }
	void do_redraw_pending() override { redraw_pending(); }

	CursorServiceImpl& _cursor;   // owned by the window
	TextLineEditorImpl _editor;
	MenuImpl _menu;
	EventTranslator _translator { *this };
	std::deque<EventTranslator::PointerEvent> _event_queue;
	Coord2D _fb_size;
	std::vector<AlphaRGB> _fb_arr;
	std::vector<Rect> _pending_arr;
	std::map<int, double> _timer_map;   // id -> period in seconds
	bool _open_flag = false;
	int _open_result = 0;
};

}  // namespace pengui::headless
