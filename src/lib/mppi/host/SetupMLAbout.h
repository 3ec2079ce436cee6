#pragma once

#include "mppi/host/SetupComponent.h"
#include "pengui/MenuListenerInterface.h"

#include <string>

namespace mppi
{

// "About...": the plug-in's name, version, copyright, an optional text of
// the editor's and what the host adapter says of itself, in an OK box.
class SetupMLAbout
:	public pengui::MenuListenerInterface
,	public SetupComponent
{
public:
	static const char DEFAULT_COPYRIGHT_0[];

	SetupMLAbout();

	void set_copyright_text(std::string const& text) { _copyright_text = text; }
	std::string const& get_copyright_text() const { return _copyright_text; }
	void set_custom_text(std::string const& text) { _custom_text = text; }
	std::string const& get_custom_text() const { return _custom_text; }

private:
	void do_act() override;

	std::string _copyright_text;
	std::string _custom_text;
};

}  // namespace mppi
