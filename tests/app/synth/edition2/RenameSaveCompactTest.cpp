// The second edition's way through the same steps: a program loaded from
// the browser, renamed in the preset panel and saved with Save As.

#include "support/PaneHarness.h"
#include "app/synth/support/RenameSaveTpl.h"

#include "synth/edition2/GuiEffect.h"
#include "synth/edition2/GuiPane.h"
#include "synth/edition2/GuiPresets.h"

#include <gtest/gtest.h>

namespace
{

TEST(RenameSaveCompact, a_renamed_program_is_saved_under_its_new_name)
{
	plx_test::edition2::PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	h.open();
	auto& browser = h.gui().use_gui_effect().use_gui_pane().use_pane_browser();
	plx_test::RenameSaveTpl<plx_test::edition2::PaneHarness> user(h);
	user.run(browser.use_tree_view(), h.gui().use_gui_presets().use_name_tb(), browser.use_save_as_pb());
}

}  // namespace
