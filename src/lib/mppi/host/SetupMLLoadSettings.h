#pragma once

#include "mppi/host/SetupComponent.h"
#include "pengui/MenuListenerInterface.h"

namespace sys
{
class FileSelector;
}

namespace mppi
{

// "Load...": asks for a settings file and loads it into every client of
// the DSP part's settings manager; a loaded file becomes the latest one.
class SetupMLLoadSettings
:	public pengui::MenuListenerInterface
,	public SetupComponent
{
public:
	static const char TITLE_0[];

	// The selector is the setup manager's, shared with "Save...".
	explicit SetupMLLoadSettings(sys::FileSelector& selector) : _selector_ptr(&selector) {}

private:
	void do_act() override;

	sys::FileSelector* _selector_ptr;
};

}  // namespace mppi
