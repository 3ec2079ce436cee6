// The second edition's skins read back from the controls they set up, with
// the pictures that the Compact bundle ships.
#include "support/Edition2RootFixture.h"

#include "synth/edition2/GuiEdit.h"
#include "synth/edition2/GuiPresets.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"
#include "synth/edition2/JXVarnixGui.h"

#include "lib/pengui/ManualClock.h"
#include "lib/pengui/MemBuffer.h"

#include "pengui/CtrlGroupItem.h"
#include "pengui/DefaultEventListener.h"
#include "pengui/Diode.h"
#include "pengui/Fader.h"
#include "pengui/FlipFlop.h"
#include "pengui/Knob.h"
#include "pengui/MouseClick.h"
#include "pengui/PicLayer.h"
#include "pengui/PushButton.h"
#include "pengui/Redraw.h"
#include "pengui/ShowObject.h"
#include "pengui/Spin.h"
#include "pengui/Switch.h"
#include "pengui/TextBox.h"
#include "pengui/TimerMultiClient.h"
#include "pengui/VuMeterLed.h"
#include "pengui/VuMeterNeedle.h"
#include "pengui/VuMeterRail.h"
#include "pengui/headless/WindowImpl.h"
#include "sys/VarMac.h"
#include "sys/sys_linux/ResourceManager.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Skins = edition2::JxvGuiCtrlSetup;
using Pixels = std::vector<pengui::AlphaRGB>;
using pengui::Rect;

// The editor root with the Compact pictures loaded and the skins bound to it.
class CompactSkin
{
public:
	// Reaching the editor goes through instance(), so the first test that asks for it pays for
	// reading the pictures; later tests in the process share that one editor and whatever state
	// they leave in it.
	static edition2::JXVarnixGui& gui() { return *instance()._gui_ptr; }
	static Skins& skins() { return gui().use_ctrl_setup(); }
	// The reference points into the shared editor's pictures, hence const: a test compares against
	// them and draws them, but must not change them for the tests that follow.
	static pengui::Picture const& pic(char const* name) { return gui().get_pic(name); }

private:
	CompactSkin()
	{
		// The pictures are read here once and kept; the other tests find the
		// bundle they made where they left it.
		sys::VarMac& var_mac = sys::VarMac::use_instance();
		// Stays empty when get_plugin_path() throws because no path has been set; the constructor
		// later takes an empty string as "nothing to put back".
		std::string other_bundle;
		try
		{
			other_bundle = var_mac.get_plugin_path();
		}
		catch (std::runtime_error const&)
		{
			// None yet.
		}
		std::string bundle = PLX_COMPACT_SKIN_DIR;
		// Cuts the path back to the bundle's root. The directory has to contain this tail:
		// otherwise rfind() gives npos and erase() throws std::out_of_range.
		bundle.erase(bundle.rfind("/Contents/Resources/apic2"));
		// The path and the resource method are set before load(), which reads the pictures through
		// them.
		var_mac.set_plugin_path(bundle);
		sys::ResourceManager::use_instance().set_resource_method(
			sys::ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
		// The result is kept rather than checked here; instance() tests it at each access, so a
		// failed load shows up in each test that uses the pictures and not just in the one that
		// came first.
		_load_ret = _gui_ptr->load();
		if (!other_bundle.empty())
		{
			var_mac.set_plugin_path(other_bundle);
		}
		// This root is neither opened nor given set_default_state() here, so the skins are handed
		// their editor directly.
		_gui_ptr->use_ctrl_setup().init(*_gui_ptr);
	}
	static CompactSkin& instance()
	{
		// Built at the first call and kept until the process ends, so references handed out by
		// gui(), skins() and pic() stay valid for the length of a test.
		static CompactSkin skin;
		EXPECT_EQ(0, skin._load_ret);
		return skin;
	}

	std::unique_ptr<edition2::JXVarnixGui> _gui_ptr { new edition2::JXVarnixGui };
	// Differs from the 0 that instance() expects, so only a load() that succeeded passes the
	// check.
	int _load_ret = -1;
};

// Window pixels -96..160 on both axes around a control at the origin.
constexpr Rect TILE(-96, -96, 160, 160);
// 160 - (-96) = 256 pixels on each axis. The control's origin thus lies at pixel (96, 96) of the
// buffer, which leaves room for pictures that reach left of or above it.
pengui::Coord2D const TILE_SIZE(TILE.right - TILE.left, TILE.bottom - TILE.top);

// Has the control paint itself through the messages it answers, into a new buffer each time, so
// two drawings never mix and can be compared pixel by pixel. The control needs no window for this.
Pixels draw(pengui::ControlInterface& ctrl)
{
	pengui_test::MemBuffer buf(TILE_SIZE);
	// Sent ahead of the redraw, so that the control has been told it is visible before it is asked
	// to paint.
	pengui::ShowObject show(TILE, true);
	ctrl.send_message(show);
	pengui::Redraw redraw(buf, TILE);
	ctrl.send_message(redraw);
	return buf._pix;
}

// The pictures one over the other, each at its hot point.
Pixels draw(std::vector<char const*> const& names)
{
	// The order of the names matters: each picture is blitted over those before it, so a
	// graduation has to come before the button or position picture. An empty list gives a blank
	// buffer.
	pengui_test::MemBuffer buf(TILE_SIZE);
	for (char const* name : names)
	{
		CompactSkin::pic(name).blit(TILE, buf);
	}
	return buf._pix;
}

// Blank means that each pixel still equals a default AlphaRGB. Tests use it as a guard: two
// drawings that both show nothing would compare equal and prove nothing about the pictures.
bool is_blank(Pixels const& pix)
{
	for (pengui::AlphaRGB const& p : pix)
	{
		if (!(p == pengui::AlphaRGB()))
		{
			return false;
		}
	}
	return true;
}

// What the control draws with its top-layer slot shown, against its plain
// drawing with that picture moved by the offset.
void expect_top_layer(pengui::ControlInterface& ctrl, int slot, char const* name, pengui::Coord2D const& offset,
                      std::string const& what)
{
	// The reference is drawn with the top layer already enabled but at slot 0, so that the two
	// drawings differ by the chosen slot alone.
	ctrl.enable_top_layer(true);
	ctrl.set_cur_top_layer_pic(0);
	pengui_test::MemBuffer expected(TILE_SIZE);
	expected._pix = draw(ctrl);
	// The offset is added to the corner from which the picture is read: (0, 0) starts at (-96,
	// -96) like the control's own drawing, while sw_42's (-16, -21) starts at (-112, -117).
	CompactSkin::pic(name).blit_subpix(float(TILE.left + offset.x), float(TILE.top + offset.y), TILE_SIZE, expected);
	ctrl.set_cur_top_layer_pic(slot);
	EXPECT_TRUE(draw(ctrl) == expected._pix) << what << " slot " << slot;
	// Slot 0 and a disabled layer are put back because callers go on drawing the same control and
	// expect it without markers.
	ctrl.set_cur_top_layer_pic(0);
	ctrl.enable_top_layer(false);
}

// Selects the check that expect_tops() makes for a case. A control with markers has three slots:
// slot 0 shows no marker, slots 1 and 2 show the pair, so the two names below stand in slot order.
enum class Tops
{
	NONE,      // no slots
	EMPTY,     // three slots without pictures
	STANDARD,  // "tl_02_1", "tl_02_0"
	KNOB,      // "tl_01_1", "tl_01_0"
	MOVED      // the knob pair with other hot points: checked on its own
};

// Has to return void, as ASSERT_EQ needs it. A failed assertion leaves only this helper; the
// calling test carries on with its next check. The offset counts for STANDARD and KNOB alone.
void expect_tops(pengui::ControlInterface& ctrl, Tops tops, pengui::Coord2D const& offset, std::string const& what)
{
	if (tops == Tops::MOVED)
	{
		return;
	}
	if (tops == Tops::NONE)
	{
		EXPECT_EQ(0, ctrl.get_top_layer_nbr_pic()) << what;
		return;
	}
	ASSERT_EQ(3, ctrl.get_top_layer_nbr_pic()) << what;
	EXPECT_EQ(0, ctrl.get_cur_top_layer_pic()) << what;
	if (tops == Tops::EMPTY)
	{
		// Drawn before the layer is enabled: slots without pictures must leave the control looking
		// exactly as it does with no top layer.
		Pixels const plain = draw(ctrl);
		ctrl.enable_top_layer(true);
		for (int slot : { 1, 2 })
		{
			ctrl.set_cur_top_layer_pic(slot);
			EXPECT_TRUE(draw(ctrl) == plain) << what << " slot " << slot;
		}
		ctrl.set_cur_top_layer_pic(0);
		ctrl.enable_top_layer(false);
		return;
	}
	bool const knob = (tops == Tops::KNOB);
	// The suffixes run against the slots: slot 1 holds the "_1" picture and slot 2 the "_0"
	// picture.
	expect_top_layer(ctrl, 1, knob ? "tl_01_1" : "tl_02_1", offset, what);
	expect_top_layer(ctrl, 2, knob ? "tl_01_0" : "tl_02_0", offset, what);
}

void expect_skin_box(pengui::ControlInterface const& ctrl, Rect const& box, std::string const& what)
{
	// The sides are written out so that a failure shows the box the control really has, in the
	// same order as the braces in the case tables: left, top, right, bottom.
	EXPECT_EQ(box, ctrl.get_box()) << what << ": " << ctrl.get_box().left << ", " << ctrl.get_box().top << ", "
	                               << ctrl.get_box().right << ", " << ctrl.get_box().bottom;
}

bool same_pic(pengui::Picture const& a, pengui::Picture const& b)
{
	// Compares the address of the pixels, not their content, so an identical picture loaded
	// elsewhere does not count. The null test keeps two unloaded pictures from passing as the
	// same, and the box test catches a shared picture with another hot point.
	return a.get_data() != nullptr && a.get_data() == b.get_data() && a.get_box() == b.get_box();
}

// Counts the ticks that a meter passes on to its listener, and the clicks
// that a text box does.
class SkinTickCounter : public pengui::DefaultEventListener
{
public:
	void send_custom_event(long code, void*) override
	{
		// Code 0 is the refresh tick; codes other than that and EVENT_CLICKED change neither
		// counter.
		_nbr_ticks += (code == 0) ? 1 : 0;
		_nbr_clicks += (code == pengui::TextBox::EVENT_CLICKED) ? 1 : 0;
	}
	int _nbr_ticks = 0;
	int _nbr_clicks = 0;
};

// A window in memory that shows the controls pushed into its group; their
// timers tick when the test fires them, on a clock the test moves.
class ShownCtrls
{
public:
	ShownCtrls()
	{
		// The group becomes the root before the window opens; controls can still be pushed into it
		// afterwards, which is how the tests use show().
		_win.set_ctrl_group_root(_group);
		_win.open(nullptr);
	}
	~ShownCtrls()
	{
		// The controls belong to the test, so they are taken out of the group while they still
		// exist. Declare a ShownCtrls after its controls: it is then destroyed first.
		while (_group.get_nbr_controls() > 0)
		{
			_group.erase(0);
		}
		_win.close();
		// _group is declared after _win and so is destroyed before it; detaching the roots keeps
		// the window from holding a group that is gone.
		_win.detach_roots();
	}
	void show(pengui::ControlInterface& ctrl) { _group.push_back(ctrl); }
	void advance(double dt_s)
	{
		// The clock moves before the timers fire, so a tick sees the new time. Each running timer
		// fires once whatever dt_s is: advance(1.0) gives one tick of a 1/30 s timer, not thirty,
		// and advance(0.0) gives a tick with the time unchanged.
		pengui_test::ManualClock::advance(dt_s);
		// A copy, because a tick may stop its own timer, as a finished transition does, and change
		// the window's map during the loop.
		std::map<int, double> const running = _win.get_running_timers();
		for (auto const& [id, period] : running)
		{
			_win.fire_timer(id);
		}
	}
	pengui::headless::WindowImpl& win() { return _win; }

private:
	// Declared first, so that the manual clock is in place before the window is built and outlasts
	// it.
	pengui_test::ManualClock _clock { 100.0 };
	pengui::headless::WindowImpl _win { pengui::Coord2D(64, 64) };
	pengui::CtrlGroupItem _group;
};

// The position is in the window coordinates of TILE. With the control at the origin these are also
// the control's own coordinates, so a test can take them straight from the control's box.
pengui::MouseClick press_at(pengui::Coord2D const& pos)
{
	return pengui::MouseClick(TILE, pos, pengui::MouseClick::MouseState_LEFT, pengui::MouseClick::AltKeys(0),
	                          pengui::MouseClick::MouseState_RELEASED);
}

pengui::MouseClick release_at(pengui::Coord2D const& pos)
{
	return pengui::MouseClick(TILE, pos, pengui::MouseClick::MouseState_RELEASED, pengui::MouseClick::AltKeys(0),
	                          pengui::MouseClick::MouseState_RELEASED);
}

std::string num_name(char const* prefix, int nbr, char const* suffix)
{
	// The number is not padded: ("pb_", 142, "_0") gives "pb_142_0" and 7 stays "7". The result is
	// a temporary, so its c_str() may only be used within the same expression.
	return prefix + std::to_string(nbr) + suffix;
}

}  // namespace

TEST(Edition2CtrlSetupKnobs, PicturesGeometryAndTopLayers)
{
	using K = pengui::Knob;
	struct Case
	{
		char const* what;
		// A std::function rather than a member pointer, since setup_kn_37() takes a second
		// argument that the other skins do not have.
		std::function<void (K&)> skin;
		int frames;
		// Compared as a whole, so a flag too many fails just like one too few.
		int pic_flags;
		// Null when the skin must leave the knob without a highlight picture.
		char const* highlight;
		Rect box;
		Tops tops;
		float radius;
		// Button frame shown at an angle in turns.
		double turns;
		// With 128 frames the frame number rises by one for each 1/128 turn below 0.625: 0.5 turns
		// gives (0.625 - 0.5) * 128 = 16, and -0.125 gives 0.75 * 128 = 96. Knobs with a single
		// frame show frame 0.
		int frame;
	};
	Skins& s = CompactSkin::skins();
	// The box of an untouched knob: setup_kn_37_base() is expected to leave it as it was, whereas
	// setup_kn_37() sets one.
	Rect const unset = K().get_box();
	int const spot = K::PicFlag_SPOT | K::PicFlag_SPOT_SHADOW | K::PicFlag_SELECTION;
	Case const cases [] = {
		{ "kn_01f", [&s] (K& k) { s.setup_kn_01f(k); }, 4, K::PicFlag_GRADUATION | K::PicFlag_SPOT, nullptr,
		  { -43, -42, 46, 44 }, Tops::NONE, 0, 0.0078125 + 0.03125 / 4, 1 },
		{ "kn_37_base", [&s] (K& k) { s.setup_kn_37_base(k); }, 128, 0, nullptr, unset, Tops::KNOB, 25, -0.125, 96 },
		{ "kn_37 plain", [&s] (K& k) { s.setup_kn_37(k, false); }, 128, K::PicFlag_GRADUATION, "kn_37_h",
		  { -25, -22, 24, 26 }, Tops::KNOB, 25, 0.625, 0 },
		{ "kn_37 selected", [&s] (K& k) { s.setup_kn_37(k, true); }, 128,
		  K::PicFlag_GRADUATION | K::PicFlag_SELECTION, "kn_37_h", { -25, -22, 24, 26 }, Tops::KNOB, 25, 0.5, 16 },
		{ "kn_47", [&s] (K& k) { s.setup_kn_47(k); }, 1, spot, "kn_47_h", { -16, -14, 17, 19 }, Tops::STANDARD, 3, 0, 0 },
		{ "kn_47b", [&s] (K& k) { s.setup_kn_47b(k); }, 1, spot, nullptr, { -16, -14, 17, 19 }, Tops::STANDARD, 3, 0, 0 },
		{ "kn_48", [&s] (K& k) { s.setup_kn_48(k); }, 1, K::PicFlag_GRADUATION | K::PicFlag_SELECTION, "kn_48_h",
		  { -11, -10, 12, 13 }, Tops::STANDARD, 4, 0, 0 },
		{ "kn_49", [&s] (K& k) { s.setup_kn_49(k); }, 1, spot, nullptr, { -15, -14, 16, 16 }, Tops::STANDARD, 4, 0, 0 },
	};
	for (Case const& c : cases)
	{
		K knob;
		c.skin(knob);
		EXPECT_EQ(c.frames, knob.get_nbr_button_frames()) << c.what;
		EXPECT_EQ(c.pic_flags, knob.get_pic_flags()) << c.what;
		if (c.highlight != nullptr)
		{
			EXPECT_TRUE(same_pic(CompactSkin::pic(c.highlight), knob.use_highlight_pic(0))) << c.what;
		}
		else
		{
			EXPECT_FALSE(knob.has_highlight_pic(0)) << c.what;
		}
		expect_skin_box(knob, c.box, c.what);
		// Every knob turns from 0.625 through -0.75 turns.
		EXPECT_NEAR(2 * M_PI * 0.625, knob.compute_angle(0.0), 1e-6) << c.what;
		EXPECT_NEAR(2 * M_PI * -0.125, knob.compute_angle(1.0), 1e-6) << c.what;
		float x = 0;
		float y = 0;
		knob.get_spot_pos(x, y);
		// Only the distance from the centre is compared, so the check does not depend on the angle
		// at which the knob happens to stand.
		EXPECT_NEAR(c.radius, std::hypot(x, y), 1e-4) << c.what;
		float turn = 0;
		// The turn is an output that the call requires; only the frame is checked. For kn_01f the
		// angle comes to 0.0078125 + 0.0078125 = 0.015625 turns.
		EXPECT_EQ(c.frame, knob.find_button_frame(2 * M_PI * c.turns, turn)) << c.what;
		expect_tops(knob, c.tops, pengui::Coord2D(0, 0), c.what);
	}
}

// The 128 frames are the table's consecutive rows, whatever their names.
TEST(Edition2CtrlSetupKnobs, Kn37FramesFollowTheTableRows)
{
	pengui::Knob knob;
	CompactSkin::skins().setup_kn_37(knob, false);
	int const first = edition2::JXVarnixGui::get_pic_index("kn_37_000");
	// Asserted before use: the two rows below are counted from this one. Row 0 has a padded name
	// and rows 32 and 127 are not padded, which is why the order of the rows is checked and not
	// the spelling.
	ASSERT_GE(first, 0);
	EXPECT_EQ(first + 32, edition2::JXVarnixGui::get_pic_index("kn_37_32"));
	EXPECT_EQ(first + 127, edition2::JXVarnixGui::get_pic_index("kn_37_127"));
	ASSERT_EQ(128, knob.get_nbr_button_frames());
}

TEST(Edition2CtrlSetupFaders, PicturesTravelAndTopLayers)
{
	using F = pengui::Fader;
	struct Case
	{
		char const* what;
		void (Skins::*skin)(F&);
		int pic_flags;
		char const* highlight;
		// Button position at the value 0.25.
		float x;
		// Vertical faders have the value 1 at the top, so 0.25 leaves the button at three quarters
		// of the travel: 54 * 0.75 = 40.5 for fc_01. Horizontal ones grow to the right: 35 * 0.25
		// = 8.75 for fd_33.
		float y;
		Rect box;
		Tops tops;
	};
	int const all = F::PicFlag_BUTTON | F::PicFlag_GRADUATION | F::PicFlag_SELECTION;
	Case const cases [] = {
		{ "fc_01", &Skins::setup_fc_01, F::PicFlag_BUTTON | F::PicFlag_GRADUATION, nullptr, 0, 54 * 0.75f,
		  { -1, -4, 14, 75 }, Tops::NONE },
		{ "fd_32", &Skins::setup_fd_32, F::PicFlag_BUTTON | F::PicFlag_SELECTION, "fd_32_h", 0, 29 * 0.75f,
		  { -4, -7, 4, 40 }, Tops::STANDARD },
		{ "fd_33", &Skins::setup_fd_33, all, "fd_33_h", 35 * 0.25f, 0, { -6, -4, 41, 7 }, Tops::STANDARD },
		{ "fd_34", &Skins::setup_fd_34, all, "fd_34_h", 39 * 0.25f, 0, { -15, -10, 46, 13 }, Tops::STANDARD },
	};
	for (Case const& c : cases)
	{
		F fader;
		(CompactSkin::skins().*c.skin)(fader);
		EXPECT_EQ(c.pic_flags, fader.get_pic_flags()) << c.what;
		if (c.highlight != nullptr)
		{
			EXPECT_TRUE(same_pic(CompactSkin::pic(c.highlight), fader.use_highlight_pic(0))) << c.what;
		}
		else
		{
			EXPECT_FALSE(fader.has_highlight_pic(0)) << c.what;
		}
		fader.set_val_auto(0.25, 0);
		// No case expects -1, so an output that get_button_pos() left unwritten fails the
		// comparison.
		float x = -1;
		float y = -1;
		fader.get_button_pos(x, y);
		EXPECT_FLOAT_EQ(c.x, x) << c.what;
		EXPECT_FLOAT_EQ(c.y, y) << c.what;
		expect_skin_box(fader, c.box, c.what);
		// The markers follow the button: put it at the origin.
		fader.set_val_auto((c.x == 0) ? 1.0 : 0.0, 0);
		// The offset (0, 0) holds only with the button at the origin. An expected x of 0 marks a
		// vertical fader, which gets there at the value 1.0; a horizontal one does at 0.0.
		expect_tops(fader, c.tops, pengui::Coord2D(0, 0), c.what);
	}
}

// The keyboard's wheel: five frames, one cycle per eighteenth of the travel.
TEST(Edition2CtrlSetupFaders, Fc01WheelFrames)
{
	pengui::Fader fader;
	CompactSkin::skins().setup_fc_01(fader);
	// Asserted before the loop, which asks for the pictures by index.
	ASSERT_EQ(5, fader.get_nbr_wheel_frames());
	for (int k = 0; k < 5; ++k)
	{
		EXPECT_TRUE(same_pic(CompactSkin::pic(num_name("fc_01_", k, "").c_str()), fader.use_wheel_pic(k))) << k;
	}
	struct Step { double val; int frame; };
	// A cycle is 1/18 of the travel and holds five frames. 2.2/5 of a cycle lies in frame 2; one
	// cycle and 4.2/5 of the next wraps round to frame 4. The extra 0.2 keeps the value clear of a
	// frame's edge, where rounding could tip it.
	for (Step const& st : { Step { 0.0, 0 }, Step { 1.0 / 18 * 2.2 / 5, 2 }, Step { 1.0 / 18 * (1 + 4.2 / 5), 4 } })
	{
		pengui::Fader::WheelDraw first {};
		// Filled by the call together with the first, but only the first frame's index is
		// compared.
		pengui::Fader::WheelDraw second {};
		ASSERT_TRUE(fader.find_wheel_frames(st.val, first, second));
		EXPECT_EQ(st.frame, first._index) << st.val;
	}
}

// Each push button shows its family's _0 picture at rest and the next row
// while pressed, for as long as its transition lasts after a click; a
// preset key shows its lit family's pictures in their place once lit.
TEST(Edition2CtrlSetupButtons, FramesBoxesAndTransitions)
{
	using P = pengui::PushButton;
	struct Case
	{
		char const* what;
		std::function<void (P&)> skin;
		// The rest picture comes first; the last entry is the one shown in the middle of the
		// transition.
		std::vector<char const*> frames;
		// Drawn under each frame, lit or not; null when the button has none.
		char const* graduation;
		double transition_s;
		Rect box;
		// Empty when set_lit() must change nothing: the ordinary rest picture is then expected
		// again.
		std::vector<char const*> lit_frames;
	};
	Skins& s = CompactSkin::skins();
	Case const cases [] = {
		{ "pb_103", [&s] (P& p) { s.setup_pb_103(p); }, { "pb_103_0", "pb_103_1" }, nullptr, 0.1, { 0, 0, 36, 15 }, {} },
		{ "pb_105", [&s] (P& p) { s.setup_pb_105(p); }, { "pb_105_0", "pb_105_1" }, nullptr, 0.1, { 0, 0, 36, 15 }, {} },
		{ "pb_106", [&s] (P& p) { s.setup_pb_106(p); }, { "pb_106_0", "pb_106_1" }, nullptr, 0.1, { 0, 0, 17, 15 }, {} },
		{ "pb_108", [&s] (P& p) { s.setup_pb_108(p); }, { "pb_108_0", "pb_108_1" }, nullptr, 0.1, { 0, 0, 36, 15 }, {} },
		{ "preset 0", [&s] (P& p) { s.setup_pb_131_143(p, 0); }, { "pb_131_0", "pb_131_1" }, nullptr, 0.25,
		  { 2, 3, 19, 18 }, { "pb_159_0", "pb_159_1" } },
		{ "preset 11", [&s] (P& p) { s.setup_pb_131_143(p, 11); }, { "pb_142_0", "pb_142_1" }, nullptr,
		  0.25, { 2, 3, 19, 18 }, { "pb_170_0", "pb_170_1" } },
		{ "pb_144", [&s] (P& p) { s.setup_pb_144(p); }, { "pb_144_0", "pb_144_1" }, nullptr, 0.1, { -1, -1, 55, 11 }, {} },
		{ "pb_145", [&s] (P& p) { s.setup_pb_145(p); }, { "pb_145_0", "pb_145_1" }, nullptr, 0.1, { -1, -1, 11, 38 }, {} },
		{ "pb_146", [&s] (P& p) { s.setup_pb_146(p); }, { "pb_146_0", "pb_146_1" }, nullptr, 0.1, { -1, -1, 11, 52 }, {} },
		{ "pb_147", [&s] (P& p) { s.setup_pb_147(p); }, { "pb_147_0", "pb_147_1" }, nullptr, 0.1, { -1, -1, 11, 37 }, {} },
		{ "pb_157", [&s] (P& p) { s.setup_pb_157(p); }, { "pb_157_0", "pb_157_1" }, "pb_157_p", 0.2, { 0, 0, 27, 32 }, {} },
		{ "pb_158", [&s] (P& p) { s.setup_pb_158(p); }, { "pb_158_0", "pb_158_1" }, nullptr, 0.1, { -1, -1, 11, 84 }, {} },
	};
	for (Case const& c : cases)
	{
		P button;
		c.skin(button);
		int const n = int(c.frames.size());
		ASSERT_EQ(n, button.get_nbr_button_frames()) << c.what;
		expect_skin_box(button, c.box, c.what);
		EXPECT_EQ(0, button.get_top_layer_nbr_pic()) << c.what;

		// Declared after the button and therefore destroyed before it, which takes the button out
		// of the window's group while it still exists.
		ShownCtrls shown;
		shown.show(button);
		auto with_graduation = [&c] (char const* frame)
		{
			return (c.graduation != nullptr) ? draw({ c.graduation, frame }) : draw({ frame });
		};
		// Guards the comparisons that follow: an empty picture would match a button that draws
		// nothing.
		EXPECT_FALSE(is_blank(with_graduation(c.frames [0]))) << c.what;
		EXPECT_TRUE(draw(button) == with_graduation(c.frames [0])) << c.what;
		// Pressed: the first tick shows frame 1, the way to the middle of
		// the transition the last frame.
		pengui::MouseClick press = press_at(pengui::Coord2D(5, 5));
		button.send_message(press);
		pengui::MouseClick release = release_at(pengui::Coord2D(5, 5));
		// Press and release are both sent before the clock moves, so what follows is the
		// transition alone and not a button held down.
		button.send_message(release);
		// Fires the transition's timer without moving the clock, to catch its very first step.
		shown.advance(0.0);
		EXPECT_TRUE(draw(button) == with_graduation(c.frames [1])) << c.what;
		shown.advance(c.transition_s * 0.4);
		EXPECT_TRUE(draw(button) == with_graduation(c.frames [std::size_t(n - 1)])) << c.what;
		// Brings the time to 5 ms before the end: for 0.1 s that is 0.04 + 0.055 = 0.095 s, and
		// the timer must still be armed. The next step of 10 ms lands at 0.105 s, where the timer
		// is gone and the rest picture is back.
		shown.advance(c.transition_s * 0.6 - 0.005);
		EXPECT_GE(button.get_timer_id(), 0) << c.what;
		shown.advance(0.01);
		EXPECT_EQ(-1, button.get_timer_id()) << c.what;
		EXPECT_TRUE(draw(button) == with_graduation(c.frames [0])) << c.what;
		button.set_lit(true);
		char const* const lit_rest = c.lit_frames.empty() ? c.frames [0] : c.lit_frames [0];
		EXPECT_TRUE(draw(button) == with_graduation(lit_rest)) << c.what;
	}
}

// Each preset button shows its own family's pictures, at rest and pressed,
// and when lit those of the family 28 on.
TEST(Edition2CtrlSetupButtons, PresetButtonsEachShowTheirFamily)
{
	// Thirteen buttons, 0 to 12. Button 11 takes 131 + 11 = 142 at rest and 159 + 11 = 170 when
	// lit.
	for (int i = 0; i <= 12; ++i)
	{
		pengui::PushButton button;
		CompactSkin::skins().setup_pb_131_143(button, i);
		ASSERT_EQ(2, button.get_nbr_button_frames()) << i;
		std::string const name = num_name("pb_", 131 + i, "_0");
		EXPECT_TRUE(draw(button) == draw({ name.c_str() })) << name;
		button.set_lit(true);
		std::string const lit_name = num_name("pb_", 159 + i, "_0");
		EXPECT_TRUE(draw(button) == draw({ lit_name.c_str() })) << lit_name;
	}
	// Neighbouring families differ, so the drawings above tell them apart.
	EXPECT_FALSE(draw({ "pb_141_0" }) == draw({ "pb_142_0" }));
}

// Outside the thirteen families a button is left as it was.
TEST(Edition2CtrlSetupButtons, PresetButtonOutsideTheFamiliesIsLeftAlone)
{
	// The value just below the range, the first one above it, and one far outside.
	for (int i : { -1, 13, 1000 })
	{
		pengui::PushButton button;
		Rect const box = button.get_box();
		CompactSkin::skins().setup_pb_131_143(button, i);
		// A fresh push button reports two frames already, so this only shows that the number did
		// not change; the unchanged box and the blank drawing show that no skin was applied.
		EXPECT_EQ(2, button.get_nbr_button_frames()) << i;
		EXPECT_EQ(box, button.get_box()) << i;
		EXPECT_TRUE(is_blank(draw(button))) << i;
	}
}

// Every position shows its picture over the graduation.
TEST(Edition2CtrlSetupSwitches, PositionsBoxesAndTopLayers)
{
	using W = pengui::Switch;
	struct Case
	{
		char const* what;
		void (Skins::*skin)(W&);
		// Start of the picture names: "_p" is appended for the graduation and "_" with a number
		// for a position.
		char const* family;
		// Picture of each position: the family's number k.
		std::vector<int> pics;
		bool graduation;
		Rect box;
		Tops tops;
		pengui::Coord2D top_offset;
	};
	Case const cases [] = {
		{ "sw_32", &Skins::setup_sw_32, "sw_32", { 0, 1, 2 }, true, { 0, 0, 236, 18 }, Tops::NONE, { 0, 0 } },
		{ "sw_33", &Skins::setup_sw_33, "sw_33", { 0, 1, 2 }, true, { 0, 0, 47, 16 }, Tops::EMPTY, { 0, 0 } },
		{ "sw_34", &Skins::setup_sw_34, "sw_34", { 0, 1, 2, 3, 4, 5, 6, 7 }, true, { 0, 0, 103, 13 }, Tops::EMPTY, { 0, 0 } },
		{ "sw_35 6-36", &Skins::setup_sw_35_6122436, "sw_35", { 0, 1, 2, 3 }, true, { 1, 1, 49, 10 }, Tops::EMPTY, { 0, 0 } },
		{ "sw_35 12-36", &Skins::setup_sw_35_122436, "sw_35", { 1, 2, 3 }, true, { 1, 1, 49, 10 }, Tops::EMPTY, { 0, 0 } },
		{ "sw_36", &Skins::setup_sw_36, "sw_36", { 0, 1 }, true, { 3, 1, 45, 9 }, Tops::EMPTY, { 0, 0 } },
		{ "sw_37", &Skins::setup_sw_37, "sw_37", { 0, 1 }, true, { 3, 0, 45, 9 }, Tops::EMPTY, { 0, 0 } },
		{ "sw_38", &Skins::setup_sw_38, "sw_38", { 0, 1, 2, 3, 4, 5, 6, 7 }, false, { 5, 0, 87, 98 }, Tops::EMPTY, { 0, 0 } },
		{ "sw_39", &Skins::setup_sw_39, "sw_39", { 0, 1, 2 }, true, { 0, 0, 15, 47 }, Tops::EMPTY, { 0, 0 } },
		{ "sw_40", &Skins::setup_sw_40, "sw_40", { 0, 1, 2 }, true, { 13, 1, 46, 10 }, Tops::EMPTY, { 0, 0 } },
		{ "sw_41", &Skins::setup_sw_41, "sw_41", { 0, 1 }, true, { 7, 0, 35, 10 }, Tops::EMPTY, { 0, 0 } },
		// The LFO shapes: position 2 shows the seventh picture, 6 the sixth.
		{ "sw_42", &Skins::setup_sw_42, "sw_42", { 0, 1, 6, 2, 4, 3, 5, 7, 8, 9 }, true, { 0, 0, 29, 41 },
		  Tops::STANDARD, { -16, -21 } },
	};
	for (Case const& c : cases)
	{
		W sw;
		(CompactSkin::skins().*c.skin)(sw);
		int const n = int(c.pics.size());
		ASSERT_EQ(n, sw.get_nbr_buttons()) << c.what;
		std::string const grad = std::string(c.family) + "_p";
		for (int p = 0; p < n; ++p)
		{
			std::string const name = std::string(c.family) + "_" + std::to_string(c.pics [std::size_t(p)]);
			// Spreads the positions evenly over 0 to 1: with ten of them, position 2 is 2/9. The
			// division needs at least two positions, which each case has. For sw_35 12-36,
			// position 0 shows picture 1, as the family's first picture is left out.
			sw.set_val_auto(double(p) / (n - 1), 0);
			ASSERT_EQ(p, sw.get_position()) << c.what;
			Pixels const expected = c.graduation ? draw({ grad.c_str(), name.c_str() }) : draw({ name.c_str() });
			EXPECT_TRUE(draw(sw) == expected) << c.what << " position " << p << " " << name;
		}
		expect_skin_box(sw, c.box, c.what);
		// The loop ends at the last position; the markers are checked from the first.
		sw.set_val_auto(0, 0);
		expect_tops(sw, c.tops, c.top_offset, c.what);
	}
}

// A click on a picture of the LFO strip selects the position it stands for.
TEST(Edition2CtrlSetupSwitches, Sw42ClicksFollowTheFrameOrder)
{
	struct Hit { int pic; int pos; };
	for (Hit const& h : { Hit { 6, 2 }, Hit { 5, 6 }, Hit { 2, 3 }, Hit { 9, 9 } })
	{
		// A new switch for each click, so no position carries over from the previous one.
		pengui::Switch sw;
		CompactSkin::skins().setup_sw_42(sw);
		// The pixels are dropped: the call is made for its messages, which show and paint the
		// switch before it is clicked.
		draw(sw);
		// The middle of the picture, from its box around the hot point.
		Rect const b = CompactSkin::pic(num_name("sw_42_", h.pic, "").c_str()).get_box();
		pengui::MouseClick press = press_at(pengui::Coord2D((b.left + b.right) / 2, (b.top + b.bottom) / 2));
		sw.send_message(press);
		EXPECT_EQ(h.pos, sw.get_position()) << "sw_42_" << h.pic;
	}
	for (int k = 0; k < Skins::SW_42_NBR_POS; ++k)
	{
		// The inverse of the picture list in the switch table above: indexed by picture, it gives
		// the position. Picture 6 stands for position 2, picture 2 for 3, picture 3 for 5 and
		// picture 5 for 6; the others keep their own number. A change to one list needs the
		// matching change in the other.
		EXPECT_EQ(Skins::_frame_order [k], std::vector<int>({ 0, 1, 3, 5, 4, 6, 2, 7, 8, 9 }) [std::size_t(k)]);
	}
}

// The three-way switch answers clicks over its checkers' rectangles only,
// which the skin sets; its pictures are otherwise those of the family.
TEST(Edition2CtrlSetupSwitches, Sw06PositionsHitThroughTheirCheckers)
{
	// The caller owns the checkers. They are declared before the switch so that they outlive it,
	// since it answers clicks through them.
	Skins::CustomChecker checker_arr [Skins::SW_06_NBR_POS];
	pengui::Switch sw;
	CompactSkin::skins().setup_sw_06(sw, checker_arr);
	ASSERT_EQ(3, sw.get_nbr_buttons());
	// Each is 15 wide and 11 high, 16 below the one before. Right and bottom are outside: x = 8
	// misses, and the rows 5 to 9 and 21 to 25 belong to no position.
	Rect const rect_arr [] = { { -7, -6, 8, 5 }, { -7, 10, 8, 21 }, { -7, 26, 8, 37 } };
	for (int k = 0; k < 3; ++k)
	{
		EXPECT_EQ(rect_arr [k], checker_arr [k].get_rect()) << k;
		sw.set_val_auto(k / 2.0, 0);
		EXPECT_TRUE(draw(sw) == draw({ num_name("sw_06_", k, "").c_str() })) << k;
	}
	// The box reaches down to 42, past the last rectangle, and also covers the gaps: being inside
	// the box is not enough for a click to count.
	expect_skin_box(sw, { -7, -6, 8, 42 }, "sw_06");
	expect_tops(sw, Tops::STANDARD, pengui::Coord2D(0, -15), "sw_06");

	struct Hit { pengui::Coord2D pos; int position; };
	// Mostly edge pixels: (7, 20) is the last of the second rectangle, (-7, 26) the first of the
	// third, and (0, 36) lies in the third's bottom row.
	for (Hit const& h : { Hit { { 0, 0 }, 0 }, Hit { { 7, 20 }, 1 }, Hit { { -7, 26 }, 2 }, Hit { { 0, 36 }, 2 } })
	{
		// Starts from a position other than the expected one, so a click that does nothing cannot
		// pass: from the middle for the ends, and from the first for the middle.
		sw.set_val_auto(0.5, 0);
		if (h.position == 1)
		{
			sw.set_val_auto(0, 0);
		}
		pengui::MouseClick press = press_at(h.pos);
		sw.send_message(press);
		EXPECT_EQ(h.position, sw.get_position()) << h.pos.x << ", " << h.pos.y;
		pengui::MouseClick release(TILE, h.pos, pengui::MouseClick::MouseState_RELEASED,
		                           pengui::MouseClick::AltKeys(0), pengui::MouseClick::MouseState_RELEASED);
		// Ends this click before the next one begins on the same switch.
		sw.send_message(release);
	}
	// Between the rectangles nothing is hit.
	for (pengui::Coord2D const& miss : { pengui::Coord2D(0, 7), pengui::Coord2D(0, 23), pengui::Coord2D(8, 0) })
	{
		// From the middle, a wrong hit on either end rectangle would show as a change.
		sw.set_val_auto(0.5, 0);
		pengui::MouseClick press = press_at(miss);
		sw.send_message(press);
		EXPECT_EQ(1, sw.get_position()) << miss.x << ", " << miss.y;
	}
}

// The flip-flops show their frames in order (ff_04_inv backwards), move
// between the ends within their transition time, and ff_18 is only shown.
TEST(Edition2CtrlSetupFlipFlops, FramesTransitionsAndClicks)
{
	using FF = pengui::FlipFlop;
	struct Case
	{
		char const* what;
		void (Skins::*skin)(FF&);
		// From the value 0 to the value 1, so the reversed list of ff_04_inv is what tells it
		// apart from ff_04.
		std::vector<char const*> frames;
		double transition_s;
		Rect box;
		Tops tops;
		bool clickable;
	};
	Case const cases [] = {
		{ "ff_04", &Skins::setup_ff_04, { "ff_04_0", "ff_04_1", "ff_04_2", "ff_04_3", "ff_04_4" }, 0.1,
		  { -7, -6, 8, 12 }, Tops::STANDARD, true },
		{ "ff_04_inv", &Skins::setup_ff_04_inv, { "ff_04_4", "ff_04_3", "ff_04_2", "ff_04_1", "ff_04_0" }, 0.1,
		  { -7, -6, 8, 12 }, Tops::STANDARD, true },
		{ "ff_18", &Skins::setup_ff_18, { "ff_18_0", "ff_18_1", "ff_18_2", "ff_18_3", "ff_18_4" }, 0.2,
		  { -8, -8, 9, 9 }, Tops::NONE, false },
		// Its markers: below.
		{ "ff_47", &Skins::setup_ff_47, { "ff_47_0", "ff_47_1" }, 0.1, { 1, -1, 61, 19 }, Tops::MOVED, true },
		{ "ff_48", &Skins::setup_ff_48, { "ff_48_0", "ff_48_1" }, 0.5, { 0, -2, 15, 29 }, Tops::NONE, true },
	};
	for (Case const& c : cases)
	{
		FF ff;
		(CompactSkin::skins().*c.skin)(ff);
		int const n = int(c.frames.size());
		ASSERT_EQ(n, ff.get_nbr_button_frames()) << c.what;
		expect_skin_box(ff, c.box, c.what);
		EXPECT_EQ(c.clickable, ff.is_enable()) << c.what;
		expect_tops(ff, c.tops, pengui::Coord2D(0, 0), c.what);
		EXPECT_FALSE(is_blank(draw({ c.frames [0] }))) << c.what;
		EXPECT_TRUE(draw(ff) == draw({ c.frames [0] })) << c.what;

		ShownCtrls shown;
		shown.show(ff);
		// (2, 2) lies inside the box of each case, ff_18 included: that one ignores the press
		// because it is disabled, not because the click missed.
		pengui::MouseClick press = press_at(pengui::Coord2D(2, 2));
		ff.send_message(press);
		if (!c.clickable)
		{
			EXPECT_EQ(0.0, ff.get_val()) << c.what;
			EXPECT_FALSE(ff.is_animating()) << c.what;
			continue;
		}
		// The value jumps to 1 on the press, with no release needed; only the pictures take the
		// transition time to follow.
		ASSERT_EQ(1.0, ff.get_val()) << c.what;
		// Half-way through the transition, the middle frame; at its end the last.
		shown.advance(c.transition_s / 2);
		// n / 2 is frame 2 of five; with two frames it is frame 1, which is also the last.
		EXPECT_TRUE(draw(ff) == draw({ c.frames [std::size_t(n / 2)] })) << c.what;
		// 5 ms before the end, then 5 ms past it: for ff_48 that is 0.495 s, still moving, and
		// 0.505 s, at rest.
		shown.advance(c.transition_s / 2 - 0.005);
		EXPECT_TRUE(ff.is_animating()) << c.what;
		shown.advance(0.01);
		EXPECT_FALSE(ff.is_animating()) << c.what;
		EXPECT_TRUE(draw(ff) == draw({ c.frames [std::size_t(n - 1)] })) << c.what;
	}
}

// The store flip-flop's markers are the large pair moved beside it; the
// table's own pictures keep their hot points.
TEST(Edition2CtrlSetupFlipFlops, Ff47MarkersMovedBesideIt)
{
	pengui::FlipFlop ff;
	CompactSkin::skins().setup_ff_47(ff);
	ASSERT_EQ(3, ff.get_top_layer_nbr_pic());
	EXPECT_EQ(0, ff.get_cur_top_layer_pic());
	pengui::Coord2D const hot_before = CompactSkin::pic("tl_01_1").get_hot();
	// A hot point moved to (-22, -2) draws like the table's picture shown
	// with the difference as its offset.
	pengui::Coord2D const shift(-22 - hot_before.x, -2 - hot_before.y);
	// One shift, worked out from "tl_01_1", serves both markers, so it relies on the pair having
	// the same hot point.
	expect_top_layer(ff, 1, "tl_01_1", shift, "ff_47");
	expect_top_layer(ff, 2, "tl_01_0", shift, "ff_47");
	EXPECT_EQ(hot_before, CompactSkin::pic("tl_01_1").get_hot());
}

TEST(Edition2CtrlSetupLayers, SpinAndPictureStacks)
{
	pengui::Spin spin;
	CompactSkin::skins().setup_sp_07(spin);
	expect_skin_box(spin, { -13, -7, 3, 8 }, "sp_07");
	expect_tops(spin, Tops::STANDARD, pengui::Coord2D(0, 9), "sp_07");
	// The handle under the arrows, all released.
	EXPECT_TRUE(draw(spin) == draw({ "sp_07_hnd_0", "sp_07_up_0", "sp_07_dwn_0" }));

	using L = pengui::PicLayer;
	struct Case
	{
		char const* what;
		void (Skins::*skin)(L&);
		// Strings rather than char pointers, because the names of pl_03 are put together at run
		// time and need an owner.
		std::vector<std::string> layers;
		Rect box;
	};
	std::vector<std::string> pl_03;
	for (int k = 0; k < 26; ++k)
	{
		// This family pads its numbers to two digits: 7 gives "pl_03_07" and 12 gives "pl_03_12".
		// num_name() would not pad them.
		pl_03.push_back((k < 10 ? "pl_03_0" : "pl_03_") + std::to_string(k));
	}
	Case const cases [] = {
		{ "pl_02", &Skins::setup_pl_02, { "pl_02_0", "pl_02_1", "pl_02_2", "pl_02_3" }, { -8, -8, 9, 9 } },
		{ "pl_03", &Skins::setup_pl_03, pl_03, { -1, -1, 55, 29 } },
		{ "pl_04", &Skins::setup_pl_04, { "pl_04_0", "pl_04_1", "pl_04_2", "pl_04_3" }, { -36, -19, 51, 23 } },
	};
	for (Case const& c : cases)
	{
		L pl;
		(CompactSkin::skins().*c.skin)(pl);
		int const n = int(c.layers.size());
		ASSERT_EQ(n, pl.get_nbr_pic()) << c.what;
		// A stack starts with its layers at alpha 0 and so shows nothing until one is chosen.
		EXPECT_TRUE(is_blank(draw(pl))) << c.what;
		for (int k = 0; k < n; ++k)
		{
			EXPECT_EQ(0.0f, pl.get_alpha(k)) << c.what << " " << k;
			// Must also hide the layer chosen in the previous pass, since the drawing is compared
			// with this picture alone.
			pl.set_single_pic(k);
			EXPECT_TRUE(draw(pl) == draw({ c.layers [std::size_t(k)].c_str() })) << c.layers [std::size_t(k)];
		}
		expect_skin_box(pl, c.box, c.what);
		EXPECT_EQ(0, pl.get_top_layer_nbr_pic()) << c.what;
	}
}

TEST(Edition2CtrlSetupMeters, PicturesAndBoxes)
{
	Skins& s = CompactSkin::skins();
	pengui::Diode led;
	s.setup_clipping_led(led);
	ASSERT_EQ(5, led.get_nbr_button_frames());
	expect_skin_box(led, { -8, -8, 9, 9 }, "clip LED");
	// The clip LED is expected to use the pictures of ff_18, which has the same box and number of
	// frames.
	EXPECT_TRUE(draw(led) == draw({ "ff_18_0" }));

	pengui::VuMeterLed vl;
	s.setup_vl_01(vl);
	expect_skin_box(vl, { 0, 0, 7, 10 }, "vl_01");

	pengui::VuMeterRail vr06;
	pengui::VuMeterRail vr07;
	s.setup_vr_06(vr06);
	s.setup_vr_07(vr07);
	EXPECT_EQ(pengui::VuMeterRail::Type_HORIZONTAL, vr06.get_type());
	EXPECT_EQ(1.0f, vr06.get_amplitude());
	EXPECT_EQ(pengui::VuMeterRail::Type_VERTICAL, vr07.get_type());
	// Negative because y grows downwards: the vertical rail fills upwards, as its box from -29 to
	// 1 shows.
	EXPECT_EQ(-1.0f, vr07.get_amplitude());
	EXPECT_EQ(std::uint32_t(pengui::VuMeterRail::PicFlag_RAIL), vr06.get_pic_flags());
	EXPECT_EQ(std::uint32_t(pengui::VuMeterRail::PicFlag_RAIL), vr07.get_pic_flags());
	expect_skin_box(vr06, { 0, -4, 58, 5 }, "vr_06");
	expect_skin_box(vr07, { -2, -29, 3, 1 }, "vr_07");
	// Full scale: the whole rail.
	vr06.set_val_auto(1.0, 0);
	vr07.set_val_auto(1.0, 0);
	EXPECT_TRUE(draw(vr06) == draw({ "vr_06" }));
	EXPECT_TRUE(draw(vr07) == draw({ "vr_07" }));

	pengui::VuMeterNeedle vn15;
	pengui::VuMeterNeedle vn16;
	s.setup_vn_15(vn15);
	s.setup_vn_16(vn16);
	for (pengui::VuMeterNeedle const* vn : { &vn15, &vn16 })
	{
		expect_skin_box(*vn, { -23, -59, 51, 1 }, "needle");
		EXPECT_NEAR(2 * M_PI * 0.3175, vn->compute_angle(0.0), 1e-5);
		// 0.3175 - 0.135 = 0.1825 turns at full scale. The swing is even about a quarter turn,
		// 0.0675 on either side.
		EXPECT_NEAR(2 * M_PI * (0.3175 - 0.135), vn->compute_angle(1.0), 1e-5);
	}
	// The list's type is spelled out because the elements are pointers to different classes, from
	// which none could be deduced.
	for (pengui::ControlInterface* m : std::initializer_list<pengui::ControlInterface*> { &vl, &vr06, &vr07, &vn15, &vn16 })
	{
		// The skins made these meters clients of the shared editor's fast timer. The meters end
		// with this test and the editor does not, so they have to be taken off its list.
		CompactSkin::gui().use_timer_multi_client_fast().remove_client(*m);
	}
}

// The meters arm no timer of their own: the editor's fast timer moves them,
// and only while it runs.
TEST(Edition2CtrlSetupMeters, StillWhileTheFastTimerIsStopped)
{
	Skins& s = CompactSkin::skins();
	pengui::VuMeterLed vl;
	pengui::VuMeterRail vr06;
	pengui::VuMeterRail vr07;
	pengui::VuMeterNeedle vn15;
	pengui::VuMeterNeedle vn16;
	s.setup_vl_01(vl);
	s.setup_vr_06(vr06);
	s.setup_vr_07(vr07);
	s.setup_vn_15(vn15);
	s.setup_vn_16(vn16);
	std::vector<pengui::ControlInterface*> const meters = { &vl, &vr06, &vr07, &vn15, &vn16 };
	// Sized once and not grown afterwards: the listeners are set by address, which a reallocation
	// would invalidate.
	std::vector<SkinTickCounter> counters(meters.size());
	pengui::TimerMultiClient& fast = CompactSkin::gui().use_timer_multi_client_fast();
	{
		// In a block of its own, so that the window is gone before the meters leave the timer's
		// list below.
		ShownCtrls shown;
		for (std::size_t i = 0; i < meters.size(); ++i)
		{
			meters [i]->set_listener(&counters [i]);
			shown.show(*meters [i]);
		}
		EXPECT_TRUE(shown.win().get_running_timers().empty());
		EXPECT_EQ(-1, vl.get_timer_id());
		EXPECT_EQ(-1, vr06.get_timer_id());
		EXPECT_EQ(-1, vn15.get_timer_id());
		// No timer is running, so this moves the clock and fires nothing; the counters have to
		// stay at 0.
		shown.advance(1.0);
		for (SkinTickCounter const& c : counters)
		{
			EXPECT_EQ(0, c._nbr_ticks);
		}

		// The fast timer is started by hand on this window, as the shared editor is not opened
		// here.
		ASSERT_EQ(0, fast.start(1.0 / 30, shown.win()));
		// Two calls make two ticks, since advance() fires a timer once per call.
		shown.advance(1.0 / 30);
		shown.advance(1.0 / 30);
		for (SkinTickCounter const& c : counters)
		{
			EXPECT_EQ(2, c._nbr_ticks);
		}
		// Stopped while its window still exists. The long step that follows must then leave the
		// counters at 2.
		fast.stop();
		shown.advance(1.0);
		for (SkinTickCounter const& c : counters)
		{
			EXPECT_EQ(2, c._nbr_ticks);
		}
	}
	for (pengui::ControlInterface* m : meters)
	{
		fast.remove_client(*m);
	}
}

// The readout and preset-name boxes: font 1 in the edition's dark green,
// centred, with the frame as the hit box.
TEST(Edition2CtrlSetupTextBoxes, ReadoutAndPresetNameBoxes)
{
	// An editor of its own instead of the shared one: the boxes are set up by its panes and drawn
	// with its fonts.
	plx_test::Edition2RootFixture f;
	edition2::GuiEdit& edit = f.gui->use_gui_edit();
	edition2::GuiPresets& presets = f.gui->use_gui_presets();
	struct Case
	{
		char const* what;
		std::function<void (pengui::TextBox&)> setup;
		bool editable;
		pengui::Coord2D frame;
		char const* text;
		// The three readout boxes fit together: the value box starts at 17 and is 90 wide, so the
		// unit box starts at 107; that one ends at 107 + 75 = 182, as does the name box with 17 +
		// 165. The name box lies 13 higher, its own height.
		pengui::Coord2D pos;
		char const* legend;
	};
	Case const cases [] = {
		{ "value", [&edit] (pengui::TextBox& tb) { edit.setup_param_val_tb(tb); }, true, { 90, 13 }, "1234567",
		  { 17, 96 }, "" },
		{ "unit", [&edit] (pengui::TextBox& tb) { edit.setup_param_unit_tb(tb); }, false, { 75, 13 }, "1234567",
		  { 107, 96 }, "" },
		{ "name", [&edit] (pengui::TextBox& tb) { edit.setup_param_name_tb(tb); }, false, { 165, 13 }, "12",
		  { 17, 83 }, "" },
		// Placed by the preset pane; shown here with a name to draw.
		{ "preset name", [&presets] (pengui::TextBox& tb) { presets.init_tb_preset_name(tb); tb.set_text("12"); },
		  true, { 112, 10 }, "12", { 0, 0 }, "Preset Name :" },
	};
	EXPECT_EQ(0x101808, edition2::GuiEdit::NAME_COLOR);
	EXPECT_EQ(0x101808, edition2::GuiPresets::NAME_TB_TEXT_COLOR);
	for (Case const& c : cases)
	{
		pengui::TextBox tb;
		c.setup(tb);
		EXPECT_EQ(pengui::Coord2D(0, 0), tb.get_text_hot_point()) << c.what;
		EXPECT_EQ(c.frame, tb.get_frame_size()) << c.what;
		EXPECT_EQ(pengui::TextFrame::Justification_CENTER, tb.get_justification()) << c.what;
		EXPECT_EQ(0x101808, tb.get_font_color()) << c.what;
		EXPECT_STREQ(c.text, tb.get_text()) << c.what;
		EXPECT_EQ(c.legend, tb.get_legend()) << c.what;
		expect_skin_box(tb, Rect(0, 0, c.frame.x, c.frame.y), c.what);
		EXPECT_EQ(c.pos, tb.get_rel_coord()) << c.what;

		// Font 1 draws the text: a box given it by hand draws the same.
		auto by_hand = [&] (int font)
		{
			// Set up with only the settings that shape the drawing, to see which font the pane
			// chose without having to ask the box for it.
			pengui::TextBox ref;
			ref.set_font(*f.gui->get_font(font));
			ref.set_frame_size(c.frame);
			ref.set_justification(pengui::TextFrame::Justification_CENTER);
			ref.set_font_color(0x101808);
			ref.set_text(c.text);
			return draw(ref);
		};
		// The box is in no group, so its relative position does not move the drawing, and it can
		// be compared with a reference left at the origin.
		Pixels const drawn = draw(tb);
		EXPECT_FALSE(is_blank(drawn)) << c.what;
		EXPECT_TRUE(drawn == by_hand(1)) << c.what;
		// Shows that the two fonts draw this text differently; without that, the match with font 1
		// would not tell which font is in use.
		EXPECT_FALSE(drawn == by_hand(0)) << c.what;

		// A click edits the editable boxes; the others pass it on.
		SkinTickCounter clicks;
		tb.set_listener(&clicks);
		pengui::MouseClick press = press_at(pengui::Coord2D(2, 2));
		tb.send_message(press);
		// An editable box keeps the click to start editing, so its listener hears nothing; the
		// others hand exactly one on.
		EXPECT_EQ(c.editable ? 0 : 1, clicks._nbr_clicks) << c.what;
	}
}
