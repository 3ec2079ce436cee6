#pragma once

namespace pengui
{

class KeyPressed;
class MouseClick;
class TreeViewNode;

// The application's receiver of tree-view events. pos is always a position
// in the tree view's list of lines, not a line on screen.
class TreeViewListenerInterface
{
public:
	virtual ~TreeViewListenerInterface() = default;

	void click_on_line(TreeViewNode& node, long pos, MouseClick const& click)
	{
		do_click_on_line(node, pos, click);
	}
	// Before the node's flag changes; new_flag is the state it is about to take.
	void toggle_folding_pre(TreeViewNode& node, long pos, MouseClick const& click, bool new_flag)
	{
		do_toggle_folding_pre(node, pos, click, new_flag);
	}
	int key_pressed(KeyPressed& msg) { return do_key_pressed(msg); }

protected:
	virtual void do_click_on_line(TreeViewNode& node, long pos, MouseClick const& click) = 0;
	virtual void do_toggle_folding_pre(TreeViewNode& node, long pos, MouseClick const& click,
	                                   bool new_flag) = 0;
	virtual int do_key_pressed(KeyPressed& msg) = 0;
};

}  // namespace pengui
