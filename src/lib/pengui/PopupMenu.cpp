/*
 * Turns a menu list into the entries of a pop-up. The constructor walks the nodes in order, skips
 * null and invisible ones, and make_entry chooses each entry's kind from the node's dynamic type.
 * A nested list builds its own PopupMenu there, so construction recurses through the submenus.
 */
#include "pengui/PopupMenu.h"

#include "pengui/MacRoman.h"
#include "pengui/MenuDelimiter.h"
#include "pengui/MenuItem.h"
#include "pengui/MenuList.h"

#include <cstring>

namespace pengui
{

namespace
{

PopupMenu::Entry make_entry(MenuNodeInterface const& node)
{
	PopupMenu::Entry entry;
	entry.title = MacRoman::to_utf8(node.get_label());
	if (auto const* sub_ptr = dynamic_cast<MenuList const*>(&node))
	{
		entry.kind = PopupMenu::Kind_SUBMENU;
		entry.checked_flag = sub_ptr->is_checked();
		entry.sub_ptr = std::make_unique<PopupMenu>(*sub_ptr);
	}
	else if (auto const* item_ptr = dynamic_cast<MenuItem const*>(&node))
	{
		entry.enabled_flag = !item_ptr->is_disable();
		entry.checked_flag = item_ptr->is_checked();
		entry.tag = item_ptr->get_id();
	}
	else if (node.get_label()[0] == '\0')
	{
		entry.kind = PopupMenu::Kind_SEPARATOR;
		entry.enabled_flag = false;
	}
	else
	{
		entry.kind = PopupMenu::Kind_TITLE;
		entry.enabled_flag = false;
		entry.title = MacRoman::to_utf8(PopupMenu::frame_label(node.get_label()).c_str());
	}
	return entry;
}

}  // namespace

PopupMenu::PopupMenu(MenuList const& list)
{
	for (int pos = 0; pos < list.get_size(); ++pos)
	{
		MenuNodeInterface const* node_ptr = list.use_node(pos);
		if (node_ptr != nullptr && node_ptr->is_visible())
		{
			_entry_arr.push_back(make_entry(*node_ptr));
		}
	}
}

std::string PopupMenu::frame_label(char const* label)
{
	std::string framed(FRAME_LEN, '-');
	framed[3] = ' ';
	const std::string text(label, strnlen(label, MAX_LABEL_LEN));
	// The replaced stretch ends with the string, so a label over 36 characters lengthens the
	// result past FRAME_LEN and leaves no room for the closing space. "Edit" gives "--- Edit " and
	// 31 dashes.
	framed.replace(4, text.size(), text);
	if (int(framed.size()) > 4 + int(text.size()))
	{
		framed[4 + text.size()] = ' ';
	}
	return framed;
}

}  // namespace pengui
