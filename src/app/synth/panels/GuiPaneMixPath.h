/*
 * Declares this edition's routing pane, which supplies only places and skins; init() and build()
 * come from the shared template.
 */
#pragma once

#include "synth/panels/GuiPaneMixPathTpl.h"
#include "synth/panels/GuiPart.h"

class GuiPaneLayout;
// Declared early because the class is an argument of its own base.
class GuiPaneMixPath;

extern template class GuiPaneMixPathTpl<GuiPaneMixPath, GuiPart, GuiPaneLayout>;

// The first edition's routing flags, above the routing picture at the
// right of the effect pane.
class GuiPaneMixPath : public GuiPaneMixPathTpl<GuiPaneMixPath, GuiPart, GuiPaneLayout>
{
public:
	// The shared build() reads these constants by name.
	static constexpr int SER_12_CTRL_X = 390;
	static constexpr int SER_12_CTRL_Y = 7;
	static constexpr int SER_GLOBAL_CTRL_X = 401;
	static constexpr int SER_GLOBAL_CTRL_Y = 28;
	static constexpr int SER_34_CTRL_X = 425;
	static constexpr int SER_34_CTRL_Y = 6;
	static constexpr int PATH_CTRL_X = 388;
	static constexpr int PATH_CTRL_Y = 61;

	GuiPaneMixPath() = default;
	~GuiPaneMixPath() override = default;

private:
	// Lets the base call the private do_skin_ctrls().
	friend class GuiPaneMixPathTpl<GuiPaneMixPath, GuiPart, GuiPaneLayout>;

	void do_skin_ctrls();
};
