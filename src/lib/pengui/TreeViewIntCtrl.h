/*
 * Holds the visible lines together with what they share: size, spacing, indentation, font, marker
 * pictures and highlight. The lines read these settings back through the accessors when they are
 * laid out or drawn. The tree view passes its list in at each display update, and the control
 * keeps no pointer to that list.
 */
#pragma once

#include "basic/DynArray.h"
#include "basic/SharedPtr.h"
#include "pengui/AlphaPicData24.h"
#include "pengui/ControlInterface.h"
#include "pengui/Picture.h"
#include "pengui/PictureDrawableTpl.h"
#include "pengui/TreeViewIntCtrlLine.h"

#include <vector>

namespace pengui
{

class FontInterface;
class TreeView;
class TreeViewFlatItem;

// The tree view's line list: draws one line per line spacing and hands
// clicks and the wheel to its tree view.
class TreeViewIntCtrl : public ControlInterface
{
public:
	explicit TreeViewIntCtrl(TreeView& tree_view);
	~TreeViewIntCtrl() override = default;

	// Recomputes the line count and the highlight; new lines stay blank until refresh_item_list.
	void set_size(Coord2D const& size);
	// Spacings below 1 count as 1.
	void set_line_spacing(int spacing);
	// Pixels per indentation level.
	void set_indent_width(int width);
	// Not copied: the font outlives the control.
	void set_font(FontInterface const& font) { _font_ptr = &font; }
	// Stores the pictures without asking for a redraw.
	void set_expand_pic(Picture const& folded, Picture const& expanded);
	// 0xAARRGGBB
	void set_selection_color(long argb);
	// Positions outside the list give blank lines.
	void refresh_item_list(std::vector<TreeViewFlatItem>& list, long view_pos);
	void update_line_list();
	void update_line_layout();
	void update_selection_pic();

	// The tree view takes this as its page length.
	int get_nbr_lines() const { return int(_line_arr.size()); }
	// 0 <= index < get_nbr_lines()
	TreeViewIntCtrlLine const& use_line(int index) const { return _line_arr [size_t(index)]; }
	Coord2D const& use_size() const { return _size; }
	// null until set_font.
	FontInterface const* use_font() const { return _font_ptr; }
	int get_line_spacing() const { return _line_spacing; }
	int get_indent_width() const { return _indent_width; }
	Picture const& use_folded_pic() const { return _folded_pic; }
	Picture const& use_expanded_pic() const { return _expanded_pic; }
	Picture const& use_selection_pic() const { return _selection_pic; }

protected:
	int redraw(Redraw& msg) override;
	int mouse_click(MouseClick& msg) override;
	int mouse_wheel_move(MouseWheelMove& msg) override;

private:
	using SelectionBuf = PictureDrawableTpl<AlphaPicData24>;

	// Owner of this control, so it outlives the reference.
	TreeView& _tree_view;
	basic::DynArray<TreeViewIntCtrlLine> _line_arr;
	Coord2D _size { 100, 100 };
	Picture _folded_pic;
	Picture _expanded_pic;
	Picture _selection_pic;
	// The buffer behind _selection_pic; both change together in update_selection_pic.
	basic::SharedPtr<SelectionBuf> _selection_data_sptr;
	FontInterface const* _font_ptr = nullptr;
	// Kept at 1 or more because it is a divisor.
	int _line_spacing = 12;
	int _indent_width = 0;
	// Blue, green, red, alpha.
	AlphaRGB _selection_color { 0, 0, 0, 0x30 };
};

}  // namespace pengui
