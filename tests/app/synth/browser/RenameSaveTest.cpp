// A program loaded from the browser, renamed in the preset panel's name box
// and saved with Save As: the file holds it under the new name.

#include "app/synth/support/PaneHarness.h"
#include "app/synth/support/RenameSaveTpl.h"

#include "synth/editor/GuiPane.h"
#include "synth/panels/GuiEffect.h"
#include "synth/panels/GuiKeyboardFrolix.h"

#include <gtest/gtest.h>

namespace
{

TEST(RenameSave, a_renamed_program_is_saved_under_its_new_name)
{
	plx_test::PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	h.open();
	GuiPaneBrowser& browser = h.gui().use_gui_effect().use_gui_pane().use_pane_browser();
	plx_test::RenameSaveTpl<plx_test::PaneHarness> user(h);
	user.run(browser.use_tree_view(), h.gui().use_gui_effect().use_gui_keyboard().use_name_box(),
	         browser.use_save_as_pb());
}

}  // namespace
