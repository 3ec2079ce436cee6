#pragma once

#include "basic/SharedPtr.h"
#include "pengui/DefaultEventListener.h"
#include "pengui/ScrollBar.h"
#include "pengui/TreeViewFlatItem.h"
#include "pengui/TreeViewIntCtrl.h"
#include "pengui/TreeViewNode.h"

#include <vector>

namespace pengui
{

class CtrlGroupItem;
class FontInterface;
class KeyPressed;
class MouseClick;
class TreeViewListenerInterface;

// A scrolling tree display made of two controls placed in one group: the
// line list and a vertical scroll bar. It never changes the tree's structure
// nor selects; it only flips the expanded flag of a node the user folds.
// After changing the tree's structure the application calls
// refresh_display(true); for flags, colours or texts refresh_display(false).
class TreeView
{
public:
	TreeView();
	TreeView(TreeView const&) = delete;
	TreeView& operator=(TreeView const&) = delete;
	// Takes its controls out of the remembered group, which must still live.
	virtual ~TreeView();

	// Configuration; each ends with a display update unless said otherwise.
	// Not owned; null: none. No display update.
	void set_listener(TreeViewListenerInterface* listener_ptr) { _listener_ptr = listener_ptr; }
	// Before set_size: the page length follows the spacing through it.
	void set_text_info(FontInterface const& font, int line_spacing, long selection_color);
	void set_open_pic(Picture const& folded_pic, Picture const& expanded_pic, int indent_width);
	void set_size(Coord2D const& size);
	void set_rel_coord(Coord2D const& pos);
	void set_scrollbar_pos(Coord2D const& pos);
	// No display update.
	void set_unit_len(long len) { _unit_len = len; }
	long get_unit_len() const { return _unit_len; }
	ScrollBar& use_scrollbar() { return _scrollbar; }
	TreeViewIntCtrl& use_int_ctrl() { return _int_ctrl; }
	void set_flat_mode(bool flag);
	bool is_flat_mode() const { return _flat_mode_flag; }

	// Group attachment: the line list goes in first, so the scroll bar lies
	// above it; the scroll bar comes out first.
	void attach_to_group(CtrlGroupItem& group);
	void remove_from_group();
	void remove_controls();
	void attach_controls();
	// Only with a remembered group.
	void remove_controls_now();
	void attach_controls_now();

	// An empty pointer shows one red "*** invalid root directory ***" line.
	void set_tree(basic::SharedPtr<TreeViewNode> root_sptr);
	void remove_tree();
	void refresh_display(bool rebuild_flag);
	void update_tree();
	void update_display();

	long get_list_len() const { return long(_flat_list.size()); }
	long get_view_pos() const { return _view_pos; }
	long get_page_len() const { return _page_len; }
	long get_max_view_pos() const;
	void set_view_pos(long pos);
	// 0 <= pos < get_list_len()
	TreeViewNode& use_node_from_list_pos(long pos) { return _flat_list [size_t(pos)].use_node(); }
	TreeViewNode const& use_node_from_list_pos(long pos) const { return _flat_list [size_t(pos)].use_node(); }
	TreeViewFlatItem const& use_flat_item(long pos) const { return _flat_list [size_t(pos)]; }

	// From the line list control; line counts from the first visible line.
	void click_on_line(long line, MouseClick const& click);
	void toggle_folding(long line, MouseClick const& click);
	// 0 without a listener. Nothing routes keys here: the owner may call it.
	int key_pressed(KeyPressed& msg);

	void add_node_tree(TreeViewNode& node, int level);
	void add_node_flat(TreeViewNode& node);

private:
	class SBarListener : public DefaultEventListener
	{
	public:
		SBarListener(ScrollBar& scrollbar, TreeView& tree_view)
		:	_scrollbar_ptr(&scrollbar), _tree_view_ptr(&tree_view) {}
		void send_custom_event(long code, void* data_ptr) override;

	private:
		ScrollBar* _scrollbar_ptr;
		TreeView* _tree_view_ptr;
	};

	long clamp_view_pos(long pos) const;

	TreeViewListenerInterface* _listener_ptr = nullptr;
	Coord2D _rel_coord;
	Coord2D _size { 200, 200 };
	basic::SharedPtr<TreeViewNode> _root_sptr;
	TreeViewIntCtrl _int_ctrl;
	ScrollBar _scrollbar;
	Coord2D _scrollbar_pos { 20, 180 };
	CtrlGroupItem* _group_ptr = nullptr;
	std::vector<TreeViewFlatItem> _flat_list;
	long _view_pos = 0;
	long _page_len = 0;
	long _unit_len = 1;
	SBarListener _sbar_listener;
	bool _flat_mode_flag = false;
};

}  // namespace pengui
