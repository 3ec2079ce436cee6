#pragma once

#include "pengui/Rect.h"
#include "pengui/x11/DialogModel.h"

#include <string>
#include <vector>

struct _XDisplay;
struct _XGC;

namespace pengui
{
class FontInterface;
}

namespace pengui::x11
{

class PixelBuffer;

// The project's own dialog on X11: a window of its own connection, which
// shows a DialogModel drawn with the toolkit's font (the server's "fixed"
// font without one) and feeds it the keys and clicks. Its heading says
// what it asks, since window managers do not all show a title. It opens
// centred over the editor window it came from, transient for the host's
// window. While it waits, the editor windows go on being served
// (sys::ModalPump); when the editor closes, the dialog is cancelled.
//
// Keys: Tab and Shift-Tab move the focus, arrows, Home and End move in the
// lists and between buttons, Return enters a folder or confirms (in the
// folder chooser's name field it makes the new folder), BackSpace goes up
// a folder or erases in the name field, Escape cancels.
class DialogWindow
{
public:
	static constexpr int ROW_PAD = 4;
	static constexpr int MARGIN = 10;

	// font_ptr: not owned, may be null.
	explicit DialogWindow(FontInterface const* font_ptr);
	~DialogWindow();
	DialogWindow(DialogWindow const&) = delete;
	DialogWindow& operator=(DialogWindow const&) = delete;

	// Shows the model until it is done; false when no window could be
	// shown (no display), the model then unchanged.
	bool run(DialogModel& model);

	// The zones of the window's parts, for the pointer (and tests).
	struct Layout
	{
		int width = 0;
		int height = 0;
		int row_h = 0;
		Rect heading;
		Rect folder_label;
		Rect folder_list;
		Rect file_list;
		Rect name_field;
		Rect text;
		std::vector<Rect> button_arr;
	};
	static Layout lay_out(DialogModel const& model, int row_h, int nbr_text_lines);
	// Centred over the owner's zone, else the screen's, and kept on it.
	static Coord2D place(Coord2D const& size, Rect const* owner_ptr, Rect const& screen);

private:
	struct TextItem
	{
		Rect box;
		std::string text;
		long rgb = 0;
		bool bold_flag = false;
	};

	bool open_window(std::string const& title, int width, int height);
	void close_window();
	void draw();
	void draw_list(PixelBuffer& buf, Rect const& zone, std::vector<std::string> const& arr, int sel,
	               int& top, bool focus_flag, char const* suffix);
	void add_text(Rect const& box, std::string const& text, long rgb, bool bold_flag = false);
	int text_width(std::string const& text) const;
	std::vector<std::string> wrap(std::string const& text, int width) const;
	void handle_press(int x, int y, unsigned long time_ms);
	void handle_key(void* key_event_ptr);
	int row_at(Rect const& list, int top, int y) const;

	FontInterface const* _font_ptr;
	DialogModel* _model_ptr = nullptr;
	_XDisplay* _display_ptr = nullptr;
	bool _lost_flag = false;
	unsigned long _win = 0;
	_XGC* _gc_ptr = nullptr;
	void* _core_font_ptr = nullptr;
	Layout _layout;
	std::vector<std::string> _line_arr;
	std::vector<TextItem> _text_arr;
	int _folder_top = 0;
	int _file_top = 0;
	int _last_zone = -1;
	int _last_row = -1;
	unsigned long _last_time_ms = 0;
	std::string _shown_folder;
};

}  // namespace pengui::x11
