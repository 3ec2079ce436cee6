#pragma once

#include "basic/round_int.h"
#include "pengui/MenuItem.h"
#include "pengui/MenuList.h"

#include <array>
#include <cmath>

namespace mppi
{

// A titled list of N checkable items, each with its own item listener of
// class IL standing for one value. At most one item is checked.
template <int N, class IL>
class VarnixMenu
{
public:
	explicit VarnixMenu(char const* title) : _list(title) {}
	VarnixMenu(VarnixMenu const&) = delete;
	VarnixMenu& operator=(VarnixMenu const&) = delete;

	// Owner and values go to the item listeners; labels to the items.
	template <class OT, class VT>
	void build(OT& owner, char const* const (&label_arr) [N], VT const (&val_arr) [N])
	{
		_list.clear();
		for (int i = 0; i < N; ++i)
		{
			pengui::MenuItem& item = _item_arr [i];
			item.set_label(label_arr [i]);
			item.set_checkable(true);
			item.set_check(false);
			_listener_arr [i].init(owner, val_arr [i]);
			item.set_listener(_listener_arr [i]);
			_list.push_back(item);
		}
	}

	// The item nearest to x, halves up; -1 (no item) for NaN.
	static int round_index(double x)
	{
		return std::isnan(x) ? -1 : basic::round_int(x);
	}

	// An index outside the items checks none.
	void check_only(int index)
	{
		for (int i = 0; i < N; ++i)
		{
			_item_arr [i].set_check(i == index);
		}
	}

	pengui::MenuList& use_list() { return _list; }
	pengui::MenuItem& use_item(int i) { return _item_arr [i]; }
	IL& use_item_listener(int i) { return _listener_arr [i]; }

private:
	pengui::MenuList _list;
	std::array<pengui::MenuItem, N> _item_arr;
	std::array<IL, N> _listener_arr;
};

}  // namespace mppi
