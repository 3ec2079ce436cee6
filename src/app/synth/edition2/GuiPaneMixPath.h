/*
 * Supplies the shared routing template with positions and a single skinning hook, reached through
 * the friend declaration.
 */
#pragma once

#include "synth/panels/GuiPaneMixPathTpl.h"
#include "synth/edition2/GuiPart.h"

namespace edition2
{

class GuiPaneLayout;
class GuiPaneMixPath;

} // namespace edition2

extern template class GuiPaneMixPathTpl<edition2::GuiPaneMixPath, edition2::GuiPart, edition2::GuiPaneLayout>;

namespace edition2
{

// The second edition's routing flags on one line above the routing picture.
class GuiPaneMixPath : public GuiPaneMixPathTpl<GuiPaneMixPath, GuiPart, GuiPaneLayout>
{
public:
	// The three flags share y 112 at x 20, 48 and 77, steps of 28 and 29, so they are not quite
	// evenly spaced. The picture starts 24 lower, at y 136.
	static constexpr int SER_12_CTRL_X = 20;
	static constexpr int SER_12_CTRL_Y = 112;
	static constexpr int SER_GLOBAL_CTRL_X = 48;
	static constexpr int SER_GLOBAL_CTRL_Y = 112;
	static constexpr int SER_34_CTRL_X = 77;
	static constexpr int SER_34_CTRL_Y = 112;
	static constexpr int PATH_CTRL_X = 3;
	static constexpr int PATH_CTRL_Y = 136;

	GuiPaneMixPath() = default;
	~GuiPaneMixPath() override = default;

private:
	friend class GuiPaneMixPathTpl<GuiPaneMixPath, GuiPart, GuiPaneLayout>;

	void do_skin_ctrls();
};

} // namespace edition2
