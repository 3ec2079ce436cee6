#pragma once

#include "pengui/Coord2D.h"
#include "pengui/PopupMenu.h"
#include "pengui/Rect.h"

#include <functional>
#include <string>
#include <vector>

struct _XDisplay;

namespace pengui
{
class FontInterface;
}

namespace pengui::x11
{

class PixelBuffer;

// A pop-up menu on X11: an override-redirect window drawn with the
// editor's font, which holds the pointer and the keyboard until the user
// chooses or cancels, as platform menus track modally. Sub-menus show
// their entries indented below their title.
//
// A choice is a release over an enabled item after the pointer moved over
// the menu or pressed in it (the release of the click that asked for the
// menu is not one), or Return on the highlighted item; a press outside or
// Escape cancels.
class PopupWindow
{
public:
	static constexpr int MIN_WIDTH = 80;
	static constexpr int TEXT_MARGIN = 16;
	static constexpr int ROW_PAD = 6;
	static constexpr int ROW_HEIGHT_NO_FONT = 18;
	static constexpr int SEPARATOR_HEIGHT = 7;

	// alive: false once the connection is lost; the menu then ends.
	PopupWindow(_XDisplay* display_ptr, unsigned long editor_window, FontInterface const* font_ptr,
	            std::function<bool()> alive);

	// Shows the menu with its top-left corner at pos (editor window
	// coordinates) and answers the chosen tag, or 0.
	int choose(PopupMenu const& menu, Coord2D const& pos);

private:
	struct Row
	{
		std::string title;
		int tag = 0;
		bool enabled_flag = false;
		bool checked_flag = false;
		bool separator_flag = false;
		int top = 0;
		int bottom = 0;
	};

	void flatten(PopupMenu const& menu, int depth);
	void lay_out();
	int row_at(Coord2D const& pos) const;
	void draw(PixelBuffer& buf) const;
	// Next enabled row from the highlighted one in direction dir, or -1.
	int next_enabled(int dir) const;

	_XDisplay* _display_ptr;
	unsigned long _editor_window;
	FontInterface const* _font_ptr;
	std::function<bool()> _alive;
	std::vector<Row> _row_arr;
	Coord2D _size;
	int _highlight = -1;
};

}  // namespace pengui::x11
