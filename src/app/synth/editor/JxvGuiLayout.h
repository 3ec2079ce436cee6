#pragma once

#include "synth/editor/JxvGuiLayoutTpl.h"
#include "synth/panels/GuiPart.h"

// The editor window's two trees. Panels put their controls into the
// control-group items; control-group item 3 is hung nowhere, so what goes
// into it is never drawn nor reached. Control-group split 3 is the centre,
// filled by the centre pane manager.
class JxvGuiLayout : public GuiPart, public JxvGuiLayoutTpl<2, 3, 4, 4>
{
public:
	JxvGuiLayout() = default;

	int init(JxvGuiHostInterface& gui);
	// Needs the editor's pictures.
	int build();
};
