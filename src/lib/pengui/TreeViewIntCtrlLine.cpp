/*
 * Takes over what one list item shows, lays it out and draws it. set_data reads the node's flags
 * and colour at that moment, so later changes appear after the next refresh. The indentation
 * computed by update_layout serves both drawing and get_hit.
 */
#include "pengui/TreeViewIntCtrlLine.h"

#include "pengui/FontInterface.h"
#include "pengui/Rect.h"
#include "pengui/TreeViewFlatItem.h"
#include "pengui/TreeViewIntCtrl.h"
#include "pengui/TreeViewNode.h"

#include <algorithm>

namespace pengui
{

void TreeViewIntCtrlLine::set_data(TreeViewFlatItem const& item)
{
	TreeViewNode const& node = item.use_node();
	_indent_lvl = item.get_indent_lvl();
	_text_frame.set_text(node.get_text().c_str());
	_text_frame.set_font_color(node.get_color());
	_selected_flag = node.is_selected();
	// The root line of tree mode and every line of flat mode have no marker.
	_marker_flag = ! node.use_child_list().empty() && _indent_lvl > 0;
	if (_marker_flag)
	{
		_expanded_flag = node.is_expanded();
	}
	_valid_flag = true;
	update_layout();
}

void TreeViewIntCtrlLine::update_layout()
{
	if (_ctrl_ptr == nullptr)
	{
		return;
	}
	int const width = std::max(_ctrl_ptr->use_size().x, 0);
	long long const indent = (long long)(_ctrl_ptr->get_indent_width()) * _indent_lvl;
	// A width of 16 at level 3 gives 48 pixels. Deep levels stop at the control's width, which
	// keeps the text width from going negative.
	_indent_pix = int(std::clamp<long long>(indent, 0, width));
	_text_frame.set_size(Coord2D(width - _indent_pix, _ctrl_ptr->get_line_spacing()));
}

void TreeViewIntCtrlLine::redraw(RenderingBufferInterface& buf, Rect const& zone) const
{
	if (! _valid_flag || _ctrl_ptr == nullptr)
	{
		return;
	}
	// Drawn first and with the unshifted zone, so the highlight lies under the text and also
	// covers the indentation.
	if (_selected_flag)
	{
		_ctrl_ptr->use_selection_pic().blit(zone, buf);
	}
	// With an indentation of 48, x = 50 in the line becomes 2 for marker and text.
	Rect const text_zone = zone.moved(Coord2D(-_indent_pix, 0));
	if (_marker_flag)
	{
		Picture const& marker = _expanded_flag ? _ctrl_ptr->use_expanded_pic()
		                                       : _ctrl_ptr->use_folded_pic();
		marker.blit(text_zone, buf);
	}
	if (FontInterface const* font_ptr = _ctrl_ptr->use_font())
	{
		font_ptr->print(text_zone, buf, _text_frame);
	}
}

}  // namespace pengui
