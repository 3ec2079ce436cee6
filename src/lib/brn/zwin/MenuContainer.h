#pragma once

#include "brn/mem/SharedPtr.h"
#include "brn/zwin/MenuBase.h"
#include "brn/zwin/MenuStdId.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brn::zwin
{

class MenuItem;
class MenuSeparator;

// An ordered list of menu entries, each shared so that a native mirror may
// keep the entries it shows alive past a change of the tree.
class MenuContainer : public MenuBase
{
public:
	typedef mem::SharedPtr<MenuBase> EntryPtr;

	enum State : int32_t
	{
		State_SYNCHRONIZED = 0,
		State_INSERTED
	};

	class iterator
	{
	public:
		iterator(MenuContainer& container, size_t pos) : _container_ptr(&container), _pos(pos) {}

		iterator& operator++()
		{
			++_pos;
			return *this;
		}
		MenuBase& operator*() const { return *_container_ptr->_entry_arr[_pos]._ptr; }
		bool operator!=(iterator const& other) const { return _pos != other._pos; }
		bool operator==(iterator const& other) const { return _pos == other._pos; }
		EntryPtr const& get_ptr() const { return _container_ptr->_entry_arr[_pos]._ptr; }
		State get_state() const { return _container_ptr->_entry_arr[_pos]._state; }
		size_t get_pos() const { return _pos; }

	private:
		MenuContainer* _container_ptr;
		size_t _pos;
	};

	explicit MenuContainer(MenuContainer* parent_ptr) : MenuBase(parent_ptr) {}
	// Entries still shared elsewhere outlive the container: they lose their
	// parent rather than keep a dangling one.
	~MenuContainer() override;

	MenuItem& insert_menu_item(iterator position);
	MenuSeparator& insert_menu_separator(iterator position);

	iterator begin() { return iterator(*this, 0); }
	iterator end() { return iterator(*this, _entry_arr.size()); }
	size_t size() const { return _entry_arr.size(); }
	bool empty() const { return _entry_arr.empty(); }

	MenuItem* find_item(MenuStdId std_id);
	// This container's entries, then those of each child container: one
	// level down, no further.
	MenuItem* find_item_recursive(MenuStdId std_id);

	void synchronize() override;

private:
	class Entry
	{
	public:
		EntryPtr _ptr;
		State _state = State_INSERTED;
	};

	void insert(iterator position, MenuBase* entry_ptr);

	std::vector<Entry> _entry_arr;
};

}  // namespace brn::zwin
