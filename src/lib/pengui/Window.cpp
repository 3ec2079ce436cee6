/*
 * Turns platform events into toolkit messages for the mouse capturer or the control tree, and
 * answers the messages that controls send up. An upward message is offered to one group of
 * handlers after another until one claims it. A timer request goes both to the platform hook and
 * to a sorted list of due times, so its tick can come from timer_fired directly or from an idle or
 * refresh call. The mouse entries record the pointer before they pick a receiver, and drawing goes
 * through one tile buffer that the back end copies to the screen.
 */
#include "pengui/Window.h"

#include "pengui/ClearTimer.h"
#include "pengui/ControlInterface.h"
#include "pengui/CtrlGroupNodeInterface.h"
#include "pengui/Invalidate.h"
#include "pengui/Menu.h"
#include "pengui/MenuRequest.h"
#include "pengui/MouseClick.h"
#include "pengui/MouseDirectCapture.h"
#include "pengui/MouseDirectRelease.h"
#include "pengui/MouseMove.h"
#include "pengui/MouseRelease.h"
#include "pengui/MouseWheelMove.h"
#include "pengui/Notify.h"
#include "pengui/RenderingBufferInterface.h"
#include "pengui/SetTimer.h"
#include "pengui/TextInputRequest.h"
#include "pengui/TextInputStop.h"
#include "pengui/TextLineEditorInterface.h"
#include "sys/fnc.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace pengui
{

// The one tile buffer of the window: plain memory, shown through the back end.
// An instance whose editor never opens never draws: the pixels are taken at
// the first redraw and kept from then on.
class Window::TileBuffer : public RenderingBufferInterface
{
public:
	explicit TileBuffer(Window& win)
	:	RenderingBufferInterface(Coord2D(TILE_SIZE, TILE_SIZE))
	,	_win(win)
	{
	}

	AlphaRGB* get_data_ptr() override { return use_pixels(); }
	void blit(Coord2D const& pos, Coord2D const& size) override
	{
		// Rows stay 256 pixels apart even when the tile is cut at the zone's edge, say to 88
		// pixels, so the stride is TILE_SIZE and not size.x.
		_win.do_blit(use_pixels(), TILE_SIZE, pos, size);
	}

private:
	AlphaRGB* use_pixels()
	{
		if (_pix_arr.empty())
		{
			// Taken once, 65,536 pixels, and not resized again, so a pointer handed out earlier
			// stays valid for the buffer's lifetime.
			_pix_arr.resize(std::size_t(TILE_SIZE) * TILE_SIZE);
		}
		return _pix_arr.data();
	}

	Window& _win;
	std::vector<AlphaRGB> _pix_arr;
};

Window::Window(Coord2D const& size, std::unique_ptr<CursorServiceInterface> cursor_ptr)
:	WindowInterface(size)
,	_tile_buf_ptr(std::make_unique<TileBuffer>(*this))
,	_cursor_ptr(std::move(cursor_ptr))
,	_cursor_mgr(*_cursor_ptr)
{
	set_rd_buf(_tile_buf_ptr.get());
}

Window::~Window() = default;

void Window::resize()
{
	// set_size stores the new size before it calls this, so the zone covers the whole new area.
	Invalidate msg(0, 0, get_size().x, get_size().y);
	send_message(msg);
}

// Kinds are disjoint: at most one branch handles a message.
int Window::send_message(MessageInterface& msg)
{
	if (dynamic_cast<MessageUp*>(&msg) == nullptr)
	{
		return -1;
	}
	if (auto const* p = dynamic_cast<Invalidate*>(&msg))
	{
		do_invalidate(p->get_zone());
		return 0;
	}
	// Each handler gets the flag as true and clears it only when the message is not its kind. The
	// flag decides, not the result: a -1 with the flag still set is a final answer.
	bool found_flag = true;
	int ret = handle_capture(msg, found_flag);
	if (found_flag)
	{
		return ret;
	}
	found_flag = true;
	ret = handle_timer(msg, found_flag);
	if (found_flag)
	{
		return ret;
	}
	found_flag = true;
	ret = handle_menu(msg, found_flag);
	if (found_flag)
	{
		return ret;
	}
	return handle_text_input(msg, found_flag);
}

// Without a menu driver a request is answered -1.
int Window::handle_menu(MessageInterface& msg, bool& found_flag)
{
	auto const* p = dynamic_cast<MenuRequest*>(&msg);
	if (p == nullptr)
	{
		found_flag = false;
		return -1;
	}
	Menu* const menu_ptr = use_menu();
	if (menu_ptr == nullptr)
	{
		return -1;
	}
	const int ret = menu_ptr->begin(*p);
	if (ret == 0)
	{
		menu_ptr->stop();
	}
	return ret;
}

int Window::handle_capture(MessageInterface& msg, bool& found_flag)
{
	if (auto const* p = dynamic_cast<MouseCapture*>(&msg))
	{
		// A former capturer is sent MouseCaptureLost inside this call, before the cursor manager
		// learns of the new capture.
		capture_mouse(p->get_target(), p->get_tracking_type(), &get_pointer_pos());
		_cursor_mgr.capture(p->get_tracking_type());
		return 0;
	}
	if (auto const* p = dynamic_cast<MouseRelease*>(&msg))
	{
		// A release while nothing is captured changes nothing and still answers 0, so a control
		// may release twice.
		if (get_mouse_capturer() != nullptr)
		{
			release_mouse();
			if (p->has_new_pos())
			{
				_cursor_mgr.release(p->get_new_pos());
			}
			else
			{
				_cursor_mgr.release();
			}
		}
		return 0;
	}
	if (auto const* p = dynamic_cast<MouseDirectCapture*>(&msg))
	{
		capture_direct_mouse(p->get_target());
		return 0;
	}
	if (auto const* p = dynamic_cast<MouseDirectRelease*>(&msg))
	{
		release_direct_mouse(p->get_target());
		return 0;
	}
	found_flag = false;
	return -1;
}

int Window::handle_timer(MessageInterface& msg, bool& found_flag)
{
	if (auto const* p = dynamic_cast<SetTimer*>(&msg))
	{
		// The target is registered before the platform timer starts, so even an immediate tick
		// finds its handler.
		WindowInterface::set_timer(p->get_id(), p->get_target());
		double const period_s = double(p->get_delay());
		if (!do_start_timer(p->get_id(), period_s))
		{
			return -1;
		}
		// The first tick is due one full period from now: 0.05 s set at 10.00 is due at 10.05.
		// Setting an id that is already listed overwrites its entry and so restarts the period.
		TimerDue const due { period_s, sys::get_time_stamp() + period_s };
		auto const it = find_due(p->get_id());
		if (it != _due_arr.end() && it->first == p->get_id())
		{
			it->second = due;
		}
		else
		{
			// find_due gave the first entry above this id, or the end; inserting there keeps the
			// array sorted, which its binary search relies on.
			_due_arr.insert(it, { p->get_id(), due });
		}
		return 0;
	}
	if (auto const* p = dynamic_cast<ClearTimer*>(&msg))
	{
		do_stop_timer(p->get_id());
		auto const it = find_due(p->get_id());
		if (it != _due_arr.end() && it->first == p->get_id())
		{
			_due_arr.erase(it);
		}
		// The answer comes from the base's handler list: 0 when the id had a handler, -1 when it
		// had none.
		return WindowInterface::clear_timer(p->get_id());
	}
	found_flag = false;
	return -1;
}

int Window::handle_text_input(MessageInterface& msg, bool& found_flag)
{
	TextLineEditorInterface* const editor_ptr = use_text_line_editor();
	if (auto const* p = dynamic_cast<TextInputRequest*>(&msg))
	{
		if (editor_ptr == nullptr)
		{
			return -1;
		}
		// There is one editor for the whole window, so an edit in progress is stopped before the
		// next begins.
		if (editor_ptr->is_running())
		{
			editor_ptr->stop();
		}
		return editor_ptr->begin(*p);
	}
	if (dynamic_cast<TextInputStop*>(&msg) != nullptr)
	{
		return (editor_ptr != nullptr && editor_ptr->is_running()) ? editor_ptr->stop() : -1;
	}
	found_flag = false;
	return -1;
}

void Window::draw_rect(Rect const& zone)
{
	split_redraw(zone);
}

// Records the pointer and picks the receiver; under a relative capture pos
// becomes the movement and the pointer goes back to its anchor.
MessageHandlerInterface* Window::prepare_mouse_message(Coord2D& pos)
{
	MessageHandlerInterface* const capturer_ptr = get_mouse_capturer();
	if (capturer_ptr != nullptr)
	{
		if (get_capture_type() == MouseCapture::TrackingType_RELATIVE)
		{
			pos = _cursor_mgr.get_delta_mouse_move();
		}
		return capturer_ptr;
	}
	// This is null when no control root is set, so callers test the result before sending.
	return get_ctrl_group_root();
}

void Window::send_mouse_message(Coord2D const& pos, int state, int alt_keys, int dbl_click)
{
	Coord2D msg_pos = pos;
	MessageHandlerInterface* const target_ptr = prepare_mouse_message(msg_pos);
	if (target_ptr == nullptr)
	{
		return;
	}
	MouseClick msg(Rect(msg_pos.x, msg_pos.y, msg_pos.x, msg_pos.y), msg_pos,
	               MouseMessage::MouseState(state), MouseMessage::AltKeys(alt_keys),
	               MouseMessage::MouseState(dbl_click));
	target_ptr->send_message(msg);
}

void Window::mouse_down(Coord2D const& pos, int click_count, int alt_keys)
{
	record_pointer(pos);
	// Done before the click count is tested, so a press that is dropped below still ends the text
	// edit.
	do_end_text_edit();
	// Third and later clicks of a series are dropped.
	if (click_count > 2)
	{
		return;
	}
	// A left press with control held is sent as a right press.
	int const state = ((alt_keys & MouseMessage::AltKeys_CTRL) != 0)
		? MouseMessage::MouseState_RIGHT : MouseMessage::MouseState_LEFT;
	send_mouse_message(pos, state, alt_keys, (click_count == 2) ? 1 : 0);
}

void Window::right_mouse_down(Coord2D const& pos, int click_count, int alt_keys)
{
	record_pointer(pos);
	do_end_text_edit();
	// Stricter than the left button: the second click of a series is dropped too, so no right
	// double click is sent.
	if (click_count != 1)
	{
		return;
	}
	send_mouse_message(pos, MouseMessage::MouseState_RIGHT, alt_keys, 0);
}

void Window::mouse_up(Coord2D const& pos, int alt_keys)
{
	record_pointer(pos);
	send_mouse_message(pos, MouseMessage::MouseState_RELEASED, alt_keys, 0);
}

void Window::mouse_moved(Coord2D const& pos)
{
	record_pointer(pos);
	// Controls registered for direct moves hear every move; the ordinary move message below is
	// sent only during a capture.
	mouse_direct_move(pos);
	if (!_cursor_mgr.is_mouse_captured())
	{
		return;
	}
	Coord2D msg_pos = pos;
	MessageHandlerInterface* const target_ptr = prepare_mouse_message(msg_pos);
	if (target_ptr != nullptr)
	{
		MouseMove msg(Rect(msg_pos.x, msg_pos.y, msg_pos.x, msg_pos.y), msg_pos);
		target_ptr->send_message(msg);
	}
}

void Window::scroll_wheel(Coord2D const& pos, float delta_x, float delta_y, int alt_keys)
{
	record_pointer(pos);
	Coord2D msg_pos = pos;
	MessageHandlerInterface* const target_ptr = prepare_mouse_message(msg_pos);
	if (target_ptr != nullptr)
	{
		MouseWheelMove msg(Rect(msg_pos.x, msg_pos.y, msg_pos.x, msg_pos.y), msg_pos,
		                   delta_x, delta_y, MouseMessage::AltKeys(alt_keys));
		target_ptr->send_message(msg);
	}
}

void Window::timer_fired(int id)
{
	// A dialog opened by the handler then counts as this window's own and does not hold the
	// others.
	ServeScope serve(*this);
	MessageHandlerInterface* const handler_ptr = get_component_with_timer_id(id);
	// A tick for an id that has no handler, such as one cleared just before, is dropped.
	if (handler_ptr != nullptr)
	{
		Notify msg(id, sys::get_time_stamp());
		handler_ptr->send_message(msg);
	}
}

void Window::idle()
{
	ServeScope serve(*this);
	// Events come first and drawing last, so zones invalidated by input or by timer handlers are
	// drawn in this same call.
	do_process_events(MAX_EVENTS_PER_IDLE);
	fire_due_timers(sys::get_time_stamp());
	do_redraw_pending();
}

void Window::refresh()
{
	ServeScope serve(*this);
	do_process_display_events(MAX_EVENTS_PER_IDLE);
	fire_due_timers(sys::get_time_stamp());
	do_redraw_pending();
}

// A late timer fires once and starts a new period: ticks missed while the
// host was busy are not made up in a burst. A handler may set or clear
// timers while it runs, so each id is looked up again before it fires. The
// due ids are taken in batches on the stack, in the order of ids, each id
// seen once: the editor's idle call allocates nothing here.
int Window::fire_due_timers(double now_s)
{
	int nbr_fired = 0;
	int from_id = std::numeric_limits<int>::min();
	bool more_flag = true;
	while (more_flag)
	{
		std::array<int, TIMER_BATCH> id_arr;
		int nbr_ids = 0;
		more_flag = false;
		for (auto it = find_due(from_id); it != _due_arr.end(); ++it)
		{
			if (nbr_ids == TIMER_BATCH)
			{
				// Scanning resumes from this id, not from the iterator, because the handlers fired
				// in between may insert or erase entries. With 20 due timers, 16 fire, then the
				// other 4.
				from_id = it->first;
				more_flag = true;
				break;
			}
			if (it->second._due_s <= now_s)
			{
				id_arr[std::size_t(nbr_ids)] = it->first;
				++nbr_ids;
			}
		}
		for (int i = 0; i < nbr_ids; ++i)
		{
			nbr_fired += fire_if_due(id_arr[std::size_t(i)], now_s) ? 1 : 0;
		}
	}
	return nbr_fired;
}

bool Window::fire_if_due(int id, double now_s)
{
	auto const it = find_due(id);
	if (it == _due_arr.end() || it->first != id)
	{
		return false;
	}
	TimerDue& due = it->second;
	// Adding to the old due time keeps the rhythm: with a period of 0.05 due at 10.00 and served
	// at 10.02, the next is 10.05. Served at 10.20, 10.05 is already past, so the next becomes
	// 10.25.
	due._due_s += due._period_s;
	if (due._due_s <= now_s)
	{
		due._due_s = now_s + due._period_s;
	}
	// The due time must be updated before this call: the handler may set or clear timers, which
	// can leave the reference into the array dangling.
	timer_fired(id);
	return true;
}

Window::DueArray::iterator Window::find_due(int id)
{
	return std::lower_bound(_due_arr.begin(), _due_arr.end(), id,
	                        [] (DueArray::value_type const& e, int key) { return e.first < key; });
}

}  // namespace pengui
