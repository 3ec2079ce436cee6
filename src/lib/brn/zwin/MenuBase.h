#pragma once

#include <string>

namespace brn::zwin
{

class MenuContainer;

// An entry of the menu tree. Updating state and the pre and post command
// notices are the root's; entries ask their parent.
class MenuBase
{
public:
	explicit MenuBase(MenuContainer* parent_ptr) : _parent_ptr(parent_ptr) {}
	MenuBase(MenuBase const& other) = delete;
	MenuBase& operator=(MenuBase const& other) = delete;
	virtual ~MenuBase() = default;

	virtual bool is_updating() const;
	virtual void signal_pre();
	virtual void signal_post();
	virtual void synchronize() { _modified_flag = false; }

	void set_identifier(std::string const& identifier) { _identifier = identifier; }
	std::string const& get_identifier() const { return _identifier; }
	void modify() { _modified_flag = true; }
	bool is_modified() const { return _modified_flag; }
	MenuContainer* get_parent_ptr() const { return _parent_ptr; }

private:
	friend class MenuContainer;

	MenuContainer* _parent_ptr;
	bool _modified_flag = false;
	std::string _identifier;
};

}  // namespace brn::zwin
