/*
 * Checks how the editor's centre area is tied to its root GUI: the links a finished build sets up,
 * what a refused init leaves behind, and its place in the holder.
 */
#include "app/synth/support/GuiRootFixture.h"

#include "synth/panels/GuiEffect.h"
#include "synth/editor/JXVarnixGuiData.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace
{

TEST(GuiEffect, the_centre_area_is_the_editors_pane_manager)
{
	plx_test::GuiRootFixture f;
	GuiEffect& effect = f.gui->use_gui_effect();
	EXPECT_EQ(f.gui.get(), effect.get_gui());
	EXPECT_EQ(f.gui.get(), effect.use_gui_pane().get_gui());
	EXPECT_EQ(&effect.use_pane_mgr(), &f.gui->use_pane_mgr());
	EXPECT_EQ(0, effect.use_gui_pane().get_cur_pane());
	// Both values are tried, as a single one could just match the starting state.
	for (bool expert_flag : { true, false })
	{
		effect.set_ui_level_expert(expert_flag);
		EXPECT_EQ(expert_flag, effect.use_gui_pane().is_ui_level_expert());
	}
}

TEST(GuiEffect, a_missing_dsp_part_is_refused_before_anything_is_bound)
{
	JXVarnixGui gui;
	GuiEffect effect;
	EXPECT_THROW(effect.init(gui), std::bad_cast);
	EXPECT_EQ(nullptr, effect.get_gui());
	EXPECT_EQ(nullptr, effect.use_gui_pane().get_gui());
}

// The layout goes before the centre area and the scopes, whose controls and
// trees hang in it.
TEST(GuiEffect, the_holder_keeps_the_centre_area_and_scopes_in_their_places)
{
	JXVarnixGuiData data;
	// Members are destroyed in reverse declaration order, and later ones of equal access sit at
	// higher addresses, so comparing addresses shows that the layout goes first of these four.
	auto const* edit = reinterpret_cast<char const*>(&data.gui_edit);
	auto const* effect = reinterpret_cast<char const*>(&data.gui_effect);
	auto const* scopes = reinterpret_cast<char const*>(&data.oscillo_mgr);
	auto const* layout = reinterpret_cast<char const*>(&data.gui_layout);
	EXPECT_LT(edit, effect);
	EXPECT_LT(effect, scopes);
	EXPECT_LT(scopes, layout);
}

}  // namespace
