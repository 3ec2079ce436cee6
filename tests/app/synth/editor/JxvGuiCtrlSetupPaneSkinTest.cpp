/*
 * Skins bare controls and reads them back in two passes. The first compares hit boxes with fixed
 * numbers, which hold for the drawn skin alone, so it loads that skin in a separate process and
 * reports through a string. The second runs in the test's own process and checks what does not
 * depend on the pictures: frame counts, picture flags, button counts and timers.
 */
#include "app/synth/support/PaneHarness.h"

#include "synth/editor/JxvGuiCtrlSetup.h"

#include "pengui/Fader.h"
#include "pengui/FlipFlop.h"
#include "pengui/Knob.h"
#include "pengui/PicLayer.h"
#include "pengui/Switch.h"
#include "pengui/TimerMultiClient.h"
#include "pengui/VuMeterLed.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace
{

using plx_test::PaneHarness;
using Skins = JxvGuiCtrlSetup;

// Puts a box into the text that the child process hands back, in the order left, top, right,
// bottom used by the table below.
std::string box_txt(pengui::Rect const& r)
{
	std::ostringstream s;
	s << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
	return s.str();
}

// The pane skins' hit boxes span their pictures as the skin set draws them:
// read back in a process of its own, which loads that skin.
TEST(JxvGuiCtrlSetupPaneSkins, boxes_span_the_drawn_pictures)
{
	plx_test::expect_in_own_process([] {
		// Declared outside the inner block, so the text outlives the harness, which is gone before
		// it is returned.
		std::string err;
		{
			PaneHarness h(true);
			Skins& s = h.gui().use_ctrl_setup();
			// The controls differ in type, so each case holds a function that builds one, skins it
			// and returns a copy of its box.
			struct Case { char const* name; std::function<pengui::Rect ()> make; pengui::Rect box; };
			auto knob = [&s] (void (Skins::*fnc)(pengui::Knob&)) {
				// The method pointer is captured by value: it is a parameter of the outer lambda
				// and no longer exists when the inner one runs.
				return [&s, fnc] { pengui::Knob k; (s.*fnc)(k); return k.get_box(); };
			};
			auto sw = [&s] (void (Skins::*fnc)(pengui::Switch&)) {
				return [&s, fnc] { pengui::Switch c; (s.*fnc)(c); return c.get_box(); };
			};
			auto ff = [&s] (void (Skins::*fnc)(pengui::FlipFlop&)) {
				return [&s, fnc] { pengui::FlipFlop c; (s.*fnc)(c); return c.get_box(); };
			};
			auto pl = [&s] (void (Skins::*fnc)(pengui::PicLayer&)) {
				return [&s, fnc] { pengui::PicLayer c; (s.*fnc)(c); return c.get_box(); };
			};
			// Negative edges mean that the control's origin lies inside its picture. For kn_54,
			// -19 to 22 and -20 to 21 make 41 by 41; fd_38 comes to 53 by 11.
			Case const case_arr [] = {
				{ "kn_54", knob(&Skins::setup_kn_54), { -19, -20, 22, 21 } },
				{ "kn_55", knob(&Skins::setup_kn_55), { -20, -19, 21, 20 } },
				{ "kn_57", knob(&Skins::setup_kn_57), { -13, -13, 14, 14 } },
				{ "kn_59", knob(&Skins::setup_kn_59), { -17, -17, 18, 18 } },
				{ "kn_62", knob(&Skins::setup_kn_62), { -10, -10, 11, 11 } },
				{ "fd_38", [&s] { pengui::Fader c; s.setup_fd_38(c); return c.get_box(); }, { -6, -5, 47, 6 } },
				{ "sw_49", sw(&Skins::setup_sw_49), { 0, 0, 50, 14 } },
				{ "sw_52", sw(&Skins::setup_sw_52), { -7, -13, 30, 25 } },
				{ "sw_53", sw(&Skins::setup_sw_53), { 2, 0, 46, 12 } },
				{ "ff_76", ff(&Skins::setup_ff_76), { 0, 0, 24, 14 } },
				{ "ff_81", ff(&Skins::setup_ff_81), { 0, 0, 24, 14 } },
				{ "pl_07", pl(&Skins::setup_pl_07), { 0, 0, 60, 254 } },
				{ "pl_08", pl(&Skins::setup_pl_08), { -2, -2, 54, 69 } },
				{ "vl_02", [&s] { pengui::VuMeterLed c; s.setup_vl_02(c); return c.get_box(); }, { 0, 0, 14, 48 } },
				{ "vl_03", [&s] { pengui::VuMeterLed c; s.setup_vl_band_sp(c, 0); return c.get_box(); }, { 0, 0, 6, 30 } },
			};
			for (Case const& c : case_arr)
			{
				pengui::Rect const got = c.make();
				// Mismatches are gathered instead of stopping at the first, so one run lists every
				// skin that is off with the box it really got. An empty text is a pass.
				if (!(got == c.box))
				{
					err += std::string(c.name) + " " + box_txt(got) + " ";
				}
			}
		}
		return err;
	});
}

// Frames, parts and feel, read back whatever the pictures.
TEST(JxvGuiCtrlSetupPaneSkins, knobs_switches_and_meters)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	Skins& s = h.gui().use_ctrl_setup();
	struct KnCase { char const* name; void (Skins::*fnc)(pengui::Knob&); int frames; int pic_flags; };
	using K = pengui::Knob;
	// The two flags that all five knobs share. The flags are compared as a whole, so an extra one
	// fails as surely as a missing one.
	int const spot_sel = K::PicFlag_SPOT | K::PicFlag_SELECTION;
	for (KnCase const& c : {
		KnCase { "kn_54", &Skins::setup_kn_54, 8, spot_sel | K::PicFlag_GRADUATION | K::PicFlag_ARROW },
		KnCase { "kn_55", &Skins::setup_kn_55, 15, spot_sel | K::PicFlag_GRADUATION | K::PicFlag_ARROW },
		KnCase { "kn_57", &Skins::setup_kn_57, 1, spot_sel | K::PicFlag_GRADUATION | K::PicFlag_ARROW | K::PicFlag_SPOT_SHADOW },
		KnCase { "kn_59", &Skins::setup_kn_59, 25, spot_sel | K::PicFlag_GRADUATION },
		KnCase { "kn_62", &Skins::setup_kn_62, 30, spot_sel } })
	{
		pengui::Knob k;
		(s.*c.fnc)(k);
		EXPECT_EQ(c.frames, k.get_nbr_button_frames()) << c.name;
		EXPECT_EQ(c.pic_flags, k.get_pic_flags()) << c.name;
		EXPECT_EQ(3, k.get_top_layer_nbr_pic()) << c.name;
		// Frame i shows at the value i / (n - 1), unturned.
		for (int i = 0; i < c.frames; ++i)
		{
			// With 8 frames, frame 3 is expected at 3/7, about 0.43. A single frame would divide
			// by zero here, so the middle value stands in for it.
			double const v = (c.frames > 1) ? double(i) / (c.frames - 1) : 0.5;
			// Starts at 1 so that the call has to write the turn itself; left untouched, it would
			// fail the check for 0.
			float turn = 1;
			EXPECT_EQ(i, k.find_button_frame(k.compute_angle(v), turn)) << c.name << " " << i;
			EXPECT_NEAR(0.0, turn, 1e-4) << c.name << " " << i;
		}
	}
	struct SwCase { char const* name; void (Skins::*fnc)(pengui::Switch&); int nbr; };
	for (SwCase const& c : { SwCase { "sw_49", &Skins::setup_sw_49, 8 }, SwCase { "sw_52", &Skins::setup_sw_52, 3 },
	                         SwCase { "sw_53", &Skins::setup_sw_53, 3 } })
	{
		pengui::Switch sw;
		(s.*c.fnc)(sw);
		EXPECT_EQ(c.nbr, sw.get_nbr_buttons()) << c.name;
	}
	pengui::PicLayer pl7;
	s.setup_pl_07(pl7);
	EXPECT_EQ(16, pl7.get_nbr_pic());
	pengui::PicLayer pl8;
	s.setup_pl_08(pl8);
	EXPECT_EQ(7, pl8.get_nbr_pic());
	// The meters move with the editor's fast timer only.
	pengui::VuMeterLed vl;
	s.setup_vl_02(vl);
	// An id of -1 means that the skin started no timer for the meter.
	EXPECT_EQ(-1, vl.get_timer_id());
}

}  // namespace
