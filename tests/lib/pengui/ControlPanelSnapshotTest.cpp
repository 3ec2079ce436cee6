/*
 * Draws one control of each kind into a headless window, saves the result as a PNG and compares
 * its RGB bytes with a committed picture. Pixels come from formulas, so the committed picture is
 * the one image read as reference. The constructor of the panel sets up each control, adds it to
 * the window, then opens the window and draws its whole area; the test does nothing but save and
 * compare. Moving a control, changing a colour or a value therefore means writing the committed
 * picture anew.
 */
#include "pengui/Diode.h"
#include "pengui/EmptyCtrl.h"
#include "pengui/Fader.h"
#include "pengui/FlipFlop.h"
#include "pengui/Knob.h"
#include "pengui/KeyVelocityDefaultMapper.h"
#include "pengui/PianoKeyboard.h"
#include "pengui/PushButton.h"
#include "pengui/ScrollBar.h"
#include "pengui/Spin.h"
#include "pengui/Switch.h"
#include "pengui/TextBox.h"
#include "pengui/UnicolorFont.h"
#include "pengui/VuMeterLed.h"
#include "pengui/VuMeterNeedle.h"

#include "ControlWindow.h"
#include "ManualClock.h"
#include "BarFont.h"
#include "TestPictures.h"
#include "support/PngRgb.h"
#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

namespace
{

using pengui::AlphaRGB;
using pengui::Coord2D;
using pengui::Picture;
using pengui::Rect;
using pengui_test::argb;
using pengui_test::BarFont;
using pengui_test::OwnedPic;
using plx_test::read_png_rgb;

// Pictures drawn from formulas, kept alive for the panel's length.
class Pics
{
public:
	// The returned Picture is made from the stored entry, so it may be used as long as this object
	// lives.
	Picture make(Coord2D const& size, Coord2D const& hot, OwnedPic::PixelFnc const& fnc)
	{
		_pic_list.emplace_back(size, fnc);
		return _pic_list.back().pic(hot);
	}
	Picture solid(Coord2D const& size, Coord2D const& hot, AlphaRGB col)
	{
		return make(size, hot, [col] (int, int) { return col; });
	}
	// A disc with a one-pixel soft edge, of diameter d.
	Picture disc(int d, AlphaRGB col)
	{
		return make(Coord2D(d, d), Coord2D(d / 2, d / 2), [d, col] (int x, int y) {
			// Pixel centres sit at half coordinates. With d = 6, r is 3: pixel (0, 0) is 3.54 from
			// the centre and gets no cover, pixel (2, 2) is 0.71 away and gets full cover, and
			// pixel (0, 2) is 2.55 away and gets 0.45.
			double const r = d * 0.5;
			double const dist = std::hypot(x + 0.5 - r, y + 0.5 - r);
			double const cover = std::clamp(r - dist, 0.0, 1.0);
			AlphaRGB c = col;
			// Cover scales the alpha asked for instead of replacing it: at 0.45 an alpha of 255
			// becomes 115, and a translucent disc never gets more opaque than col.
			c.a = std::uint8_t(std::lround(cover * col.a));
			return c;
		});
	}

private:
	// A list leaves its elements where they are when it grows, so pictures handed out earlier stay
	// valid while more are made. A vector could move them.
	std::list<OwnedPic> _pic_list;
};

// One control of each kind, set up with formula pictures and values that
// show their parts, in a 480 x 260 window.
class ControlPanel
{
public:
	ControlPanel()
	{
		build_knob();
		build_faders();
		build_meters();
		build_buttons();
		build_text_and_keys();
		build_spin_and_scroll_bar();
		_panel._win.open(nullptr);
		// The rectangle covers the whole window, whose size is set where _panel is declared;
		// change both together, or part of the snapshot is left out of this draw.
		_panel._win.draw_rect(Rect(0, 0, 480, 260));
	}

private:
	void build_knob()
	{
		// The box is centred on the origin, so the position given to add() is the knob's centre:
		// (55, 60) makes it cover x from 15 to 95 and y from 20 to 100. The discs have their hot
		// point in the middle for the same reason.
		_knob.set_box(Rect(-40, -40, 40, 40));
		_knob.set_graduation_pic(_pics.disc(80, argb(255, 70, 70, 80)));
		_knob.set_nbr_button_frames(1);
		_knob.set_button_pic(0, _pics.make(Coord2D(50, 50), Coord2D(25, 25), [] (int x, int y) {
			double const dist = std::hypot(x + 0.5 - 25, y + 0.5 - 25);
			// A bar to the right of the centre breaks the symmetry of the disc, so that the angle
			// drawn for the value can be seen.
			bool const pointer = (x > 28 && y >= 23 && y <= 26);
			std::uint8_t const a = std::uint8_t(std::lround(std::clamp(25 - dist, 0.0, 1.0) * 255));
			return pointer ? argb(a, 250, 200, 60) : argb(a, 140 + y, 140 + y, 150 + y);
		}));
		_knob.set_rotating_button_flag(true);
		_knob.set_spot_shadow_pic(_pics.disc(6, argb(160, 0, 0, 0)));
		_knob.set_spot_shadow_offset(1.5f, 1.5f);
		_knob.set_spot_pic(_pics.disc(6, argb(255, 255, 255, 255)));
		_knob.set_radius(32);
		_knob.set_val_auto(0.3, 0);
		_panel.add(_knob, Coord2D(55, 60));
	}

	void build_faders()
	{
		// The box is 112 high: the amplitude of 100 plus 6 at each end, half the height of the
		// button, which has its hot point in its middle. The button thus stays inside the box at
		// both ends of its travel.
		_vfader.set_box(Rect(-12, -6, 12, 106));
		_vfader.set_amplitude(100);
		_vfader.set_graduation_pic(_pics.solid(Coord2D(4, 112), Coord2D(2, 6), argb(255, 20, 20, 20)));
		_vfader.set_button_pic(_pics.make(Coord2D(24, 12), Coord2D(12, 6), [] (int x, int y) {
			return (y == 5 || y == 6) ? argb(255, 255, 255, 255) : argb(255, 100 + 4 * x, 100, 110);
		}));
		_vfader.set_val_auto(0.7, 0);
		_panel.add(_vfader, Coord2D(130, 10));

		_hfader.set_direction(pengui::Fader::Direction_H);
		// Here the box is the amplitude of 80 plus 8 at each end, 96 in all, which is the width of
		// the wheel pictures.
		_hfader.set_box(Rect(-8, -10, 88, 10));
		_hfader.set_amplitude(80);
		_hfader.set_nbr_wheel_frames(4);
		for (int i = 0; i < 4; ++i)
		{
			_hfader.set_wheel_pic(i, _pics.make(Coord2D(96, 20), Coord2D(8, 10), [i] (int x, int y) {
				// Each frame shifts the 8-pixel stripes left by 2, so four frames make up the
				// 8-pixel cycle set below. At x = 6, frame 0 gives 6 / 8 = 0 and the dark shade
				// 90, while frame 1 gives 8 / 8 = 1 and the light shade 160.
				int const shade = ((x + 2 * i) / 8) % 2 == 0 ? 90 : 160;
				return argb(255, shade, shade, shade - y);
			}));
		}
		_hfader.set_wheel_pix_step_per_frame_cycle(8);
		_hfader.set_button_pic(_pics.solid(Coord2D(6, 20), Coord2D(3, 10), argb(200, 230, 60, 40)));
		// 0.5625 of the amplitude 80 is exactly 45 pixels, so no rounding is involved.
		_hfader.set_val_auto(0.5625, 0);
		_panel.add(_hfader, Coord2D(170, 30));
	}

	void build_meters()
	{
		_led.set_box(Rect(0, 0, 100, 12));
		_led.set_graduation_pic(_pics.solid(Coord2D(100, 12), Coord2D(), argb(255, 10, 30, 10)));
		_led.set_led_pic(_pics.make(Coord2D(100, 12), Coord2D(), [] (int x, int) {
			bool const gap = (x % 5 == 4);
			// Every fifth column is fully transparent, which splits the bar into 20 blocks of four
			// pixels. The first argument is the alpha: it grows from 40 at the left and is capped
			// at 255 from x = 72 on, so the graduation shows through the left blocks more than
			// through the right ones.
			return gap ? argb(0, 0, 0, 0) : argb(std::min(255, 40 + 3 * x), 2 * x, 220 - x, 30);
		}));
		// The value is set by hand and the built-in timer is off, which keeps the snapshot from
		// depending on when it is taken.
		_led.select_built_in_timer(false);
		_led.set_val_auto(0.5, 0);
		_panel.add(_led, Coord2D(300, 20));

		_needle.set_box(Rect(-60, -55, 60, 10));
		// The hot point (60, 55) is also the centre of the arc, so the ring is drawn around the
		// control's origin. The arrow picture below is 50 long with its hot point at its left end,
		// just enough to reach across the ring, whose radius runs from 46 to 49.
		_needle.set_graduation_pic(_pics.make(Coord2D(120, 65), Coord2D(60, 55), [] (int x, int y) {
			double const dist = std::hypot(x - 60.0, y - 55.0);
			bool const arc = (dist > 46 && dist < 49 && y < 40);
			return arc ? argb(255, 30, 30, 30) : argb(255, 235, 225, 190);
		}));
		_needle.set_light_pic(_pics.solid(Coord2D(120, 65), Coord2D(60, 55), argb(255, 255, 240, 150)));
		_needle.set_arrow_pic(_pics.solid(Coord2D(50, 2), Coord2D(0, 1), argb(255, 180, 20, 20)));
		_needle.set_cover_pic(_pics.make(Coord2D(16, 8), Coord2D(8, 0), [] (int, int y) {
			return argb(255, 40 + 10 * y, 40, 40);
		}));
		_needle.set_angles(0.3425f, -0.185f);
		_needle.set_radius(0);
		_needle.select_built_in_timer(false);
		_needle.set_val_auto(0.6, 0);
		_panel.add(_needle, Coord2D(380, 100));
	}

	void build_buttons()
	{
		// The two frames have the same size and differ in colour alone, so the snapshot tells
		// which one the value 1 selects.
		_flip_flop.set_box(Rect(0, 0, 30, 16));
		_flip_flop.set_nbr_button_frames(2);
		_flip_flop.set_button_pic(0, _pics.solid(Coord2D(30, 16), Coord2D(), argb(255, 60, 60, 60)));
		_flip_flop.set_button_pic(1, _pics.solid(Coord2D(30, 16), Coord2D(), argb(255, 60, 200, 90)));
		_flip_flop.set_val_auto(1, 0);
		_panel.add(_flip_flop, Coord2D(20, 130));

		_diode.set_box(Rect(0, 0, 12, 12));
		_diode.set_nbr_button_frames(2);
		_diode.set_button_pic(0, _pics.disc(12, argb(255, 60, 0, 0)));
		_diode.set_button_pic(1, _pics.disc(12, argb(255, 255, 40, 40)));
		_diode.set_val_auto(1, 0);
		_panel.add(_diode, Coord2D(66, 138));

		// No picture is given to this one: its square has to look the same as a window without it.
		_empty.set_box(Rect(0, 0, 20, 20));
		_panel.add(_empty, Coord2D(90, 128));

		_switch.set_box(Rect(0, 0, 60, 16));
		_switch.set_nbr_buttons(3);
		for (int i = 0; i < 3; ++i)
		{
			_switch.set_button_pic(i, _pics.make(Coord2D(60, 16), Coord2D(), [i] (int x, int) {
				// Each picture shows the whole switch with one of three 20-pixel segments lit: for
				// i = 1, x from 20 to 39 is yellow and the rest grey.
				return (x / 20 == i) ? argb(255, 240, 200, 0) : argb(255, 50, 50, 50);
			}));
		}
		_switch.set_val_auto(0.5, 0);
		_panel.add(_switch, Coord2D(130, 130));

		_push.set_box(Rect(0, 0, 40, 20));
		_push.set_nbr_button_frames(2);
		_push.set_button_pic(0, _pics.solid(Coord2D(40, 20), Coord2D(), argb(255, 90, 90, 200)));
		_push.set_button_pic(1, _pics.solid(Coord2D(40, 20), Coord2D(), argb(255, 40, 40, 120)));
		// No value is set on this button, so the snapshot holds its initial state.
		_panel.add(_push, Coord2D(210, 128));
	}

	void build_text_and_keys()
	{
		_text.set_box(Rect(0, 0, 80, 14));
		_text.set_background(_pics.solid(Coord2D(80, 14), Coord2D(), argb(255, 0, 0, 0)));
		_text.set_font(_font.font());
		// The frame is the 80 x 14 box less a margin of 4 on each side, and the negative hot point
		// moves it right and down by that margin.
		_text.set_frame_size(Coord2D(72, 6));
		_text.set_text_hot_point(Coord2D(-4, -4));
		// Red and blue are equal, so the colour reads the same in either channel order.
		_text.set_font_color(0x40FF40);
		_text.set_text("Plexivo 20");
		_panel.add(_text, Coord2D(270, 132));

		enum { WHITE, BLACK };
		Coord2D const white_size(14, 60);
		Coord2D const black_size(8, 36);
		_keys.set_box(Rect(0, 0, 5 * 14, 60));
		for (int type : { WHITE, BLACK })
		{
			Coord2D const size = (type == WHITE) ? white_size : black_size;
			_keys.set_key_nbr_frames(type, 2);
			_keys.set_key_pic(type, 0, _pics.make(size, Coord2D(), [type, size] (int x, int y) {
				// The top row has no edge line. Two white keys side by side show a line two pixels
				// wide, one from each.
				bool const edge = (x == 0 || x == size.x - 1 || y == size.y - 1);
				return (type == WHITE) ? (edge ? argb(255, 120, 120, 120) : argb(255, 250, 250, 245))
				                       : argb(255, 20 + y, 20 + y, 25 + y);
			}));
			_keys.set_key_pic(type, 1, _pics.solid(size, Coord2D(), argb(255, 255, 160, 60)));
			_keys.set_key_hit_box(type, pengui::BoundingBoxDefaultChecker(size));
			_keys.set_velocity_mapper(type, pengui::KeyVelocityDefaultMapper(size));
		}
		// The codes step by semitones and leave out a black key between 64 and 65. Each black key
		// is 8 wide and centred on the border of two white ones: 14 - 4 = 10, 28 - 4 = 24 and 56 -
		// 4 = 52, with none at 42.
		int const white_code[] = { 60, 62, 64, 65, 67 };
		int const black_code[] = { 61, 63, 66 };
		int const black_x[] = { 10, 24, 52 };
		_keys.set_nbr_keys(8);
		// Black keys first: they lie over the white ones.
		for (int i = 0; i < 3; ++i)
		{
			_keys.set_key_info(i, BLACK, -1, black_code[i], black_x[i], 0);
		}
		for (int i = 0; i < 5; ++i)
		{
			// White keys follow the three black ones and take indexes 3 to 7, which fills the 8
			// keys reserved above.
			_keys.set_key_info(3 + i, WHITE, -1, white_code[i], 14 * i, 0);
		}
		// One white and one black key are held, so that the pressed picture of both types appears.
		_keys.set_note_on_code(64);
		_keys.set_note_on_code(63);
		_panel.add(_keys, Coord2D(20, 180));
	}

	void build_spin_and_scroll_bar()
	{
		_spin.set_box(Rect(0, 0, 20, 36));
		// Makes a triangle in a 20 x 12 tile placed top pixels below the control's origin. The
		// captured this gives access to _pics, which keeps the tile alive.
		auto const arrow = [this] (int top, bool up_flag, AlphaRGB col) {
			return _pics.make(Coord2D(20, 12), Coord2D(0, -top), [up_flag, col] (int x, int y) {
				// Counts rows from the tip. The tip row itself stays empty, since 2 * x - 19 is
				// odd and never 0; the next row fills x = 9 and 10, and each further row adds a
				// pixel on both sides until all 20 are filled.
				int const tip = up_flag ? y : 11 - y;
				bool const in = (std::abs(2 * x - 19) <= 2 * tip);
				return in ? col : argb(255, 70, 70, 70);
			});
		};
		// The tiles stack without a gap: up at 0, centre at 12 and down at 24, which fills the 36
		// pixels of the box.
		_spin.set_button_up_pic_up(arrow(0, true, argb(255, 200, 200, 200)));
		_spin.set_button_up_pic_down(arrow(0, true, argb(255, 255, 255, 0)));
		_spin.set_button_down_pic_up(arrow(24, false, argb(255, 200, 200, 200)));
		_spin.set_button_down_pic_down(arrow(24, false, argb(255, 255, 255, 0)));
		_spin.set_button_center_pic_up(_pics.solid(Coord2D(20, 12), Coord2D(0, -12), argb(255, 110, 110, 140)));
		_spin.set_button_center_pic_down(_pics.solid(Coord2D(20, 12), Coord2D(0, -12), argb(255, 160, 160, 220)));
		_panel.add(_spin, Coord2D(130, 190));

		_scroll_bar.set_direction(pengui::ScrollBar::Dir_H);
		// The length of 140 splits into an arrow of 12, a track of 116 and an arrow of 12, hence
		// the offsets 12 and 128 in the hot points.
		_scroll_bar.set_box(Rect(0, 0, 140, 12));
		_scroll_bar.set_arrow_dec_pic_up(_pics.solid(Coord2D(12, 12), Coord2D(), argb(255, 150, 150, 150)));
		_scroll_bar.set_arrow_dec_pic_down(_pics.solid(Coord2D(12, 12), Coord2D(), argb(255, 250, 250, 250)));
		_scroll_bar.set_arrow_inc_pic_up(_pics.solid(Coord2D(12, 12), Coord2D(-128, 0), argb(255, 150, 150, 150)));
		_scroll_bar.set_arrow_inc_pic_down(_pics.solid(Coord2D(12, 12), Coord2D(-128, 0), argb(255, 250, 250, 250)));
		_scroll_bar.set_slider_bkg_pic(_pics.solid(Coord2D(116, 12), Coord2D(-12, 0), argb(255, 30, 30, 45)));
		_scroll_bar.set_slider_pic(_pics.make(Coord2D(116, 12), Coord2D(-12, 0), [] (int x, int y) {
			return argb(255, 90 + x / 2, 120, 200 - 4 * y);
		}));
		// The track length must match the width of the two slider pictures. In proportion, a
		// slider of 1 in 4 takes 29 of the 116 pixels, and position 1.5 corresponds to 43.5
		// pixels.
		_scroll_bar.set_pix_len(116);
		_scroll_bar.set_virtual_len(4);
		_scroll_bar.set_slider_len(1);
		_scroll_bar.set_slider_pos(1.5);
		_panel.add(_scroll_bar, Coord2D(180, 200));
	}

	// Pictures and font are declared before the controls that use them, so they are destroyed
	// after them.
	Pics _pics;
	BarFont _font;
	pengui::Knob _knob;
	pengui::Fader _vfader;
	pengui::Fader _hfader;
	pengui::VuMeterLed _led;
	pengui::VuMeterNeedle _needle;
	pengui::FlipFlop _flip_flop;
	pengui::Diode _diode;
	pengui::EmptyCtrl _empty;
	pengui::Switch _switch;
	pengui::PushButton _push;
	pengui::TextBox _text;
	pengui::PianoKeyboard _keys;
	pengui::Spin _spin;
	pengui::ScrollBar _scroll_bar;

public:
	// Last: it takes the controls out of its group before they go.
	pengui_test::ControlWindow _panel { Coord2D(480, 260) };
};

}  // namespace

// The panel's snapshot matches the committed picture to the last bit.
// PLX_UPDATE_GOLDEN=1 writes the picture anew instead.
TEST(ControlPanelSnapshotTest, PanelMatchesTheGoldenImage)
{
	// Declared before the panel, so that it is in place while the controls are built and outlives
	// them.
	pengui_test::ManualClock clock(100.0);
	auto panel_ptr = std::make_unique<ControlPanel>();
	std::string const golden = std::string(PLX_PENGUI_GOLDEN_DIR) + "/control_panel.png";
	char const* const update = std::getenv("PLX_UPDATE_GOLDEN");
	// Only the exact value 1 writes the picture. The test then goes on as usual and compares a
	// second save with what was just written.
	if (update != nullptr && std::string(update) == "1")
	{
		ASSERT_EQ(panel_ptr->_panel._win.save_png(golden), 0);
	}
	plx_test::TempDir dir;
	std::string const shot = dir.file("panel.png");
	ASSERT_EQ(panel_ptr->_panel._win.save_png(shot), 0);

	Coord2D shot_size;
	Coord2D golden_size;
	std::vector<std::uint8_t> const got = read_png_rgb(shot, shot_size);
	std::vector<std::uint8_t> const want = read_png_rgb(golden, golden_size);
	ASSERT_FALSE(want.empty()) << golden;
	// The loop below indexes both arrays with one counter, so sizes have to agree first.
	ASSERT_EQ(shot_size, golden_size);
	std::size_t nbr_diff = 0;
	// Starts one past the last byte, so that any real difference is smaller.
	std::size_t first_diff = got.size();
	for (std::size_t i = 0; i < got.size(); ++i)
	{
		if (got[i] != want[i])
		{
			first_diff = std::min(first_diff, i);
			++nbr_diff;
		}
	}
	// There are three bytes to a pixel. At a width of 480, byte 3000 belongs to pixel 1000,
	// reported as 40,2.
	EXPECT_EQ(nbr_diff, 0u) << "first at pixel " << first_diff / 3 % std::size_t(shot_size.x)
	                        << "," << first_diff / 3 / std::size_t(shot_size.x);
}
