#pragma once

#include "brn/util/Delegate.h"
#include "brn/zwin/Key.h"
#include "brn/zwin/MenuContainer.h"
#include "brn/zwin/MenuStdId.h"

#include <string>

namespace brn::zwin
{

// A menu item; its own entries make it a submenu (or, at the root, a menu).
// The std-id delegate belongs to whoever handles the item's standard role;
// the item delegate is its own and runs unless the first one handled it.
class MenuItem : public MenuContainer
{
public:
	explicit MenuItem(MenuContainer* parent_ptr) : MenuContainer(parent_ptr) {}

	void set_title(std::string const& title);
	void set_keystroke(Key const& key);
	void set_std_id(MenuStdId std_id);
	void set_quit(bool flag) { _quit_flag = flag; }
	void set_preferences(bool flag) { _preferences_flag = flag; }

	std::string const& get_title() const { return _title; }
	Key const& get_keystroke() const { return _keystroke; }
	MenuStdId get_std_id() const { return _std_id; }
	bool is_marked() const { return _marked_flag; }
	bool is_enabled() const { return _enabled_flag; }
	bool is_quit() const { return _quit_flag; }
	bool is_preferences() const { return _preferences_flag; }
	bool is_title_changed() const { return _title_changed_flag; }
	bool is_keystroke_changed() const { return _keystroke_changed_flag; }
	bool is_std_id_changed() const { return _std_id_changed_flag; }

	void bind_std_id(util::Delegate const& delegate) { _std_id_delegate = delegate; }
	void unbind_std_id() { _std_id_delegate.reset(); }
	util::Delegate& use_std_id_delegate() { return _std_id_delegate; }
	util::Delegate& use_delegate() { return _delegate; }

	void synchronize() override;

private:
	std::string _title;
	bool _title_changed_flag = false;
	bool _marked_flag = false;
	bool _enabled_flag = true;
	Key _keystroke;
	bool _keystroke_changed_flag = false;
	MenuStdId _std_id = MenuStdId_NONE;
	bool _std_id_changed_flag = false;
	util::Delegate _std_id_delegate;
	util::Delegate _delegate;
	bool _quit_flag = false;
	bool _preferences_flag = false;
};

}  // namespace brn::zwin
