/*
 * Applies a flag or colour to a whole subtree through one recursive walk, visit, to which each
 * _rec method passes its own small function.
 */
#include "pengui/TreeViewNode.h"

namespace pengui
{

TreeViewNode::~TreeViewNode()
{
	// A child that is also held elsewhere survives this release.
	for (auto& child_sptr : _child_list)
	{
		child_sptr = basic::SharedPtr<TreeViewNode>();
	}
}

template <class F>
void TreeViewNode::visit(F const& fnc)
{
	fnc(*this);
	for (auto const& child_sptr : _child_list)
	{
		// Empty entries are allowed in the list.
		if (child_sptr)
		{
			child_sptr->visit(fnc);
		}
	}
}

void TreeViewNode::select_rec(bool flag)
{
	visit([flag] (TreeViewNode& n) { n._selected_flag = flag; });
}

void TreeViewNode::expand_rec(bool flag)
{
	visit([flag] (TreeViewNode& n) { n._expanded_flag = flag; });
}

void TreeViewNode::set_color_rec(long color)
{
	visit([color] (TreeViewNode& n) { n._color = color; });
}

}  // namespace pengui
