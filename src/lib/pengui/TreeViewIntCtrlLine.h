#pragma once

#include "pengui/TextFrame.h"

namespace pengui
{

class RenderingBufferInterface;
class Rect;
class TreeViewFlatItem;
class TreeViewIntCtrl;

// One visible line of the tree view: highlight, folding marker and text,
// laid out with the size, spacing and indentation of its control.
class TreeViewIntCtrlLine
{
public:
	TreeViewIntCtrlLine() = default;
	virtual ~TreeViewIntCtrlLine() = default;

	void set_ctrl(TreeViewIntCtrl const& ctrl) { _ctrl_ptr = &ctrl; }
	void set_data(TreeViewFlatItem const& item);
	// Shows nothing until the next set_data.
	void clear() { _valid_flag = false; }
	void update_layout();
	// 1 in the indentation (left of the text origin), else 0; p in line coordinates.
	int get_hit(Coord2D const& p) const { return (p.x < _indent_pix) ? 1 : 0; }
	// zone: the buffer's area in line coordinates.
	void redraw(RenderingBufferInterface& buf, Rect const& zone) const;

	bool is_valid() const { return _valid_flag; }
	bool is_selected() const { return _selected_flag; }
	bool has_marker() const { return _marker_flag; }
	bool is_expanded() const { return _expanded_flag; }
	int get_indent_lvl() const { return _indent_lvl; }
	int get_indent_pix() const { return _indent_pix; }
	TextFrame const& use_text_frame() const { return _text_frame; }

private:
	TextFrame _text_frame;
	TreeViewIntCtrl const* _ctrl_ptr = nullptr;
	int _indent_lvl = 0;
	int _indent_pix = 0;
	bool _marker_flag = false;
	bool _expanded_flag = false;
	bool _valid_flag = false;
	bool _selected_flag = false;
};

}  // namespace pengui
