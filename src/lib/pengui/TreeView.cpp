/*
 * Turns the tree into a flat list of lines and shows the part of it that starts at _view_pos,
 * through the line list control and the scroll bar. update_tree rebuilds that list from the nodes,
 * and update_display then limits the position and passes it to both controls. Clicks come back as
 * screen lines and become list positions by adding _view_pos, while scroll bar events enter
 * through SBarListener. The list holds plain node pointers, so it must be rebuilt before further
 * use once a listed node has been destroyed.
 */
#include "pengui/TreeView.h"

#include "basic/round_int.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/TreeViewListenerInterface.h"

#include <algorithm>

namespace pengui
{

// _int_ctrl is built before the scroll bar and the list, so its constructor may keep the reference
// to this object but must not call through it.
TreeView::TreeView()
:	_int_ctrl(*this)
,	_sbar_listener(_scrollbar, *this)
{
	_scrollbar.set_listener(&_sbar_listener);
	_scrollbar.set_direction(ScrollBar::Dir_V);
}

TreeView::~TreeView()
{
	// A group left holding our controls would route messages to dead objects.
	remove_from_group();
}

void TreeView::set_text_info(FontInterface const& font, int line_spacing, long selection_color)
{
	_int_ctrl.set_selection_color(selection_color);
	_int_ctrl.set_font(font);
	_int_ctrl.set_line_spacing(line_spacing);
	update_display();
}

void TreeView::set_open_pic(Picture const& folded_pic, Picture const& expanded_pic, int indent_width)
{
	_int_ctrl.set_expand_pic(folded_pic, expanded_pic);
	_int_ctrl.set_indent_width(indent_width);
	update_display();
}

void TreeView::set_size(Coord2D const& size)
{
	_size = size;
	_int_ctrl.set_size(size);
	// Whole lines only: a height of 200 with a spacing of 12 gives 16. The control is resized
	// first because the count comes from its line array.
	_page_len = _int_ctrl.get_nbr_lines();
	_scrollbar.set_slider_len(double(_page_len));
	update_display();
}

void TreeView::set_rel_coord(Coord2D const& pos)
{
	_rel_coord = pos;
	update_display();
}

void TreeView::set_scrollbar_pos(Coord2D const& pos)
{
	_scrollbar_pos = pos;
	update_display();
}

void TreeView::set_flat_mode(bool flag)
{
	_flat_mode_flag = flag;
	update_tree();
}

void TreeView::attach_to_group(CtrlGroupItem& group)
{
	remove_from_group();
	_group_ptr = &group;
	update_display();
	attach_controls_now();
}

void TreeView::remove_from_group()
{
	// Needs the group pointer, so it comes before the reset.
	remove_controls();
	_group_ptr = nullptr;
}

void TreeView::remove_controls()
{
	if (_group_ptr != nullptr)
	{
		remove_controls_now();
	}
}

void TreeView::attach_controls()
{
	if (_group_ptr != nullptr)
	{
		update_display();
		attach_controls_now();
	}
}

void TreeView::remove_controls_now()
{
	_group_ptr->erase(_scrollbar);
	_group_ptr->erase(_int_ctrl);
}

void TreeView::attach_controls_now()
{
	_group_ptr->push_back(_int_ctrl);
	_group_ptr->push_back(_scrollbar);
}

void TreeView::set_tree(basic::SharedPtr<TreeViewNode> root_sptr)
{
	if (root_sptr.get() != _root_sptr.get())
	{
		_root_sptr = root_sptr;
	}
	if (! _root_sptr)
	{
		basic::SharedPtr<TreeViewNode> invalid_sptr(new TreeViewNode);
		invalid_sptr->set_text("*** invalid root directory ***");
		invalid_sptr->set_color(0xFF0000);
		_root_sptr = invalid_sptr;
	}
	update_tree();
}

void TreeView::remove_tree()
{
	_root_sptr = basic::SharedPtr<TreeViewNode>();
	_flat_list.clear();
	update_display();
}

void TreeView::refresh_display(bool rebuild_flag)
{
	if (rebuild_flag)
	{
		update_tree();
	}
	else
	{
		update_display();
	}
}

void TreeView::update_tree()
{
	// Without a root the list is already empty, and only the display needs an update.
	if (_root_sptr)
	{
		_flat_list.clear();
		if (_flat_mode_flag)
		{
			add_node_flat(*_root_sptr);
		}
		else
		{
			add_node_tree(*_root_sptr, 0);
		}
		// Counted in lines, like the slider's length and position.
		_scrollbar.set_virtual_len(double(_flat_list.size()));
	}
	update_display();
}

// Lists a node before its children, in display order. A folded node adds its own line but nothing
// below it: an expanded root with a folded child and a leaf gives three lines, at levels 0, 1 and
// 1.
void TreeView::add_node_tree(TreeViewNode& node, int level)
{
	TreeViewFlatItem item;
	item.set_data(node, level);
	_flat_list.push_back(item);
	if (node.is_expanded())
	{
		for (auto const& child_sptr : node.use_child_list())
		{
			if (child_sptr)
			{
				add_node_tree(*child_sptr, level + 1);
			}
		}
	}
}

// Lists only the nodes whose child list is empty, whatever the expanded flags say. The root itself
// gets no line.
void TreeView::add_node_flat(TreeViewNode& node)
{
	auto const& child_list = node.use_child_list();
	if (! child_list.empty())
	{
		for (auto const& child_sptr : child_list)
		{
			if (child_sptr)
			{
				add_node_flat(*child_sptr);
			}
		}
	}
	else if (&node != _root_sptr.get())
	{
		TreeViewFlatItem item;
		item.set_data(node, 0);
		_flat_list.push_back(item);
	}
}

long TreeView::get_max_view_pos() const
{
	// 40 lines with a page of 16 give 24; a list shorter than the page gives 0.
	return std::max(get_list_len() - _page_len, 0L);
}

long TreeView::clamp_view_pos(long pos) const
{
	return (pos < 0) ? 0 : std::min(pos, get_max_view_pos());
}

void TreeView::set_view_pos(long pos)
{
	_view_pos = clamp_view_pos(pos);
	update_display();
}

void TreeView::update_display()
{
	// The list or the page may have changed since the position was set: at 24, folding 40 lines
	// down to 30 with a page of 16 brings it back to 14.
	_view_pos = clamp_view_pos(_view_pos);
	_scrollbar.set_slider_pos(double(_view_pos));
	_scrollbar.set_rel_coord(_rel_coord + _scrollbar_pos);
	_int_ctrl.set_rel_coord(_rel_coord);
	_int_ctrl.refresh_item_list(_flat_list, _view_pos);
}

void TreeView::click_on_line(long line, MouseClick const& click)
{
	if (_listener_ptr == nullptr)
	{
		return;
	}
	long const pos = line + _view_pos;
	if (pos >= 0 && pos < get_list_len())
	{
		_listener_ptr->click_on_line(use_node_from_list_pos(pos), pos, click);
	}
}

void TreeView::toggle_folding(long line, MouseClick const& click)
{
	long const pos = line + _view_pos;
	if (pos < 0 || pos >= get_list_len())
	{
		return;
	}
	// The node belongs to the tree, so it outlives a rebuild by the listener.
	TreeViewNode& node = use_node_from_list_pos(pos);
	// Read before the listener runs, so the node ends in the state the listener was told, even if
	// the listener changes the flag.
	bool const new_flag = ! node.is_expanded();
	if (_listener_ptr != nullptr)
	{
		_listener_ptr->toggle_folding_pre(node, pos, click, new_flag);
	}
	node.expand(new_flag);
	// Comes last, so that children added by the listener during the call appear at once.
	update_tree();
}

int TreeView::key_pressed(KeyPressed& msg)
{
	return (_listener_ptr == nullptr) ? 0 : _listener_ptr->key_pressed(msg);
}

void TreeView::SBarListener::send_custom_event(long code, void* /*data_ptr*/)
{
	TreeView& tv = *_tree_view_ptr;
	long pos = basic::round_int(_scrollbar_ptr->get_slider_pos());
	// A page of 16 moves by 15, which keeps one old line in view; the floor of 0 stops an empty
	// page from reversing the direction.
	long const page_step = std::max(tv._page_len - 1, 0L);
	switch (code)
	{
	case ScrollBar::Event_STEP_START: pos -= tv._unit_len; break;
	case ScrollBar::Event_STEP_END:   pos += tv._unit_len; break;
	case ScrollBar::Event_PAGE_START: pos -= page_step;    break;
	case ScrollBar::Event_PAGE_END:   pos += page_step;    break;
	// Other codes take the slider's position as it stands.
	default: break;
	}
	tv._view_pos = tv.clamp_view_pos(pos);
	// Writes the limited whole-line position back to the slider.
	tv.update_display();
}

}  // namespace pengui
