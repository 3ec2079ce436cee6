#pragma once

#include "synth/panels/GuiPart.h"

namespace edition2
{

class JXVarnixGui;

// The second edition's panels know their root as the edition's own, which
// hands out the edition's skins, layout and panels; code shared by both
// editions sees the same root through the common part.
class GuiPart : public ::GuiPart
{
public:
	void set_gui(JXVarnixGui& gui);
	JXVarnixGui* get_gui() const { return _gui_ptr; }

protected:
	JXVarnixGui* _gui_ptr = nullptr;
};

} // namespace edition2
