#pragma once

#include <string>

namespace pengui
{

// A node of a pop-up menu tree. The label is single-byte text in the Mac OS
// Roman character set, as stored skins and presets give it.
class MenuNodeInterface
{
public:
	MenuNodeInterface() = default;
	explicit MenuNodeInterface(char const* label) : _label(label != nullptr ? label : "") {}
	MenuNodeInterface(MenuNodeInterface const& other) = default;
	MenuNodeInterface& operator=(MenuNodeInterface const& other) = default;
	virtual ~MenuNodeInterface() = default;

	char const* get_label() const { return _label.c_str(); }
	void set_label(char const* label) { _label = (label != nullptr) ? label : ""; }
	void set_visible(bool flag) { _visible_flag = flag; }
	bool is_visible() const { return _visible_flag; }

private:
	std::string _label;
	bool _visible_flag = true;
};

}  // namespace pengui
