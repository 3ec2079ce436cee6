#pragma once

#include "synth/editor/JxvGuiHostInterface.h"

namespace edition2
{

class GuiVarnix;
class JxvGuiCtrlSetup;
class JxvGuiLayout;

// The second edition's face of its editor for the edition's own parts: the
// common face, with this edition's control set-up, layout and Varnix panel
// in place of the first edition's.
class JxvGuiHostInterface : public virtual ::JxvGuiHostInterface
{
public:
	JxvGuiCtrlSetup& use_ctrl_setup() { return do_use_edition_ctrl_setup(); }
	JxvGuiLayout& use_gui_layout() { return do_use_edition_gui_layout(); }
	GuiVarnix& use_gui_varnix() { return do_use_edition_gui_varnix(); }

private:
	virtual JxvGuiCtrlSetup& do_use_edition_ctrl_setup() = 0;
	virtual JxvGuiLayout& do_use_edition_gui_layout() = 0;
	virtual GuiVarnix& do_use_edition_gui_varnix() = 0;
};

} // namespace edition2
