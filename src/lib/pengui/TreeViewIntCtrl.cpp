/*
 * Draws the visible list items as a stack of lines of equal height and turns mouse positions back
 * into line numbers. Height and spacing fix the size of the line array, and refresh_item_list
 * fills it from view_pos onwards. Layout changes leave the contents alone, so a refresh must
 * follow when the array has grown.
 */
#include "pengui/TreeViewIntCtrl.h"

#include "pengui/MouseClick.h"
#include "pengui/MouseWheelMove.h"
#include "pengui/Redraw.h"
#include "pengui/TreeView.h"
#include "pengui/TreeViewFlatItem.h"
#include "pengui/ctrl_fnc.h"
#include "pengui/fnc.h"

#include <algorithm>

namespace pengui
{

TreeViewIntCtrl::TreeViewIntCtrl(TreeView& tree_view)
:	_tree_view(tree_view)
{
	set_size(Coord2D(100, 100));
}

void TreeViewIntCtrl::set_size(Coord2D const& size)
{
	_size = size;
	set_box(Rect(0, 0, size.x, size.y));
	update_line_list();
	update_selection_pic();
}

void TreeViewIntCtrl::set_line_spacing(int spacing)
{
	// The line count and the clicked line are divisions by the spacing.
	_line_spacing = std::max(spacing, 1);
	update_line_list();
}

void TreeViewIntCtrl::set_indent_width(int width)
{
	_indent_width = width;
	update_line_layout();
}

void TreeViewIntCtrl::set_expand_pic(Picture const& folded, Picture const& expanded)
{
	_folded_pic = folded;
	_expanded_pic = expanded;
}

void TreeViewIntCtrl::set_selection_color(long argb)
{
	// Lowest byte first: 0x30FF8000 becomes { 0x00, 0x80, 0xFF, 0x30 }.
	_selection_color = AlphaRGB { std::uint8_t(argb), std::uint8_t(argb >> 8),
	                              std::uint8_t(argb >> 16), std::uint8_t(argb >> 24) };
	update_selection_pic();
}

void TreeViewIntCtrl::refresh_item_list(std::vector<TreeViewFlatItem>& list, long view_pos)
{
	long const len = long(list.size());
	for (int i = 0; i < get_nbr_lines(); ++i)
	{
		long const pos = view_pos + i;
		if (pos >= 0 && pos < len)
		{
			_line_arr [size_t(i)].set_data(list [size_t(pos)]);
		}
		else
		{
			// Without this, a shortened list would leave its old lines on display.
			_line_arr [size_t(i)].clear();
		}
	}
	invalidate_all();
}

void TreeViewIntCtrl::update_line_list()
{
	// A partial line at the bottom is dropped, and a negative height counts as 0.
	int const nbr_lines = std::max(_size.y, 0) / _line_spacing;
	_line_arr.resize(size_t(nbr_lines));
	for (size_t i = 0; i < _line_arr.size(); ++i)
	{
		// Set before the layout, which does nothing on a line that has no control.
		_line_arr [i].set_ctrl(*this);
		_line_arr [i].update_layout();
	}
}

void TreeViewIntCtrl::update_line_layout()
{
	for (size_t i = 0; i < _line_arr.size(); ++i)
	{
		_line_arr [i].update_layout();
	}
}

void TreeViewIntCtrl::update_selection_pic()
{
	Coord2D const pic_size(_size.x, _line_spacing);
	if (pic_size.x <= 0 || pic_size.y <= 0)
	{
		// The picture lets go of the data before the buffer is released; below, it likewise takes
		// the new data before the old buffer goes.
		_selection_pic.remove_data();
		_selection_data_sptr = basic::SharedPtr<SelectionBuf>();
		return;
	}
	basic::SharedPtr<SelectionBuf> buf_sptr(new SelectionBuf(pic_size));
	pengui_fnc_fill_buffer(*buf_sptr, _selection_color);
	_selection_pic.set_data(buf_sptr->use_pic_data());
	_selection_data_sptr = buf_sptr;
}

int TreeViewIntCtrl::redraw(Redraw& msg)
{
	RenderingBufferInterface& buf = msg.get_rend_buf_ref();
	Rect const zone = local_zone(*this, msg);
	for (int i = 0; i < get_nbr_lines(); ++i)
	{
		_line_arr [size_t(i)].redraw(buf, zone.moved(Coord2D(0, -i * _line_spacing)));
	}
	return 0;
}

int TreeViewIntCtrl::mouse_click(MouseClick& msg)
{
	Coord2D const d = msg.get_pos() - get_coord();
	if (d.y < 0)
	{
		return 0;
	}
	int const line = d.y / _line_spacing;
	if (line >= get_nbr_lines())
	{
		return 0;
	}
	Coord2D const p(d.x, d.y - line * _line_spacing);
	// The whole indentation counts as the folding area, not just the marker picture.
	if (_line_arr [size_t(line)].get_hit(p) == 1)
	{
		// Folding on the press only.
		if (msg.get_state() != MouseClick::MouseState_RELEASED)
		{
			_tree_view.toggle_folding(line, msg);
		}
	}
	else
	{
		_tree_view.click_on_line(line, msg);
	}
	return 0;
}

int TreeViewIntCtrl::mouse_wheel_move(MouseWheelMove& msg)
{
	return _tree_view.use_scrollbar().send_message(msg);
}

}  // namespace pengui
