#pragma once

#include "synth/editor/GuiPaneLayout.h"

#include <cstdint>

namespace edition2
{

// The centre pane's control tree, as in the first edition but for the
// browser item's width, that of this edition's centre.
class GuiPaneLayout : public ::GuiPaneLayout
{
public:
	static constexpr std::int32_t CG_W_BROWSER_PANE = 467;

	int build() { return ::GuiPaneLayout::build(CG_W_BROWSER_PANE); }
};

} // namespace edition2
