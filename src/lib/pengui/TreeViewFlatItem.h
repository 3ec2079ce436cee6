#pragma once

namespace pengui
{

class TreeViewNode;

// One line that the tree view can show: a node of the tree, not owned,
// and its indentation depth.
class TreeViewFlatItem
{
public:
	TreeViewFlatItem() = default;
	TreeViewFlatItem(TreeViewFlatItem const&) = default;
	TreeViewFlatItem& operator=(TreeViewFlatItem const&) = default;
	virtual ~TreeViewFlatItem() = default;

	void set_data(TreeViewNode& node, int indent_lvl)
	{
		_node_ptr = &node;
		_indent_lvl = indent_lvl;
	}
	// Only for an item that was given its data.
	TreeViewNode& use_node() { return *_node_ptr; }
	TreeViewNode const& use_node() const { return *_node_ptr; }
	bool has_node() const { return _node_ptr != nullptr; }
	int get_indent_lvl() const { return _indent_lvl; }

private:
	TreeViewNode* _node_ptr = nullptr;
	int _indent_lvl = 0;
};

}  // namespace pengui
