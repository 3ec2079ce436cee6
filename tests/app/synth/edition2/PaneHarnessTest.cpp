// The harness that builds the second edition's unshown panes: the plug-in
// made by its entry point, the modulation panels ready before any binding,
// and the pane layout hung in the window's centre.
#include "support/PaneHarness.h"

#include <gtest/gtest.h>

namespace
{

using plx_test::edition2::PaneHarness;

TEST(Edition2PaneHarness, MakesTheCompactEditorAndHangsThePaneLayoutInTheCentre)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	EXPECT_NE(nullptr, dynamic_cast<JXVarnixDspCompact*>(h.gui().get_dsp()));
	h.show_layout();
	pengui::CtrlGroupSplit& centre = h.gui().use_gui_layout().use_cgs(5);
	ASSERT_EQ(1, centre.get_nbr_subdivs());
	EXPECT_EQ(0, h.group().get_nbr_controls());
}

}  // namespace
