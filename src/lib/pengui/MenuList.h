#pragma once

#include "pengui/MenuNodeInterface.h"

#include <vector>

namespace pengui
{

// A titled list of nodes: the whole menu or a sub-menu. Nodes are not
// owned and may appear more than once; positions are the caller's to check.
class MenuList : public MenuNodeInterface
{
public:
	MenuList() = default;
	explicit MenuList(char const* title) : MenuNodeInterface(title) {}

	int push_back(MenuNodeInterface& node);
	int insert(MenuNodeInterface& node, int pos);
	int erase(int pos);
	int erase(MenuNodeInterface& node);
	void clear() { _node_arr.clear(); }

	int get_size() const { return int(_node_arr.size()); }
	MenuNodeInterface* use_node(int pos) { return _node_arr[pos]; }
	MenuNodeInterface const* use_node(int pos) const { return _node_arr[pos]; }

	bool is_checked() const { return _checked_flag; }
	void set_check(bool flag) { _checked_flag = flag; }

private:
	std::vector<MenuNodeInterface*> _node_arr;
	bool _checked_flag = false;
};

}  // namespace pengui
