#pragma once

#include "pengui/EventTranslator.h"
#include "pengui/Window.h"
#include "pengui/headless/MenuImpl.h"
#include "pengui/headless/TextLineEditorImpl.h"
#include "pengui/x11/CursorServiceImpl.h"
#include "pengui/x11/RenderingBufferImpl.h"

#include <memory>
#include <string>
#include <vector>

struct _XDisplay;
struct _XGC;
union _XEvent;

namespace pengui
{
class FontInterface;
class PopupMenu;
}

namespace pengui::x11
{

// The editor window as a child of the host's X11 window. Each open makes a
// connection of the editor's own (the host's is not ours to read) and a
// child window of the editor's size; close destroys both. Everything runs
// from the host's main-thread calls: events, due timers and the drawing of
// invalidated and exposed zones happen in idle(). The text entry and the
// pop-up menu are the display-independent models, shown here with the
// editor's font: the field over its zone, the menu in a window of its own
// that tracks the pointer until a choice.
//
// When the host destroys its window before closing the editor, the X
// errors this causes on the editor's connection are caught (never the
// process's end) and the window counts as closed until close and the next
// open; so does a lost connection.
class WindowImpl : public Window
{
public:
	explicit WindowImpl(Coord2D const& size);
	~WindowImpl() override;

	// Open, and neither broken nor lost.
	bool is_open() const;
	bool is_broken() const { return _broken_flag; }
	// The child window; 0 while closed.
	unsigned long get_x_window() const { return _x_win; }
	_XDisplay* use_display() const { return _display_ptr; }
	Coord2D const& get_view_size() const { return _screen.get_size(); }

	bool is_pointer_visible() const { return _cursor.is_visible(); }
	CursorServiceImpl const& use_cursor() const { return _cursor; }
	headless::TextLineEditorImpl& use_text_editor() { return _editor; }
	headless::MenuImpl& use_popup_menu() { return _menu; }

	// The font of the text entry field and of pop-up menus (not owned);
	// without one their text is not shown.
	void set_font(FontInterface const* font_ptr) { _font_ptr = font_ptr; }
	// Or the "apic2" font resource of that name, read from the bundle at
	// the next open (the resources are known by then) and owned here; a
	// font given by set_font goes first. Unreadable: logged, no text.
	void set_font_rsc(std::string const& name) { _font_rsc = name; }
	FontInterface const* get_font() const { return _font_ptr; }

	// The handler of the connection's fatal errors.
	void connection_lost() { _lost_flag = true; }

	// While a dialog of the system layer waits (sys::ModalPump): every
	// open window draws, fires its timers and drops its input, once.
	// Answers how many windows closed or broke so far, which tells the
	// dialog that its editor went.
	static unsigned pump_windows();

	// Where a dialog of the system layer belongs: the open editor window
	// that took the latest press or key, else the last one opened. Gives its
	// zone on the screen and the host's top-level window; false when no
	// editor window is open.
	static bool get_dialog_owner(Rect& zone, unsigned long& top_level);

private:
	int do_open(void* parent_ptr) override;
	int do_close() override;
	void do_invalidate(Rect const& zone) override;
	bool do_start_timer(int /*id*/, double /*period_s*/) override { return true; }
	void do_stop_timer(int /*id*/) override {}
	void do_blit(AlphaRGB const* pix_ptr, int stride, Coord2D const& pos,
	             Coord2D const& size) override;
	void do_end_text_edit() override { _editor.opt_end_editing(); }
	int do_process_events(int max_nbr) override;
	int do_process_display_events(int max_nbr) override;
	void do_redraw_pending() override;

	int create_view(unsigned long parent);
	void release_view();
	void handle_event(_XEvent& event);
	void handle_key(_XEvent& event);
	void check_errors();
	int run_popup(PopupMenu const& menu, Coord2D const& pos);
	void draw_text_field();
	void load_font_rsc();
	bool may_have_events() const;
	void note_read();
	void flush();

	CursorServiceImpl& _cursor;   // owned by the window
	headless::TextLineEditorImpl _editor;
	headless::MenuImpl _menu;
	EventTranslator _translator { *this };
	RenderingBufferImpl _screen;
	_XDisplay* _display_ptr = nullptr;
	unsigned long _x_win = 0;
	_XGC* _gc_ptr = nullptr;
	std::vector<Rect> _pending_arr;
	FontInterface const* _font_ptr = nullptr;
	std::string _font_rsc;
	std::unique_ptr<FontInterface const> _own_font_ptr;
	bool _field_shown_flag = false;
	Rect _field_zone;
	bool _broken_flag = false;
	bool _lost_flag = false;
	// The connection's sequence numbers when it was last read and flushed.
	unsigned long _read_request = 0;
	unsigned long _flushed_request = 0;

	bool find_owner(Rect& zone, unsigned long& top_level) const;

	static std::vector<WindowImpl*> _open_arr;
	static WindowImpl* _input_ptr;
	static unsigned _nbr_closed;
	static bool _pumping_flag;
};

}  // namespace pengui::x11
