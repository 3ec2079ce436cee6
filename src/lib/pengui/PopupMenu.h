#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pengui
{

class MenuList;

// What a platform pop-up shows of a menu list: the visible nodes in order,
// titles in UTF-8, items tagged with their ids.
class PopupMenu
{
public:
	enum Kind : int
	{
		Kind_ITEM = 0,
		Kind_SUBMENU,
		Kind_SEPARATOR,
		Kind_TITLE          // a labelled delimiter, greyed
	};

	struct Entry
	{
		Kind kind = Kind_ITEM;
		std::string title;
		bool enabled_flag = true;
		bool checked_flag = false;
		int tag = 0;
		std::unique_ptr<PopupMenu> sub_ptr;
	};

	static constexpr int FRAME_LEN = 40;
	static constexpr int MAX_LABEL_LEN = 122;

	explicit PopupMenu(MenuList const& list);

	std::vector<Entry> const& use_entries() const { return _entry_arr; }

	// "--- label -----…" padded with dashes to FRAME_LEN characters.
	static std::string frame_label(char const* label);

private:
	std::vector<Entry> _entry_arr;
};

}  // namespace pengui
