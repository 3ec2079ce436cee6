/*
 * Plays the part of a platform window in memory: tiles are blitted into a pixel array, while
 * zones, timers and pointer events are held in containers until they are asked for. Invalidated
 * zones are clipped and queued while the window is open, and redraw_pending turns them into
 * draw_rect calls. Posted pointer events leave their queue through the translator in
 * do_process_events.
 */
#include "pengui/headless/WindowImpl.h"

#include "pengui/headless/PngWriter.h"

#include <algorithm>

namespace pengui::headless
{

// Negative sizes are clamped to 0 before the framebuffer is sized from them, which relies on
// _fb_size being declared ahead of _fb_arr.
WindowImpl::WindowImpl(Coord2D const& size)
:	Window(size, std::make_unique<CursorServiceImpl>())
	// The window owns the service and made it above.
,	_cursor(static_cast<CursorServiceImpl&>(Window::use_cursor_service()))
,	_fb_size(std::max(size.x, 0), std::max(size.y, 0))
,	_fb_arr(std::size_t(_fb_size.x) * std::size_t(_fb_size.y))
{
	_editor.set_window(*this);
	set_text_line_editor(&_editor);
	_menu.set_window(*this);
	set_menu(&_menu);
}

WindowImpl::~WindowImpl()
{
	// The menu and editor are members and die before the Window base, so it must not keep pointers
	// to them.
	set_menu(nullptr);
	set_text_line_editor(nullptr);
}

int WindowImpl::redraw_pending()
{
	// Zones invalidated while drawing wait for the next call.
	std::vector<Rect> const zone_arr = std::move(_pending_arr);
	_pending_arr.clear();
	for (auto const& zone : zone_arr)
	{
		draw_rect(zone);
	}
	return int(zone_arr.size());
}

bool WindowImpl::fire_timer(int id)
{
	if (_timer_map.count(id) == 0)
	{
		return false;
	}
	timer_fired(id);
	return true;
}

int WindowImpl::do_process_events(int max_nbr)
{
	int nbr = 0;
	while (nbr < max_nbr && !_event_queue.empty())
	{
		// Copied and removed before translation, so that handling it may post further events to
		// the queue.
		EventTranslator::PointerEvent const event = _event_queue.front();
		_event_queue.pop_front();
		_translator.translate(event);
		++nbr;
	}
	return nbr;
}

AlphaRGB WindowImpl::get_pixel(int x, int y) const
{
	if (x < 0 || y < 0 || x >= _fb_size.x || y >= _fb_size.y)
	{
		return AlphaRGB();
	}
	return _fb_arr[std::size_t(y) * std::size_t(_fb_size.x) + std::size_t(x)];
}

int WindowImpl::save_png(std::string const& path) const
{
	return write_png_bgrx(path, _fb_arr.data(), _fb_size);
}

int WindowImpl::do_open(void* /*parent_ptr*/)
{
	if (_open_result != 0)
	{
		return _open_result;
	}
	// Set before resize, as do_invalidate drops zones while the window is closed.
	_open_flag = true;
	resize();
	return 0;
}

int WindowImpl::do_close()
{
	_open_flag = false;
	_pending_arr.clear();
	return 0;
}

// The view clips what it draws to itself, like a platform view.
void WindowImpl::do_invalidate(Rect const& zone)
{
	if (!_open_flag)
	{
		return;
	}
	Rect const clipped(std::max(zone.left, 0), std::max(zone.top, 0),
	                   std::min(zone.right, _fb_size.x), std::min(zone.bottom, _fb_size.y));
	if (clipped.left < clipped.right && clipped.top < clipped.bottom)
	{
		_pending_arr.push_back(clipped);
	}
}

bool WindowImpl::do_start_timer(int id, double period_s)
{
	_timer_map[id] = period_s;
	return true;
}

void WindowImpl::do_stop_timer(int id)
{
	_timer_map.erase(id);
}

void WindowImpl::do_blit(AlphaRGB const* pix_ptr, int stride, Coord2D const& pos,
                         Coord2D const& size)
{
	int const x0 = std::max(pos.x, 0);
	int const y0 = std::max(pos.y, 0);
	// The sum is taken in long long so that it cannot overflow. A 20-wide tile at x = -5 in a
	// 100-wide buffer gives x0 = 0 and x1 = 15, and its rows are read from their sixth pixel.
	int const x1 = int(std::min<long long>((long long) pos.x + size.x, _fb_size.x));
	int const y1 = int(std::min<long long>((long long) pos.y + size.y, _fb_size.y));
	for (int y = y0; y < y1; ++y)
	{
		AlphaRGB const* src_ptr = pix_ptr + std::size_t(y - pos.y) * std::size_t(stride) + (x0 - pos.x);
		std::copy(src_ptr, src_ptr + std::max(x1 - x0, 0),
		          _fb_arr.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(_fb_size.x) + std::size_t(x0)));
	}
}

}  // namespace pengui::headless
