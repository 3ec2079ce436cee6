#pragma once

#include "mppi/host/SetupComponent.h"
#include "pengui/MenuListenerInterface.h"

namespace sys
{
class FileSelector;
}

namespace mppi
{

// "Save...": asks for a file name, confirms overwriting an existing file,
// saves every client of the DSP part's settings manager into it; a saved
// file becomes the latest one.
class SetupMLSaveSettings
:	public pengui::MenuListenerInterface
,	public SetupComponent
{
public:
	static const char TITLE_0[];

	// The selector is the setup manager's, shared with "Load...".
	explicit SetupMLSaveSettings(sys::FileSelector& selector) : _selector_ptr(&selector) {}

private:
	void do_act() override;

	sys::FileSelector* _selector_ptr;
};

}  // namespace mppi
