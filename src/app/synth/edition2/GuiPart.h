#pragma once

#include "synth/panels/GuiPart.h"

namespace edition2
{

class JxvGuiHostInterface;

// The second edition's panels know their editor through the edition's own
// face, which hands out the edition's skins, layout and panels; code shared
// by both editions sees the same editor through the common part.
class GuiPart : public ::GuiPart
{
public:
	void set_gui(JxvGuiHostInterface& gui);
	JxvGuiHostInterface* get_gui() const { return _gui_ptr; }

protected:
	JxvGuiHostInterface* _gui_ptr = nullptr;
};

} // namespace edition2
