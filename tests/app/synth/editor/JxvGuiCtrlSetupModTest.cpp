/*
 * Applies skins to bare controls on a built but unopened editor and reads the result back. Boxes
 * are compared with the extents of the editor's own pictures, not with fixed numbers, so the test
 * holds for any picture set. Pointers to the setup methods let one loop serve several skins of the
 * same control type.
 */
#include "app/synth/support/GuiRootFixture.h"

#include "synth/editor/JxvGuiCtrlSetup.h"

#include "pengui/FlipFlop.h"
#include "pengui/Knob.h"
#include "pengui/PicLayer.h"
#include "pengui/PushButton.h"
#include "pengui/Switch.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using plx_test::GuiRootFixture;
using Skins = JxvGuiCtrlSetup;

// Compares edge by edge, so a failure tells both the skin and the side that is off.
void expect_box(pengui::ControlInterface const& ctrl, pengui::Rect const& box, char const* name)
{
	EXPECT_EQ(box.left, ctrl.get_box().left) << name;
	EXPECT_EQ(box.top, ctrl.get_box().top) << name;
	EXPECT_EQ(box.right, ctrl.get_box().right) << name;
	EXPECT_EQ(box.bottom, ctrl.get_box().bottom) << name;
}

// The MIDI mapping panel's and the modulation area's skins, which the
// resource tables give no box: their boxes are their pictures' extents.
TEST(JxvGuiCtrlSetupModSkins, boxes_frames_and_markers)
{
	GuiRootFixture f;
	Skins& s = f.gui->use_ctrl_setup();
	struct PbCase { char const* name; void (Skins::*fnc)(pengui::PushButton&); };
	for (PbCase const& c : { PbCase { "pb_200_0", &Skins::setup_pb_200 }, PbCase { "pb_234_0", &Skins::setup_pb_234 } })
	{
		pengui::PushButton pb;
		(s.*c.fnc)(pb);
		EXPECT_EQ(2, pb.get_nbr_button_frames()) << c.name;
		expect_box(pb, f.gui->get_pic(c.name).get_box(), c.name);
		// Two empty boxes would also be equal; this makes sure that the picture has a width.
		EXPECT_LT(pb.get_box().left, pb.get_box().right) << c.name;
	}
	pengui::FlipFlop ff;
	s.setup_ff_75(ff);
	EXPECT_EQ(2, ff.get_nbr_button_frames());
	pengui::Rect const& on = f.gui->get_pic("ff_75_0").get_box();
	pengui::Rect const& off = f.gui->get_pic("ff_75_1").get_box();
	// The box must cover both states' pictures: if one spanned 0 to 20 and the other 2 to 24, it
	// would run from 0 to 24.
	expect_box(ff, { std::min(on.left, off.left), std::min(on.top, off.top), std::max(on.right, off.right),
	                 std::max(on.bottom, off.bottom) }, "ff_75");
	EXPECT_EQ(3, ff.get_top_layer_nbr_pic());

	struct KnCase { char const* name; void (Skins::*fnc)(pengui::Knob&); char const* box_pic; };
	for (KnCase const& c : { KnCase { "kn_60", &Skins::setup_kn_60, "kn_60_p" },
	                         KnCase { "kn_61", &Skins::setup_kn_61, "kn_61_s" } })
	{
		pengui::Knob kn;
		(s.*c.fnc)(kn);
		expect_box(kn, f.gui->get_pic(c.box_pic).get_box(), c.name);
		EXPECT_EQ(3, kn.get_top_layer_nbr_pic()) << c.name;
	}

	pengui::Switch sw;
	s.setup_sw_48(sw);
	EXPECT_EQ(10, sw.get_nbr_buttons());

	pengui::PicLayer pl;
	s.setup_pl_11(pl);
	// Ends the test on a wrong count, since the loop below asks for pictures up to index 25.
	ASSERT_EQ(26, pl.get_nbr_pic());
	for (int i = 0; i < 26; ++i)
	{
		// Each picture starts fully transparent.
		EXPECT_EQ(0.0f, pl.get_alpha(i)) << i;
	}
}

}  // namespace
