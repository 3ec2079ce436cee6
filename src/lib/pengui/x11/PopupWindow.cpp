/*
 * Runs a modal menu in its own event loop until an item is chosen, the user cancels or the
 * connection is lost. The open menus form a stack of levels: the first holds the grabs, the last
 * takes the keys. The input handlers change highlights, scroll positions and the stack, and mark
 * levels dirty; the loop draws dirty levels once no menu event waits. Rows stay in content
 * coordinates, and scrolling changes how these map to the window. X resources are freed through
 * the stack, so a level is pushed even when showing it failed.
 */
#include "pengui/x11/PopupWindow.h"

#include "pengui/FontInterface.h"
#include "pengui/x11/PixelBuffer.h"
#include "pengui/x11/RenderingBufferImpl.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>

namespace pengui::x11
{

namespace
{

// AlphaRGB is initialised in the order blue, green, red, alpha, so the arguments are turned round
// here.
AlphaRGB rgb(int r, int g, int b)
{
	return AlphaRGB { std::uint8_t(b), std::uint8_t(g), std::uint8_t(r), 255 };
}

long const menu_event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask;
// The longest wait for input, and so also the time between two steps of an arrow band that
// scrolls.
int const poll_ms = 50;
// Rows the wheel moves a scrolling menu by.
int const wheel_rows = 3;

// A triangle of height h: pointing right from its left side's middle at
// (x, y) (dir 0), or up (1) or down (2) from its apex at (x, y).
void fill_triangle(PixelBuffer& buf, int x, int y, int h, int dir, AlphaRGB col)
{
	for (int i = 0; i < h; ++i)
	{
		// For h = 5, dir 1 widens from 1 pixel at y to 9 at y + 4, and dir 2 narrows from 9 at y
		// to 1 at y + 4.
		int const half = (dir == 2) ? h - 1 - i : i;
		if (dir == 0)
		{
			buf.fill(Rect(x + i, y - (h - 1 - i), x + i + 1, y + (h - i)), col);
		}
		else
		{
			buf.fill(Rect(x - half, y + i, x + half + 1, y + i + 1), col);
		}
	}
}

// Xlib calls this while it walks its queue, so it must make no Xlib calls itself. Events it
// refuses, such as those of the editor's window, stay queued for the editor's own loop.
Bool is_menu_event(::Display* /*display_ptr*/, XEvent* ev_ptr, XPointer arg)
{
	auto const& win_arr = *reinterpret_cast<std::vector<unsigned long> const*>(arg);
	return std::find(win_arr.begin(), win_arr.end(), ev_ptr->xany.window) != win_arr.end() ? True : False;
}

}  // namespace

// One menu of the cascade: its rows, where its window lies on the screen
// and how far it is scrolled.
class PopupWindow::Level
{
public:
	std::vector<Row> _row_arr;
	int _content_h = 0;
	Rect _rect;            // the window, in screen coordinates
	int _scroll = 0;       // content pixels above the view
	int _highlight = -1;
	int _parent_row = -1;  // the entry of the level above that opened this one
	// Zero until show_level() makes the window; close_levels_after() relies on that to free only
	// what exists.
	unsigned long _win = 0;
	GC _gc = nullptr;
	RenderingBufferImpl _image;
	bool _dirty_flag = true;

	int width() const { return _rect.right - _rect.left; }
	int height() const { return _rect.bottom - _rect.top; }
	bool is_scrolled() const { return _content_h > height(); }
	// The band of the window that shows rows.
	int view_top() const { return is_scrolled() ? ARROW_H : 0; }
	int view_bottom() const { return is_scrolled() ? height() - ARROW_H : height(); }
	// A content of 1500 pixels in a window of 1080 shows 1080 - 24 = 1056 at once, so it scrolls
	// by up to 444.
	int max_scroll() const { return std::max(_content_h - (view_bottom() - view_top()), 0); }
	// Window y of a content y.
	int to_win(int y) const { return y - _scroll + view_top(); }
};

PopupWindow::PopupWindow(::Display* display_ptr, unsigned long editor_window, FontInterface const* font_ptr,
                         std::function<bool()> alive)
:	_display_ptr(display_ptr)
,	_editor_window(editor_window)
,	_font_ptr(font_ptr)
,	_alive(std::move(alive))
{
}

// Defined here because destroying the level pointers needs the complete Level type. It calls
// _alive, so whatever that callback captured must still exist.
PopupWindow::~PopupWindow()
{
	close_levels_after(0);
	_level_arr.clear();
}

// Cutting the height is what makes a tall menu scroll: its content is then higher than its window.
Coord2D PopupWindow::fit_size(Coord2D const& size, Rect const& screen)
{
	return Coord2D(std::min(size.x, screen.right - screen.left), std::min(size.y, screen.bottom - screen.top));
}

namespace
{

// x kept so that [x, x + w) lies on the screen where it can.
int keep_on(int x, int w, int lo, int hi)
{
	// When w exceeds the range, lo wins, so the left or top edge stays visible.
	return std::max(std::min(x, hi - w), lo);
}

}  // namespace

Coord2D PopupWindow::place_below(Rect const& anchor, Coord2D const& size, Rect const& screen)
{
	int const x = keep_on(anchor.left, size.x, screen.left, screen.right);
	int y = anchor.bottom;
	if (y + size.y > screen.bottom)
	{
		// On a screen 1080 high, a menu of 200 under an anchor at 1000 to 1020 would end at 1220,
		// so it goes above, at 1000 - 200 = 800. With too little room on both sides it covers the
		// anchor.
		y = (anchor.top - size.y >= screen.top) ? anchor.top - size.y : keep_on(y, size.y, screen.top, screen.bottom);
	}
	return Coord2D(x, y);
}

Coord2D PopupWindow::place_beside(Rect const& parent, int row_top, Coord2D const& size, Rect const& screen)
{
	// Overlapping the parent's frame, as cascades do.
	int x = parent.right - EDGE;
	if (x + size.x > screen.right)
	{
		// With a parent at 100 to 300, a width of 150 and a screen 400 wide, 298 + 150 is too far
		// right and 102 - 150 too far left, so the menu is pushed back to x 250, over its parent.
		x = (parent.left + EDGE - size.x >= screen.left) ? parent.left + EDGE - size.x
		                                                 : keep_on(x, size.x, screen.left, screen.right);
	}
	int const y = keep_on(row_top - EDGE, size.y, screen.top, screen.bottom);
	return Coord2D(x, y);
}

Coord2D PopupWindow::place_at(Coord2D const& pos, Coord2D const& size, Rect const& screen)
{
	// The anchor has no height, so a menu without room below ends exactly at the point.
	return place_below(Rect(pos.x, pos.y, pos.x, pos.y), size, screen);
}

int PopupWindow::row_height() const
{
	return (_font_ptr != nullptr) ? _font_ptr->get_char_height() + ROW_PAD : ROW_HEIGHT_NO_FONT;
}

// Lays out the rows and sizes the window, but makes no X resources; show_level() sets the
// position. The rows keep plain pointers to the sub-menus, so the menu must outlive the level.
std::unique_ptr<PopupWindow::Level> PopupWindow::make_level(PopupMenu const& menu) const
{
	auto level_ptr = std::make_unique<Level>();
	Level& level = *level_ptr;
	int const row_h = row_height();
	bool sub_flag = false;
	int text_w = 0;
	int y = EDGE;
	for (PopupMenu::Entry const& e : menu.use_entries())
	{
		Row row;
		row.title = e.title;
		row.separator_flag = (e.kind == PopupMenu::Kind_SEPARATOR);
		// A sub-menu entry is not enabled in this sense: is_choosable() accepts it through
		// sub_ptr, and its tag is never returned.
		row.enabled_flag = (e.kind == PopupMenu::Kind_ITEM) && e.enabled_flag;
		row.checked_flag = e.checked_flag;
		row.tag = e.tag;
		row.sub_ptr = (e.kind == PopupMenu::Kind_SUBMENU) ? e.sub_ptr.get() : nullptr;
		sub_flag = sub_flag || row.sub_ptr != nullptr;
		row.top = y;
		y += row.separator_flag ? SEPARATOR_HEIGHT : row_h;
		row.bottom = y;
		text_w = std::max(text_w, PixelBuffer::text_width(_font_ptr, row.title));
		level._row_arr.push_back(row);
	}
	level._content_h = y + EDGE;
	// A widest title of 100 gives 100 + 32 + 12 = 144 when some entry has a sub-menu; a title of
	// 30 without one gives 62, raised to 80.
	int const width = std::max(MIN_WIDTH, text_w + 2 * TEXT_MARGIN + (sub_flag ? SUB_MARK_W : 0));
	Coord2D const size = fit_size(Coord2D(width, level._content_h), _screen);
	level._rect = Rect(0, 0, size.x, size.y);
	return level_ptr;
}

// On false the window and the GC exist already, so the caller must still push the level and have
// close_levels_after() free them.
bool PopupWindow::show_level(Level& level, Coord2D const& pos)
{
	level._rect = Rect(pos.x, pos.y, pos.x + level.width(), pos.y + level.height());
	int const screen = DefaultScreen(_display_ptr);
	XSetWindowAttributes attr {};
	// The window manager neither moves nor frames an override-redirect window, so the computed
	// position holds.
	attr.override_redirect = True;
	attr.event_mask = menu_event_mask;
	// Without a background the server does not paint the window before the first draw, which would
	// flash.
	attr.background_pixmap = None;
	level._win = XCreateWindow(_display_ptr, RootWindow(_display_ptr, screen), pos.x, pos.y, unsigned(level.width()),
	                           unsigned(level.height()), 0, CopyFromParent, InputOutput, CopyFromParent,
	                           CWOverrideRedirect | CWEventMask | CWBackPixmap, &attr);
	level._gc = XCreateGC(_display_ptr, level._win, 0, nullptr);
	if (level._image.create(_display_ptr, DefaultVisual(_display_ptr, screen), DefaultDepth(_display_ptr, screen),
	                        Coord2D(level.width(), level.height())) != 0)
	{
		return false;
	}
	XMapRaised(_display_ptr, level._win);
	level._dirty_flag = true;
	return true;
}

// Levels past keep go, deepest first; a lost connection takes no requests.
void PopupWindow::close_levels_after(std::size_t keep)
{
	// Once the connection is lost, only client memory is freed, as each level and its image are
	// destroyed.
	bool const x_flag = (_display_ptr != nullptr) && _alive();
	while (_level_arr.size() > keep)
	{
		Level& level = *_level_arr.back();
		if (x_flag)
		{
			level._image.destroy();
			if (level._gc != nullptr)
			{
				XFreeGC(_display_ptr, level._gc);
			}
			if (level._win != 0)
			{
				XDestroyWindow(_display_ptr, level._win);
			}
		}
		_level_arr.pop_back();
	}
	if (keep > 0 && keep <= _level_arr.size())
	{
		_level_arr[keep - 1]->_dirty_flag = true;
	}
}

void PopupWindow::open_sub(std::size_t parent, int row)
{
	Level& p = *_level_arr[parent];
	Row const& r = p._row_arr[std::size_t(row)];
	if (r.sub_ptr == nullptr)
	{
		return;
	}
	// A level has at most one sub-menu open. Closing and pushing levels leave p and r valid, since
	// the vector holds pointers to the levels.
	close_levels_after(parent + 1);
	std::unique_ptr<Level> level_ptr = make_level(*r.sub_ptr);
	Coord2D const size(level_ptr->width(), level_ptr->height());
	Coord2D const pos = place_beside(p._rect, p._rect.top + p.to_win(r.top), size, _screen);
	level_ptr->_parent_row = row;
	bool const shown_flag = show_level(*level_ptr, pos);
	_level_arr.push_back(std::move(level_ptr));
	if (!shown_flag)
	{
		close_levels_after(parent + 1);
	}
}

int PopupWindow::level_at(Coord2D const& root_pos) const
{
	// Deepest first, because a sub-menu overlaps its parent's frame and lies on top of it.
	for (int i = int(_level_arr.size()) - 1; i >= 0; --i)
	{
		if (_level_arr[std::size_t(i)]->_rect.contains(root_pos))
		{
			return i;
		}
	}
	return -1;
}

int PopupWindow::hit_at(Level const& level, Coord2D const& root_pos) const
{
	int const y = root_pos.y - level._rect.top;
	if (level.is_scrolled() && y < level.view_top())
	{
		return Hit_ARROW_UP;
	}
	if (level.is_scrolled() && y >= level.view_bottom())
	{
		return Hit_ARROW_DOWN;
	}
	// With a band of 12 and a scroll of 40, window y 20 is content y 48.
	int const content_y = y - level.view_top() + level._scroll;
	for (std::size_t i = 0; i < level._row_arr.size(); ++i)
	{
		if (content_y >= level._row_arr[i].top && content_y < level._row_arr[i].bottom)
		{
			return int(i);
		}
	}
	return Hit_NONE;
}

int PopupWindow::next_choosable(Level const& level, int dir) const
{
	int const nbr = int(level._row_arr.size());
	int i = level._highlight;
	for (int step = 0; step < nbr; ++step)
	{
		// With nothing highlighted, down starts at row 0 and up at the last row. Adding nbr keeps
		// the remainder from going negative: among 5 rows, up from row 0 gives (0 - 1 + 5) % 5 =
		// 4. After nbr steps the search is back at its start, so a sole choosable row finds
		// itself.
		i = (i < 0 && dir < 0) ? nbr - 1 : (i + dir + nbr) % nbr;
		if (is_choosable(level._row_arr[std::size_t(i)]))
		{
			return i;
		}
	}
	return -1;
}

void PopupWindow::scroll_by(Level& level, int delta_px)
{
	int const s = std::clamp(level._scroll + delta_px, 0, level.max_scroll());
	if (s == level._scroll)
	{
		return;
	}
	level._scroll = s;
	level._dirty_flag = true;
	// A sub-menu stands beside its entry only while the entry stays put.
	for (std::size_t i = 0; i < _level_arr.size(); ++i)
	{
		if (_level_arr[i].get() == &level)
		{
			close_levels_after(i + 1);
			break;
		}
	}
}

void PopupWindow::scroll_to_row(Level& level, int row)
{
	if (row < 0 || !level.is_scrolled())
	{
		return;
	}
	Row const& r = level._row_arr[std::size_t(row)];
	int const view_h = level.view_bottom() - level.view_top();
	if (r.top < level._scroll)
	{
		scroll_by(level, r.top - level._scroll);
	}
	else if (r.bottom > level._scroll + view_h)
	{
		// With 100 pixels in view from 50 on, a row at 160 to 178 scrolls by 178 - 150 = 28, just
		// enough to show its bottom.
		scroll_by(level, r.bottom - (level._scroll + view_h));
	}
}

void PopupWindow::draw(Level& level)
{
	Coord2D const size(level.width(), level.height());
	// The level is composed in memory and sent as one image, so a half-drawn menu does not reach
	// the window.
	PixelBuffer buf(size);
	buf.fill(Rect(0, 0, size.x, size.y), rgb(120, 120, 120));
	buf.fill(Rect(1, 1, size.x - 1, size.y - 1), rgb(236, 236, 236));
	int const top = level.view_top();
	int const bottom = level.view_bottom();
	for (std::size_t i = 0; i < level._row_arr.size(); ++i)
	{
		Row const& row = level._row_arr[i];
		int const y0 = level.to_win(row.top);
		int const y1 = level.to_win(row.bottom);
		if (y1 <= top || y0 >= bottom)
		{
			continue;
		}
		if (row.separator_flag)
		{
			int const mid = (y0 + y1) / 2;
			buf.fill(Rect(4, mid, size.x - 4, mid + 1), rgb(180, 180, 180));
			continue;
		}
		bool const lit = (int(i) == level._highlight);
		if (lit)
		{
			buf.fill(Rect(1, std::max(y0, top), size.x - 1, std::min(y1, bottom)), rgb(60, 110, 200));
		}
		AlphaRGB const ink = lit ? rgb(255, 255, 255) : rgb(30, 30, 30);
		int const mid = (y0 + y1) / 2;
		if (row.checked_flag)
		{
			buf.fill(Rect(5, mid - 2, 10, mid + 3), ink);
		}
		if (row.sub_ptr != nullptr)
		{
			fill_triangle(buf, size.x - SUB_MARK_W, mid, 4, 0, ink);
		}
		// print() takes a packed number, so the ink is repeated in that form: 0x1E is 30. Sub-menu
		// entries are kept from looking greyed although their enabled_flag is false.
		long const color = (!row.enabled_flag && row.sub_ptr == nullptr) ? 0x707070 : lit ? 0xFFFFFF : 0x1E1E1E;
		int const text_r = size.x - 4 - ((row.sub_ptr != nullptr) ? SUB_MARK_W : 0);
		// A row is the font's height plus ROW_PAD, so half the pad centres the title. The box is
		// cut at the bottom of the view but not at the top, where the band drawn later hides what
		// sticks out.
		buf.print(_font_ptr, Rect(TEXT_MARGIN, y0 + ROW_PAD / 2, text_r, std::min(y1, bottom)), row.title, color);
	}
	if (level.is_scrolled())
	{
		// The bands cover what the rows drew into them.
		AlphaRGB const band = rgb(222, 222, 222);
		buf.fill(Rect(1, 1, size.x - 1, top), band);
		buf.fill(Rect(1, bottom, size.x - 1, size.y - 1), band);
		AlphaRGB const on = rgb(30, 30, 30);
		AlphaRGB const off = rgb(170, 170, 170);
		fill_triangle(buf, size.x / 2, 3, 5, 1, (level._scroll > 0) ? on : off);
		fill_triangle(buf, size.x / 2, size.y - 3 - 5, 5, 2, (level._scroll < level.max_scroll()) ? on : off);
	}
	level._image.blit(buf.get_data_ptr(), size.x, Coord2D(), size, level._win, level._gc);
	level._dirty_flag = false;
}

// The flags carry over from call to call, so a grab already held is not asked for again and only
// the missing one is retried.
void PopupWindow::grab(bool& pointer_flag, bool& keyboard_flag)
{
	::Window const win = _level_arr.front()->_win;
	// Every pointer event comes to the first menu's window, the editor's own
	// included; the screen position tells which menu it is over.
	pointer_flag = pointer_flag
		|| XGrabPointer(_display_ptr, win, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
		                GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
	keyboard_flag = keyboard_flag
		|| XGrabKeyboard(_display_ptr, win, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
}

void PopupWindow::on_motion(Coord2D const& root_pos)
{
	_scroll_dir = 0;
	int const l = level_at(root_pos);
	if (l < 0)
	{
		// Outside the menus only the deepest highlight goes out; those above still mark the path
		// to the open sub-menu.
		Level& deepest = *_level_arr.back();
		deepest._dirty_flag = deepest._dirty_flag || deepest._highlight >= 0;
		deepest._highlight = -1;
		return;
	}
	Level& level = *_level_arr[std::size_t(l)];
	int const hit = hit_at(level, root_pos);
	if (hit == Hit_ARROW_UP || hit == Hit_ARROW_DOWN)
	{
		// The sign is the direction and the size is the level plus one, so that level 0 can carry
		// a sign: up in level 0 is -1, down in level 1 is 2.
		_scroll_dir = (hit == Hit_ARROW_UP) ? -(l + 1) : (l + 1);
		return;
	}
	int const lit = (hit >= 0 && is_choosable(level._row_arr[std::size_t(hit)])) ? hit : -1;
	// Resting on a separator, a disabled item or the frame does not arm the menu. Once armed, it
	// stays so until the next choose().
	_armed_flag = _armed_flag || lit >= 0;
	if (lit != level._highlight)
	{
		level._highlight = lit;
		level._dirty_flag = true;
	}
	if (lit >= 0 && level._row_arr[std::size_t(lit)].sub_ptr != nullptr)
	{
		// Moving within the entry keeps its sub-menu.
		bool const open_flag = _level_arr.size() > std::size_t(l) + 1
			&& _level_arr[std::size_t(l) + 1]->_parent_row == lit;
		if (!open_flag)
		{
			open_sub(std::size_t(l), lit);
		}
	}
	else
	{
		close_levels_after(std::size_t(l) + 1);
	}
}

void PopupWindow::on_press(Coord2D const& root_pos, unsigned button)
{
	int const l = level_at(root_pos);
	if (button == Button4 || button == Button5)
	{
		if (l >= 0)
		{
			Level& level = *_level_arr[std::size_t(l)];
			// Wheel notches arrive as presses of buttons 4 and 5. Without a font one notch is 3 *
			// 18 = 54 pixels.
			scroll_by(level, ((button == Button4) ? -1 : 1) * wheel_rows * row_height());
		}
		return;
	}
	if (l < 0)
	{
		// The tag is still 0, so this ends as a cancel.
		_done_flag = true;
	}
	_armed_flag = true;
}

void PopupWindow::on_release(Coord2D const& root_pos, unsigned button)
{
	// Each wheel notch also sends a release, which would otherwise choose the item under the
	// pointer.
	if (button == Button4 || button == Button5)
	{
		return;
	}
	int const l = level_at(root_pos);
	if (l < 0)
	{
		// Before the menu is armed, this can be the release of the click that opened it, and the
		// menu stays.
		_done_flag = _done_flag || _armed_flag;
		return;
	}
	Level& level = *_level_arr[std::size_t(l)];
	int const hit = hit_at(level, root_pos);
	// enabled_flag is false for separators, disabled items and sub-menu entries, so a release over
	// these leaves the menu open.
	if (_armed_flag && hit >= 0 && level._row_arr[std::size_t(hit)].enabled_flag)
	{
		_tag = level._row_arr[std::size_t(hit)].tag;
		_done_flag = true;
	}
}

void PopupWindow::on_key(XEvent& ev)
{
	KeySym const sym = XLookupKeysym(&ev.xkey, 0);
	// Keys are handled only while at least one level is open, so this does not wrap below zero.
	std::size_t const deepest = _level_arr.size() - 1;
	Level& level = *_level_arr[deepest];
	Row const* row_ptr = (level._highlight >= 0) ? &level._row_arr[std::size_t(level._highlight)] : nullptr;
	if (sym == XK_Escape)
	{
		_done_flag = true;
	}
	else if (sym == XK_Down || sym == XK_Up)
	{
		level._highlight = next_choosable(level, (sym == XK_Down) ? 1 : -1);
		level._dirty_flag = true;
		scroll_to_row(level, level._highlight);
	}
	else if ((sym == XK_Right || sym == XK_Return || sym == XK_KP_Enter) && row_ptr != nullptr
	         && row_ptr->sub_ptr != nullptr)
	{
		open_sub(deepest, level._highlight);
		// No level is added when its image could not be made. Otherwise the first choosable row is
		// lit, so that the keys can go on from there.
		if (_level_arr.size() > deepest + 1)
		{
			Level& sub = *_level_arr.back();
			sub._highlight = next_choosable(sub, 1);
		}
	}
	else if ((sym == XK_Return || sym == XK_KP_Enter) && row_ptr != nullptr && row_ptr->enabled_flag)
	{
		_tag = row_ptr->tag;
		_done_flag = true;
	}
	else if (sym == XK_Left && deepest > 0)
	{
		// Keeps levels 0 to deepest - 1; the first menu has no parent to go back to.
		close_levels_after(deepest);
	}
}

int PopupWindow::choose(PopupMenu const& menu, Coord2D const& pos, Rect const* anchor_ptr)
{
	close_levels_after(0);
	_armed_flag = false;
	_done_flag = false;
	_tag = 0;
	_scroll_dir = 0;
	if (menu.use_entries().empty() || _display_ptr == nullptr)
	{
		return 0;
	}
	int const screen = DefaultScreen(_display_ptr);
	::Window const root = RootWindow(_display_ptr, screen);
	_screen = Rect(0, 0, DisplayWidth(_display_ptr, screen), DisplayHeight(_display_ptr, screen));
	// The editor's origin on the screen.
	Coord2D origin;
	::Window child = 0;
	XTranslateCoordinates(_display_ptr, _editor_window, root, 0, 0, &origin.x, &origin.y, &child);

	std::unique_ptr<Level> top_ptr = make_level(menu);
	Coord2D const size(top_ptr->width(), top_ptr->height());
	// Placement works in screen coordinates: with the editor's origin at (300, 200), pos (10, 20)
	// becomes (310, 220).
	Coord2D const at = (anchor_ptr != nullptr) ? place_below(anchor_ptr->moved(origin), size, _screen)
	                                           : place_at(pos + origin, size, _screen);
	bool const shown_flag = show_level(*top_ptr, at);
	_level_arr.push_back(std::move(top_ptr));
	if (!shown_flag)
	{
		close_levels_after(0);
		return 0;
	}
	XSync(_display_ptr, False);
	// Another client may hold a grab for a moment: tried again while the menu shows.
	bool pointer_flag = false;
	bool keyboard_flag = false;
	grab(pointer_flag, keyboard_flag);

	std::vector<unsigned long> win_arr;
	while (!_done_flag && _alive())
	{
		// Rebuilt on every pass, as the handlers open and close levels.
		win_arr.clear();
		for (auto const& level_ptr : _level_arr)
		{
			win_arr.push_back(level_ptr->_win);
		}
		XEvent ev;
		// Drawing waits until no menu event is left, so a burst of pointer motion costs one redraw
		// instead of many.
		if (!XCheckIfEvent(_display_ptr, &ev, &is_menu_event, reinterpret_cast<XPointer>(&win_arr)))
		{
			for (auto const& level_ptr : _level_arr)
			{
				if (level_ptr->_dirty_flag)
				{
					draw(*level_ptr);
				}
			}
			XFlush(_display_ptr);
			if (!pointer_flag || !keyboard_flag)
			{
				grab(pointer_flag, keyboard_flag);
			}
			pollfd pfd { ConnectionNumber(_display_ptr), POLLIN, 0 };
			// A timeout drives the arrow bands: one row about every 50 ms while no input comes.
			// The short wait also brings the loop back to events that a grab request read into
			// Xlib's queue, where poll() cannot see them, and to _alive().
			if (poll(&pfd, 1, poll_ms) == 0 && _scroll_dir != 0)
			{
				std::size_t const l = std::size_t(std::abs(_scroll_dir) - 1);
				// A key may have closed that level since the pointer last moved.
				if (l < _level_arr.size())
				{
					scroll_by(*_level_arr[l], ((_scroll_dir < 0) ? -1 : 1) * row_height());
				}
			}
			continue;
		}
		switch (ev.type)
		{
		case Expose:
			for (auto const& level_ptr : _level_arr)
			{
				level_ptr->_dirty_flag = level_ptr->_dirty_flag || level_ptr->_win == ev.xexpose.window;
			}
			break;
		case MotionNotify:
			on_motion(Coord2D(ev.xmotion.x_root, ev.xmotion.y_root));
			break;
		case ButtonPress:
			on_press(Coord2D(ev.xbutton.x_root, ev.xbutton.y_root), ev.xbutton.button);
			break;
		case ButtonRelease:
			on_release(Coord2D(ev.xbutton.x_root, ev.xbutton.y_root), ev.xbutton.button);
			break;
		case KeyPress:
			on_key(ev);
			break;
		default:
			break;
		}
	}
	if (_alive())
	{
		XUngrabKeyboard(_display_ptr, CurrentTime);
		XUngrabPointer(_display_ptr, CurrentTime);
	}
	close_levels_after(0);
	// Asked again, as the connection can be lost during the requests above.
	if (_alive())
	{
		XFlush(_display_ptr);
	}
	// Still 0 after a cancel or a lost connection without a choice, so an item whose tag is 0
	// cannot be told from no choice.
	return _tag;
}

}  // namespace pengui::x11
