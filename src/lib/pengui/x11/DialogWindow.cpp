/*
 * Runs a modal dialog on an X connection of its own. run() opens the display, computes a fixed
 * Layout, maps the window, then takes turns between draining X events, drawing and serving
 * sys::ModalPump until the model is done. Presses and keys are passed to the DialogModel, and
 * draw() reads its state back to repaint the whole window. Shapes are filled into a PixelBuffer
 * while texts are queued in _text_arr; these are printed into the buffer with the toolkit font, or
 * onto the window with the server's font. close_window() undoes whatever part of the opening was
 * reached, so failures and the destructor use it too.
 */
#include "pengui/x11/DialogWindow.h"

#include "brn/txt/utf8/Codec8.h"
#include "pengui/FontInterface.h"
#include "pengui/x11/ErrorTrap.h"
#include "pengui/x11/PixelBuffer.h"
#include "pengui/x11/RenderingBufferImpl.h"
#include "pengui/x11/WindowImpl.h"
#include "sys/ModalPump.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>

namespace pengui::x11
{

namespace
{

constexpr int CHOOSER_WIDTH = 560;
constexpr int CHOOSER_HEIGHT = 400;
constexpr int MESSAGE_WIDTH = 420;
constexpr int BUTTON_WIDTH = 80;
constexpr int BUTTON_HEIGHT = 26;
constexpr int FOLDER_LIST_WIDTH = 200;
constexpr int NAME_LABEL_WIDTH = 56;
constexpr int NEW_FOLDER_LABEL_WIDTH = 84;
// Two presses on one row within this time make a double click.
constexpr unsigned long DOUBLE_CLICK_MS = 400;
// Bounds the sleep in run(), so that the pump gets its turn even while no X event arrives.
constexpr int WAIT_MS = 20;

// StructureNotifyMask brings MapNotify and DestroyNotify. ClientMessage and MappingNotify come
// without any mask bit.
long const dialog_event_mask = ExposureMask | ButtonPressMask | KeyPressMask | StructureNotifyMask;

// Unpacks the low byte first: 0x3C6EC8 becomes { 0xC8, 0x6E, 0x3C, 255 }, the last value being
// constant.
AlphaRGB color_of(long rgb)
{
	return AlphaRGB { std::uint8_t(rgb & 0xFF), std::uint8_t((rgb >> 8) & 0xFF), std::uint8_t((rgb >> 16) & 0xFF),
	                  255 };
}

// Kept as packed numbers because the text colours are also given to XSetForeground as pixel values
// when the server's font is used.
long const col_face = 0xECECEC;
long const col_frame = 0x787878;
long const col_white = 0xFFFFFF;
long const col_text = 0x1E1E1E;
long const col_focus = 0x3C6EC8;
long const col_sel_idle = 0xC8C8C8;
long const col_button = 0xDCDCDC;
long const col_note = 0xB41E1E;

// The server's core fonts are Latin-1: other characters show as '?'.
std::string utf8_to_latin1(std::string const& utf8)
{
	std::string out;
	for (size_t pos = 0; pos < utf8.size(); )
	{
		const unsigned char c = static_cast<unsigned char>(utf8[pos]);
		if (c < 0x80)
		{
			out += char(c);
			++pos;
			continue;
		}
		// The lead byte gives the length of the sequence. A stray continuation byte (0x80 to 0xBF)
		// counts as one byte, so the scan always moves on.
		const int len = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 1;
		if (len == 2 && pos + 1 < utf8.size())
		{
			// Five bits of the lead byte and six of the next: 0xC3 0xA9 gives (3 << 6) | 0x29 =
			// 0xE9, which fits Latin-1. Codes from 0x100 up do not.
			const int code = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[pos + 1]) & 0x3F);
			out += (code < 0x100) ? char(code) : '?';
		}
		else
		{
			out += '?';
		}
		// This may step past the end when the last sequence is cut short; the loop test then ends
		// the scan.
		pos += size_t(len);
	}
	return out;
}

// A Latin-1 byte equals its Unicode code point, so each one is encoded directly. Bytes below 0x20
// and 0x7F are dropped, which keeps the control characters that keys such as Delete produce out of
// the typed text.
std::string latin1_keys_to_utf8(char const* txt_ptr, int len)
{
	std::string utf8;
	for (int i = 0; i < len; ++i)
	{
		const unsigned char c = static_cast<unsigned char>(txt_ptr[i]);
		std::string seq;
		if (c >= 0x20 && c != 0x7F && brn::txt::utf8::Codec8::encode_char(seq, long(c)) == 0)
		{
			utf8 += seq;
		}
	}
	return utf8;
}

// Returning keeps the host alive; the dialog ends as cancelled.
void handle_dialog_io_error(::Display* /*display_ptr*/, void* user_ptr)
{
	*static_cast<bool*>(user_ptr) = true;
}

// The right and bottom edges are outside, so zones that share an edge do not both claim a press on
// it.
bool inside(Rect const& r, int x, int y)
{
	return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

DialogWindow::DialogWindow(FontInterface const* font_ptr)
:	_font_ptr(font_ptr)
{
}

DialogWindow::~DialogWindow()
{
	close_window();
}

// Uses nothing but its arguments and the constants, so it works without a display. Heading and
// labels are stacked from the top, buttons and name field from the bottom, and the lists get what
// is left between them.
DialogWindow::Layout DialogWindow::lay_out(DialogModel const& model, int row_h, int nbr_text_lines)
{
	Layout l;
	l.row_h = row_h;
	const bool message_flag = (model.get_kind() == DialogModel::Kind_MESSAGE);
	l.width = message_flag ? MESSAGE_WIDTH : CHOOSER_WIDTH;
	l.heading = Rect(MARGIN, MARGIN, l.width - MARGIN, MARGIN + row_h);
	const int body_top = l.heading.bottom + MARGIN / 2;
	// A message grows with its text, a chooser does not. With row_h 18 and two lines, body_top is
	// 33 and the height 33 + 36 + 20 + 26 + 10 = 125, which puts the buttons at 89, 20 pixels
	// below the text.
	l.height = message_flag ? body_top + std::max(nbr_text_lines, 1) * row_h + 2 * MARGIN + BUTTON_HEIGHT + MARGIN
		: CHOOSER_HEIGHT;
	const int button_top = l.height - MARGIN - BUTTON_HEIGHT;
	// OK and Cancel at the right; a third button (New folder) at the left,
	// wider for its label.
	const int nbr_buttons = int(model.use_button_labels().size());
	for (int i = 0; i < nbr_buttons; ++i)
	{
		if (i == 2)
		{
			l.button_arr.push_back(Rect(MARGIN, button_top, MARGIN + BUTTON_WIDTH + BUTTON_WIDTH / 2,
			                            button_top + BUTTON_HEIGHT));
			continue;
		}
		// At most two buttons share the right side, the last one touching the margin. In a chooser
		// 560 wide, button 0 spans 380 to 460 and button 1 spans 470 to 550; a lone button takes
		// the rightmost place.
		const int nbr_right = std::min(nbr_buttons, 2);
		const int right = l.width - MARGIN - (nbr_right - 1 - i) * (BUTTON_WIDTH + MARGIN);
		l.button_arr.push_back(Rect(right - BUTTON_WIDTH, button_top, right, button_top + BUTTON_HEIGHT));
	}
	if (message_flag)
	{
		l.text = Rect(MARGIN, body_top, l.width - MARGIN, body_top + nbr_text_lines * row_h);
		return l;
	}
	l.folder_label = Rect(MARGIN, body_top, l.width - MARGIN, body_top + row_h);
	const int list_top = l.folder_label.bottom + MARGIN / 2;
	int list_bottom = button_top - MARGIN;
	if (model.has_name())
	{
		// The field takes its height from the lists. With row_h 18 the buttons start at 364, the
		// field at 364 - 10 - 22 = 332, and the lists end at 322 instead of 354.
		const int field_top = button_top - MARGIN - (row_h + 4);
		const int label_w = (model.get_kind() == DialogModel::Kind_FOLDER) ? NEW_FOLDER_LABEL_WIDTH : NAME_LABEL_WIDTH;
		l.name_field = Rect(MARGIN + label_w, field_top, l.width - MARGIN, field_top + row_h + 4);
		list_bottom = field_top - MARGIN;
	}
	if (model.has_files())
	{
		l.folder_list = Rect(MARGIN, list_top, MARGIN + FOLDER_LIST_WIDTH, list_bottom);
		l.file_list = Rect(l.folder_list.right + MARGIN, list_top, l.width - MARGIN, list_bottom);
	}
	else
	{
		l.folder_list = Rect(MARGIN, list_top, l.width - MARGIN, list_bottom);
	}
	return l;
}

Coord2D DialogWindow::place(Coord2D const& size, Rect const* owner_ptr, Rect const& screen)
{
	Rect const& over = (owner_ptr != nullptr) ? *owner_ptr : screen;
	const int x = over.left + (over.right - over.left - size.x) / 2;
	const int y = over.top + (over.bottom - over.top - size.y) / 2;
	// The left and top limits are applied last, so a window larger than the screen still shows its
	// top left corner. A dialog 560 wide over an owner at 1700 to 1900 would start at 1520; on a
	// screen 1920 wide it is moved to 1360.
	return Coord2D(std::max(std::min(x, screen.right - size.x), screen.left),
	               std::max(std::min(y, screen.bottom - size.y), screen.top));
}

bool DialogWindow::run(DialogModel& model)
{
	std::string const& title = model.get_title();
	// A second run() starts from a clean state: whatever an earlier one still holds is released
	// first.
	close_window();
	_display_ptr = XOpenDisplay(nullptr);
	if (_display_ptr == nullptr)
	{
		return false;
	}
	ErrorTrap::add_display(_display_ptr);
	// Cleared before the handler is registered, since a flag left from an earlier connection would
	// end this dialog at once and make close_window() skip requests.
	_lost_flag = false;
	XSetIOErrorExitHandler(_display_ptr, &handle_dialog_io_error, &_lost_flag);
	_model_ptr = &model;
	XFontStruct* core_ptr = nullptr;
	if (_font_ptr == nullptr)
	{
		core_ptr = XLoadQueryFont(_display_ptr, "fixed");
		_core_font_ptr = core_ptr;
	}
	// Without any font the row height falls back to 18, as text_width() falls back to a fixed
	// width.
	const int row_h = (_font_ptr != nullptr) ? _font_ptr->get_char_height() + ROW_PAD
		: (core_ptr != nullptr) ? core_ptr->ascent + core_ptr->descent + ROW_PAD : 18;
	_line_arr.clear();
	if (model.get_kind() == DialogModel::Kind_MESSAGE)
	{
		// Wrapping measures text, so it has to follow the font loading, and it must precede
		// lay_out(), which needs the line count for the height. The width is that of the layout's
		// text zone.
		_line_arr = wrap(model.get_text(), MESSAGE_WIDTH - 2 * MARGIN);
	}
	_layout = lay_out(model, row_h, int(_line_arr.size()));
	// The count of closed editors is taken before the dialog shows: one that
	// closes once the user can see the dialog cancels it.
	sys::ModalPump pump;
	if (!open_window(title, _layout.width, _layout.height))
	{
		close_window();
		return false;
	}
	Atom const wm_delete = XInternAtom(_display_ptr, "WM_DELETE_WINDOW", False);
	bool dirty_flag = true;
	while (!model.is_done())
	{
		// The queue is emptied before drawing, so a burst of events costs one repaint. is_done()
		// is tested again for each event, so that nothing queued behind the closing click or key
		// reaches the model.
		while (!model.is_done() && !_lost_flag && XPending(_display_ptr) > 0)
		{
			XEvent ev;
			XNextEvent(_display_ptr, &ev);
			// Keys remapped meanwhile (a layout switch) read as they now are.
			if (ev.type == MappingNotify)
			{
				XRefreshKeyboardMapping(&ev.xmapping);
				continue;
			}
			if (ev.xany.window != _win)
			{
				continue;
			}
			dirty_flag = true;
			switch (ev.type)
			{
			// The focus is asked for only once the window is mapped: X answers XSetInputFocus with
			// BadMatch for a window that is not viewable.
			case MapNotify:
				// Keys come to the window that has the focus.
				XSetInputFocus(_display_ptr, _win, RevertToParent, CurrentTime);
				break;
			case ButtonPress:
				if (ev.xbutton.button == Button1)
				{
					handle_press(ev.xbutton.x, ev.xbutton.y, ev.xbutton.time);
				}
				break;
			case KeyPress:
				handle_key(&ev.xkey);
				break;
			case ClientMessage:
				// The window manager's close button only sends this message; the window stays
				// until close_window() destroys it.
				if (Atom(ev.xclient.data.l[0]) == wm_delete)
				{
					model.cancel();
				}
				break;
			case DestroyNotify:
				model.cancel();
				break;
			default:
				break;
			}
		}
		if (model.is_done())
		{
			break;
		}
		// The trap counts BadWindow and BadDrawable, the errors that tell that the window is gone.
		// Waiting on would leave a dialog that nobody can answer.
		if (_lost_flag || ErrorTrap::get_nbr_errors(_display_ptr) > 0)
		{
			model.cancel();
			break;
		}
		if (dirty_flag)
		{
			draw();
			dirty_flag = false;
		}
		if (!pump.run_once())
		{
			model.cancel();
			break;
		}
		// Wakes as soon as the server sends something, else after WAIT_MS. Events that Xlib has
		// already read into its own queue do not wake poll(), but the timeout brings them to
		// XPending() in the next round.
		pollfd pfd { ConnectionNumber(_display_ptr), POLLIN, 0 };
		poll(&pfd, 1, WAIT_MS);
	}
	close_window();
	// A cancelled dialog returns true as well, and the model's answer tells the outcome. False is
	// kept for a dialog that never showed.
	return true;
}

bool DialogWindow::open_window(std::string const& title, int width, int height)
{
	const int screen = DefaultScreen(_display_ptr);
	::Window const root = RootWindow(_display_ptr, screen);
	Rect owner;
	unsigned long top_level = 0;
	const bool owner_flag = WindowImpl::get_dialog_owner(owner, top_level);
	const Coord2D at = place(Coord2D(width, height), owner_flag ? &owner : nullptr,
	                         Rect(0, 0, DisplayWidth(_display_ptr, screen), DisplayHeight(_display_ptr, screen)));
	const int x = at.x;
	const int y = at.y;
	XSetWindowAttributes attr {};
	attr.event_mask = dialog_event_mask;
	// With no background the server leaves the window's pixels alone on exposure, which avoids a
	// flash of plain colour before draw() paints.
	attr.background_pixmap = None;
	_win = XCreateWindow(_display_ptr, root, x, y, unsigned(width), unsigned(height), 0, CopyFromParent,
	                     InputOutput, CopyFromParent, CWEventMask | CWBackPixmap, &attr);
	_gc_ptr = XCreateGC(_display_ptr, _win, 0, nullptr);
	if (_core_font_ptr != nullptr)
	{
		XSetFont(_display_ptr, _gc_ptr, static_cast<XFontStruct*>(_core_font_ptr)->fid);
	}
	// The title is stored twice: as Latin-1 for the classic name property, and as UTF-8 in
	// _NET_WM_NAME for window managers that read it.
	const std::string latin1_title = utf8_to_latin1(title);
	XStoreName(_display_ptr, _win, latin1_title.c_str());
	Atom const utf8_type = XInternAtom(_display_ptr, "UTF8_STRING", False);
	XChangeProperty(_display_ptr, _win, XInternAtom(_display_ptr, "_NET_WM_NAME", False), utf8_type, 8,
	                PropModeReplace, reinterpret_cast<unsigned char const*>(title.data()), int(title.size()));
	// Without this protocol a window manager would close the dialog by cutting the connection
	// instead of sending the ClientMessage that run() turns into a cancel.
	Atom wm_delete = XInternAtom(_display_ptr, "WM_DELETE_WINDOW", False);
	XSetWMProtocols(_display_ptr, _win, &wm_delete, 1);
	Atom dialog_type = XInternAtom(_display_ptr, "_NET_WM_WINDOW_TYPE_DIALOG", False);
	// Xlib takes data of format 32 as an array of longs, which is the size of an Atom, so the
	// variable's address can be passed directly.
	XChangeProperty(_display_ptr, _win, XInternAtom(_display_ptr, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
	                PropModeReplace, reinterpret_cast<unsigned char const*>(&dialog_type), 1);
	// A fixed size: the layout does not follow resizes.
	XSizeHints hints {};
	// USPosition presents the position as the user's choice, which window managers tend to respect
	// more than PPosition alone.
	hints.flags = PMinSize | PMaxSize | PPosition | USPosition;
	hints.x = x;
	hints.y = y;
	hints.min_width = hints.max_width = width;
	hints.min_height = hints.max_height = height;
	XSetWMNormalHints(_display_ptr, _win, &hints);
	// Kept above the host's window by window managers, and placed with it.
	if (owner_flag && top_level != 0)
	{
		XSetTransientForHint(_display_ptr, _win, top_level);
	}
	XMapRaised(_display_ptr, _win);
	// Requests are only buffered until now. The round trip makes the server process them, so that
	// a BadWindow or BadDrawable they cause is counted before the count is read.
	XSync(_display_ptr, False);
	return ErrorTrap::get_nbr_errors(_display_ptr) == 0;
}

// Can be called at any stage and more than once: each resource is released only if it was
// obtained, and a null display means there is nothing to do. The connection goes last because the
// other calls need it.
void DialogWindow::close_window()
{
	if (_display_ptr == nullptr)
	{
		return;
	}
	// A lost connection takes no more requests than those that free
	// what the client side holds.
	if (_gc_ptr != nullptr)
	{
		XFreeGC(_display_ptr, _gc_ptr);
		_gc_ptr = nullptr;
	}
	if (_win != 0 && !_lost_flag)
	{
		XDestroyWindow(_display_ptr, _win);
	}
	_win = 0;
	if (_core_font_ptr != nullptr)
	{
		XFreeFont(_display_ptr, static_cast<XFontStruct*>(_core_font_ptr));
		_core_font_ptr = nullptr;
	}
	// Late errors from the requests above must arrive while ErrorTrap still knows this display.
	// After remove_display() they would go to the handler that was installed before.
	if (!_lost_flag)
	{
		XSync(_display_ptr, False);
	}
	ErrorTrap::remove_display(_display_ptr);
	XCloseDisplay(_display_ptr);
	_display_ptr = nullptr;
	_model_ptr = nullptr;
}

// Measures with the font that draw() will use, so that wrapping, centring and the caret match what
// is shown. The server's font is measured on the converted text, where a character of several
// bytes is a single one.
int DialogWindow::text_width(std::string const& text) const
{
	if (_font_ptr != nullptr)
	{
		return PixelBuffer::text_width(_font_ptr, text);
	}
	if (_core_font_ptr != nullptr)
	{
		const std::string latin1 = utf8_to_latin1(text);
		return XTextWidth(static_cast<XFontStruct*>(_core_font_ptr), latin1.c_str(), int(latin1.size()));
	}
	// With no font at hand each byte counts as 7 pixels, so "Cancel" measures 42.
	return int(text.size()) * 7;
}

// Lines break at '\n' and, when too wide, at the last space that fits.
std::vector<std::string> DialogWindow::wrap(std::string const& text, int width) const
{
	std::vector<std::string> line_arr;
	size_t start = 0;
	// The test includes the end of the text, so an empty text gives one empty line and "a\n" gives
	// "a" and an empty line.
	while (start <= text.size())
	{
		size_t end = text.find('\n', start);
		end = (end == std::string::npos) ? text.size() : end;
		std::string para = text.substr(start, end - start);
		while (text_width(para) > width)
		{
			size_t cut = para.size();
			// Moves the cut back from space to space until the part before it fits. If 10
			// characters fit, "hello big world" is first cut at 9, giving "hello big", then
			// "world".
			while (cut > 0 && text_width(para.substr(0, cut)) > width)
			{
				const size_t space = para.rfind(' ', cut - 1);
				// Without a usable space the word itself is shortened byte by byte. A space at 0
				// does not count, as cutting there would give an empty line.
				cut = (space == std::string::npos || space == 0) ? cut - 1 : space;
			}
			// At least one byte is taken, or a character wider than the whole line would keep the
			// outer loop going for ever.
			cut = std::max(cut, size_t(1));
			line_arr.push_back(para.substr(0, cut));
			para = para.substr(cut);
			// The space at which the line was broken is dropped; further ones stay as an indent.
			if (!para.empty() && para[0] == ' ')
			{
				para.erase(0, 1);
			}
		}
		line_arr.push_back(para);
		start = end + 1;
	}
	return line_arr;
}

// Only queues the text. The server's font draws straight onto the window, which has to wait until
// the image is there, or the blit would cover it.
void DialogWindow::add_text(Rect const& box, std::string const& text, long rgb, bool bold_flag)
{
	_text_arr.push_back(TextItem { box, text, rgb, bold_flag });
}

void DialogWindow::draw_list(PixelBuffer& buf, Rect const& zone, std::vector<std::string> const& arr, int sel,
                             int& top, bool focus_flag, char const* suffix)
{
	// The frame is what remains visible of this fill once the inner zone, one pixel smaller on
	// each side, is painted over it.
	buf.fill(zone, color_of(focus_flag ? col_focus : col_frame));
	const Rect inner(zone.left + 1, zone.top + 1, zone.right - 1, zone.bottom - 1);
	buf.fill(inner, color_of(col_white));
	const int row_h = _layout.row_h;
	const int nbr_rows = std::max((inner.bottom - inner.top) / row_h, 1);
	// The selection stays in sight.
	if (sel >= 0)
	{
		// With 10 rows, entry 12 selected and top at 0, the range is 3 to 12, so top becomes 3 and
		// the selection is the last visible row. A top already within the range stays, so the list
		// does not jump.
		top = std::clamp(top, sel - nbr_rows + 1, sel);
	}
	// Done second because the range above may start below 0. It also stops the list from scrolling
	// past its end; top goes back to the caller, where handle_press() needs it to find the row.
	top = std::clamp(top, 0, std::max(int(arr.size()) - nbr_rows, 0));
	for (int i = top; i < int(arr.size()) && i < top + nbr_rows; ++i)
	{
		const int y = inner.top + (i - top) * row_h;
		const Rect row(inner.left, y, inner.right, y + row_h);
		long color = col_text;
		if (i == sel)
		{
			buf.fill(row, color_of(focus_flag ? col_focus : col_sel_idle));
			color = focus_flag ? col_white : col_text;
		}
		add_text(Rect(row.left + 4, row.top, row.right - 2, row.bottom), arr[size_t(i)] + suffix, color);
	}
}

void DialogWindow::draw()
{
	DialogModel const& model = *_model_ptr;
	const Coord2D size(_layout.width, _layout.height);
	PixelBuffer buf(size);
	_text_arr.clear();
	buf.fill(Rect(0, 0, size.x, size.y), color_of(col_face));
	add_text(_layout.heading, model.get_title(), col_text, true);
	const DialogModel::Focus focus = model.get_focus();
	if (model.get_kind() == DialogModel::Kind_MESSAGE)
	{
		for (size_t i = 0; i < _line_arr.size(); ++i)
		{
			const int y = _layout.text.top + int(i) * _layout.row_h;
			add_text(Rect(_layout.text.left, y, _layout.text.right, y + _layout.row_h), _line_arr[i], col_text);
		}
	}
	else
	{
		// Another folder has other entries, so the old scroll positions mean nothing there.
		if (_shown_folder != model.get_folder())
		{
			_shown_folder = model.get_folder();
			_folder_top = 0;
			_file_top = 0;
		}
		// What stopped a new folder stands where the folder's name does,
		// until the user goes on.
		if (model.get_note().empty())
		{
			add_text(_layout.folder_label, "Folder: " + model.get_folder(), col_text);
		}
		else
		{
			add_text(_layout.folder_label, model.get_note(), col_note);
		}
		draw_list(buf, _layout.folder_list, model.use_folders(), model.get_folder_sel(), _folder_top,
		          focus == DialogModel::Focus_FOLDERS, "/");
		if (model.has_files())
		{
			draw_list(buf, _layout.file_list, model.use_files(), model.get_file_sel(), _file_top,
			          focus == DialogModel::Focus_FILES, "");
		}
		if (model.has_name())
		{
			Rect const& f = _layout.name_field;
			add_text(Rect(MARGIN, f.top + 2, f.left - 4, f.bottom), model.get_name_label(), col_text);
			const bool name_focus = (focus == DialogModel::Focus_NAME);
			buf.fill(f, color_of(name_focus ? col_focus : col_frame));
			buf.fill(Rect(f.left + 1, f.top + 1, f.right - 1, f.bottom - 1), color_of(col_white));
			// The caret stands after the last character, the only place where it is drawn.
			const int caret_x = f.left + 4 + text_width(model.get_name());
			// A selected name is shaded as a list's selected row.
			const bool sel_flag = model.is_name_selected() && !model.get_name().empty();
			if (sel_flag)
			{
				// The shading ends at the inside of the frame when the name is wider than the
				// field.
				buf.fill(Rect(f.left + 3, f.top + 3, std::min(caret_x + 1, f.right - 2), f.bottom - 3),
				         color_of(col_focus));
			}
			else if (name_focus && caret_x < f.right - 2)
			{
				buf.fill(Rect(caret_x, f.top + 3, caret_x + 1, f.bottom - 3), color_of(col_text));
			}
			add_text(Rect(f.left + 4, f.top + 2, f.right - 2, f.bottom), model.get_name(), sel_flag ? col_white : col_text);
		}
	}
	auto const& label_arr = model.use_button_labels();
	// The zones date from lay_out() while the labels are read now, so the model must keep at least
	// as many labels as it had when run() started.
	for (size_t i = 0; i < _layout.button_arr.size(); ++i)
	{
		Rect const& b = _layout.button_arr[i];
		const bool lit = (focus == DialogModel::get_button_focus(i));
		buf.fill(b, color_of(lit ? col_focus : col_frame));
		const int edge = lit ? 2 : 1;
		buf.fill(Rect(b.left + edge, b.top + edge, b.right - edge, b.bottom - edge), color_of(col_button));
		// Centred, but a label too wide for its button starts 2 pixels from the left edge and
		// loses its end instead of its beginning.
		const int text_left = b.left + std::max((b.right - b.left - text_width(label_arr[i])) / 2, 2);
		const int text_top = b.top + std::max((b.bottom - b.top - _layout.row_h) / 2 + ROW_PAD / 2, 0);
		add_text(Rect(text_left, text_top, b.right - 2, b.bottom), label_arr[i], col_text);
	}
	if (_font_ptr != nullptr)
	{
		for (TextItem const& item : _text_arr)
		{
			// Bold as a second print one pixel to the right.
			for (int dx = 0; dx <= (item.bold_flag ? 1 : 0); ++dx)
			{
				buf.print(_font_ptr, Rect(item.box.left + dx, item.box.top + ROW_PAD / 2, item.box.right, item.box.bottom),
				          item.text, item.rgb);
			}
		}
	}
	RenderingBufferImpl image;
	const int screen = DefaultScreen(_display_ptr);
	// On failure the window keeps what it showed. run() clears its dirty flag all the same, so the
	// next try comes with the next event.
	if (image.create(_display_ptr, DefaultVisual(_display_ptr, screen), DefaultDepth(_display_ptr, screen), size)
	    != 0)
	{
		return;
	}
	image.blit(buf.get_data_ptr(), size.x, Coord2D(), size, _win, _gc_ptr);
	if (_font_ptr == nullptr && _core_font_ptr != nullptr)
	{
		XFontStruct const* const core_ptr = static_cast<XFontStruct*>(_core_font_ptr);
		for (TextItem const& item : _text_arr)
		{
			const std::string latin1 = utf8_to_latin1(item.text);
			const int h = item.box.bottom - item.box.top;
			// XDrawString wants the baseline, not the top. With ascent 11, descent 2 and a row of
			// 17, the baseline lies 2 + 11 = 13 below the top of the box.
			const int base = item.box.top + std::max((h - core_ptr->ascent - core_ptr->descent) / 2, 0)
				+ core_ptr->ascent;
			XRectangle clip { short(item.box.left), short(item.box.top), (unsigned short)(item.box.right - item.box.left),
			                  (unsigned short)(h) };
			// The clip keeps a long name from running over the neighbouring list or the frame.
			XSetClipRectangles(_display_ptr, _gc_ptr, 0, 0, &clip, 1, Unsorted);
			XSetForeground(_display_ptr, _gc_ptr, (unsigned long)(item.rgb));
			for (int dx = 0; dx <= (item.bold_flag ? 1 : 0); ++dx)
			{
				XDrawString(_display_ptr, _win, _gc_ptr, item.box.left + dx, base, latin1.c_str(), int(latin1.size()));
			}
		}
		// The same graphics context serves the next blit, which would otherwise be cut down to the
		// last text's box.
		XSetClipMask(_display_ptr, _gc_ptr, None);
	}
	// Sends the buffered requests now; otherwise the picture could wait until after the pump and
	// poll() have had their turn.
	XFlush(_display_ptr);
}

int DialogWindow::row_at(Rect const& list, int top, int y) const
{
	// The 1 is the frame's width. With top at 3, rows of 18 and a press 40 pixels below the list's
	// top, 39 / 18 = 2 gives entry 5. A press below the last entry gives an index past the end,
	// which is handed to the model as it is.
	return top + (y - list.top - 1) / std::max(_layout.row_h, 1);
}

void DialogWindow::handle_press(int x, int y, unsigned long time_ms)
{
	DialogModel& model = *_model_ptr;
	// Zone 0 is the folder list, 1 the file list, and -1 everything else, which takes no part in
	// double clicks.
	int zone = -1;
	int row = -1;
	if (model.get_kind() != DialogModel::Kind_MESSAGE && inside(_layout.folder_list, x, y))
	{
		zone = 0;
		row = row_at(_layout.folder_list, _folder_top, y);
	}
	else if (model.has_files() && inside(_layout.file_list, x, y))
	{
		zone = 1;
		row = row_at(_layout.file_list, _file_top, y);
	}
	const bool double_flag = (zone >= 0 && zone == _last_zone && row == _last_row
	                          && time_ms - _last_time_ms <= DOUBLE_CLICK_MS);
	// A double click forgets its zone, so a quick third press counts as a new single one and not
	// as another double click.
	_last_zone = double_flag ? -1 : zone;
	_last_row = row;
	_last_time_ms = time_ms;
	if (zone == 0)
	{
		model.click_folder(row, double_flag);
		return;
	}
	if (zone == 1)
	{
		model.click_file(row, double_flag);
		return;
	}
	if (model.has_name() && inside(_layout.name_field, x, y))
	{
		model.click_name();
		return;
	}
	for (size_t i = 0; i < _layout.button_arr.size(); ++i)
	{
		if (inside(_layout.button_arr[i], x, y))
		{
			model.click_button(int(i));
			return;
		}
	}
}

// The parameter is a void pointer because the header does not include Xlib; it must point to an
// XKeyEvent.
void DialogWindow::handle_key(void* key_event_ptr)
{
	XKeyEvent* const ev_ptr = static_cast<XKeyEvent*>(key_event_ptr);
	char buf[32] = {};
	KeySym sym = NoSymbol;
	const int len = XLookupString(ev_ptr, buf, int(sizeof(buf)), &sym, nullptr);
	DialogModel& model = *_model_ptr;
	// Tested before the text is used, since Ctrl+A yields a control character that would be
	// dropped further down.
	if ((ev_ptr->state & ControlMask) != 0 && (sym == XK_a || sym == XK_A))
	{
		model.key(DialogModel::Key_SELECT_ALL);
		return;
	}
	switch (sym)
	{
	case XK_Up:           model.key(DialogModel::Key_UP); return;
	case XK_Down:         model.key(DialogModel::Key_DOWN); return;
	case XK_Left:         model.key(DialogModel::Key_LEFT); return;
	case XK_Right:        model.key(DialogModel::Key_RIGHT); return;
	case XK_Home:         model.key(DialogModel::Key_HOME); return;
	case XK_End:          model.key(DialogModel::Key_END); return;
	case XK_ISO_Left_Tab: model.key(DialogModel::Key_BACKTAB); return;
	// Depending on the keyboard map, Shift+Tab arrives as XK_ISO_Left_Tab or as XK_Tab with the
	// Shift state, so both lead to the same key.
	case XK_Tab:
		model.key((ev_ptr->state & ShiftMask) != 0 ? DialogModel::Key_BACKTAB : DialogModel::Key_TAB);
		return;
	case XK_Return:
	case XK_KP_Enter:     model.key(DialogModel::Key_RETURN); return;
	case XK_Escape:       model.key(DialogModel::Key_ESCAPE); return;
	case XK_BackSpace:    model.key(DialogModel::Key_BACKSPACE); return;
	default:
		break;
	}
	// Any other key counts as typing. Shift or a function key gives no characters, so the model
	// then receives an empty text.
	model.type_text(latin1_keys_to_utf8(buf, len));
}

}  // namespace pengui::x11
