#pragma once

#include "pengui/Coord2D.h"
#include "pengui/PopupMenu.h"
#include "pengui/Rect.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct _XDisplay;
struct _XGC;
union _XEvent;

namespace pengui
{
class FontInterface;
}

namespace pengui::x11
{

class PixelBuffer;

// A pop-up menu on X11: override-redirect windows drawn with the editor's
// font, which hold the pointer and the keyboard until the user chooses or
// cancels, as platform menus track modally. The menu opens below the
// control that asked for it (above it when there is no room below), a
// sub-menu beside its entry, each kept on the screen; a menu taller than
// the screen scrolls between two arrow bands.
//
// A choice is a release over an enabled item after the pointer moved over
// the menu or pressed in it (the release of the click that asked for the
// menu is not one), or Return on the highlighted item; a press outside or
// Escape cancels. Right and Return open the highlighted sub-menu, Left
// closes it.
class PopupWindow
{
public:
	static constexpr int MIN_WIDTH = 80;
	static constexpr int TEXT_MARGIN = 16;
	static constexpr int ROW_PAD = 6;
	static constexpr int ROW_HEIGHT_NO_FONT = 18;
	static constexpr int SEPARATOR_HEIGHT = 7;
	// Frame above the first row and below the last.
	static constexpr int EDGE = 2;
	// Room right of the titles for the mark of a sub-menu entry.
	static constexpr int SUB_MARK_W = 12;
	// The bands that scroll a menu taller than the screen.
	static constexpr int ARROW_H = 12;

	// alive: false once the connection is lost; the menu then ends.
	PopupWindow(_XDisplay* display_ptr, unsigned long editor_window, FontInterface const* font_ptr,
	            std::function<bool()> alive);
	~PopupWindow();
	PopupWindow(PopupWindow const&) = delete;
	PopupWindow& operator=(PopupWindow const&) = delete;

	// Shows the menu below anchor, or without one with its top-left corner
	// at pos (editor window coordinates), and answers the chosen tag, or 0.
	int choose(PopupMenu const& menu, Coord2D const& pos, Rect const* anchor_ptr = nullptr);

	// Where a menu of that size goes on the screen (all in screen
	// coordinates): below the anchor, else above it; beside the parent's
	// row, else on its other side; at a point, else above it. The size is
	// no larger than the screen (fit_size).
	static Coord2D place_below(Rect const& anchor, Coord2D const& size, Rect const& screen);
	static Coord2D place_beside(Rect const& parent, int row_top, Coord2D const& size, Rect const& screen);
	static Coord2D place_at(Coord2D const& pos, Coord2D const& size, Rect const& screen);
	static Coord2D fit_size(Coord2D const& size, Rect const& screen);

private:
	struct Row
	{
		std::string title;
		int tag = 0;
		bool enabled_flag = false;
		bool checked_flag = false;
		bool separator_flag = false;
		PopupMenu const* sub_ptr = nullptr;
		int top = 0;
		int bottom = 0;
	};

	class Level;

	// Row under a point of the level's window: its index, or one of these.
	enum Hit : int
	{
		Hit_NONE = -1,
		Hit_ARROW_UP = -2,
		Hit_ARROW_DOWN = -3
	};

	std::unique_ptr<Level> make_level(PopupMenu const& menu) const;
	bool show_level(Level& level, Coord2D const& pos);
	void close_levels_after(std::size_t keep);
	void open_sub(std::size_t parent, int row);
	int row_height() const;
	int level_at(Coord2D const& root_pos) const;
	int hit_at(Level const& level, Coord2D const& root_pos) const;
	bool is_choosable(Row const& row) const { return row.enabled_flag || row.sub_ptr != nullptr; }
	int next_choosable(Level const& level, int dir) const;
	void scroll_by(Level& level, int delta_px);
	void scroll_to_row(Level& level, int row);
	void draw(Level& level);
	void grab(bool& pointer_flag, bool& keyboard_flag);
	void on_motion(Coord2D const& root_pos);
	void on_press(Coord2D const& root_pos, unsigned button);
	void on_release(Coord2D const& root_pos, unsigned button);
	void on_key(_XEvent& ev);

	_XDisplay* _display_ptr;
	unsigned long _editor_window;
	FontInterface const* _font_ptr;
	std::function<bool()> _alive;
	Rect _screen;
	std::vector<std::unique_ptr<Level>> _level_arr;
	bool _armed_flag = false;   // the pointer moved over the menu or pressed in it
	bool _done_flag = false;
	int _tag = 0;
	int _scroll_dir = 0;        // the pointer rests on an arrow band of the deepest level
};

}  // namespace pengui::x11
