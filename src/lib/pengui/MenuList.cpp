/*
 * Edits the list's node pointers; each call returns the new size.
 */
#include "pengui/MenuList.h"

#include <algorithm>

namespace pengui
{

int MenuList::push_back(MenuNodeInterface& node)
{
	_node_arr.push_back(&node);
	return get_size();
}

// pos runs from 0 to the size, which appends.
int MenuList::insert(MenuNodeInterface& node, int pos)
{
	_node_arr.insert(_node_arr.begin() + pos, &node);
	return get_size();
}

int MenuList::erase(int pos)
{
	_node_arr.erase(_node_arr.begin() + pos);
	return get_size();
}

// Removes every occurrence of the node.
int MenuList::erase(MenuNodeInterface& node)
{
	std::erase(_node_arr, &node);
	return get_size();
}

}  // namespace pengui
