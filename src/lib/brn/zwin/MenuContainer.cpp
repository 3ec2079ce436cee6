/*
 * Creates, finds and detaches the entries of a menu container. An inserted entry starts as
 * State_INSERTED and marks the container modified; synchronize() clears both, for this container's
 * own entries and not for those of its children.
 */
#include "brn/zwin/MenuContainer.h"

#include "brn/zwin/MenuItem.h"
#include "brn/zwin/MenuSeparator.h"

namespace brn::zwin
{

MenuContainer::~MenuContainer()
{
	for (Entry& entry : _entry_arr)
	{
		entry._ptr->_parent_ptr = nullptr;
	}
}

MenuItem& MenuContainer::insert_menu_item(iterator position)
{
	auto* item_ptr = new MenuItem(this);
	insert(position, item_ptr);
	return *item_ptr;
}

MenuSeparator& MenuContainer::insert_menu_separator(iterator position)
{
	auto* separator_ptr = new MenuSeparator(this);
	insert(position, separator_ptr);
	return *separator_ptr;
}

void MenuContainer::insert(iterator position, MenuBase* entry_ptr)
{
	Entry entry;
	entry._ptr = EntryPtr(entry_ptr);
	// The position may run from 0 to size(). Inserting at 1 of 3 shifts the entries at 1 and 2, so
	// an iterator made earlier with position 1 now reaches the new entry.
	_entry_arr.insert(_entry_arr.begin() + std::ptrdiff_t(position.get_pos()), entry);
	modify();
}

MenuItem* MenuContainer::find_item(MenuStdId std_id)
{
	for (Entry const& entry : _entry_arr)
	{
		// Separators fail the cast and are skipped. MenuStdId_NONE finds the first item without a
		// role.
		auto* item_ptr = dynamic_cast<MenuItem*>(entry._ptr.get());
		if (item_ptr != nullptr && item_ptr->get_std_id() == std_id)
		{
			return item_ptr;
		}
	}
	return nullptr;
}

MenuItem* MenuContainer::find_item_recursive(MenuStdId std_id)
{
	// Direct entries come first, so a role present on both levels gives the upper item.
	MenuItem* found_ptr = find_item(std_id);
	for (size_t pos = 0; found_ptr == nullptr && pos < _entry_arr.size(); ++pos)
	{
		auto* container_ptr = dynamic_cast<MenuContainer*>(_entry_arr[pos]._ptr.get());
		if (container_ptr != nullptr)
		{
			found_ptr = container_ptr->find_item(std_id);
		}
	}
	return found_ptr;
}

void MenuContainer::synchronize()
{
	for (Entry& entry : _entry_arr)
	{
		entry._state = State_SYNCHRONIZED;
	}
	MenuBase::synchronize();
}

}  // namespace brn::zwin
