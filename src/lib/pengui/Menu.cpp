/*
 * Looks an item up by id through a menu and its nested sub-menus.
 */
#include "pengui/Menu.h"

#include "pengui/MenuItem.h"
#include "pengui/MenuList.h"

namespace pengui
{

// Recursive, so a list must not contain itself, even indirectly. Delimiters match neither cast and
// are skipped.
MenuItem* Menu::find_item(MenuList& list, int id)
{
	for (int pos = 0; pos < list.get_size(); ++pos)
	{
		MenuNodeInterface* node_ptr = list.use_node(pos);
		if (auto* sub_ptr = dynamic_cast<MenuList*>(node_ptr))
		{
			if (MenuItem* found_ptr = find_item(*sub_ptr, id))
			{
				return found_ptr;
			}
		}
		else if (auto* item_ptr = dynamic_cast<MenuItem*>(node_ptr))
		{
			if (item_ptr->get_id() == id)
			{
				return item_ptr;
			}
		}
	}
	return nullptr;
}

}  // namespace pengui
