/*
 * Builds one window with each kind of primitive under test, takes pictures of it at fixed times
 * and compares them with a stored PNG. Source images are generated in code, the tree is assembled
 * under the view's root layer, and shot renders a given time and reads the window back from the
 * headless display. Three shots, one with a selection and two with a blinking caret, are laid side
 * by side into a single reference picture. Time only moves forward through _t, so each shot has to
 * use a later time than the one before.
 */
#include "TreeWindow.h"
#include "ZaniTestKit.h"

#include "brn/zani/AutoPrimPtr.h"
#include "brn/zani/Bitmap.h"
#include "brn/zani/Curve.h"
#include "brn/zani/LayerClip.h"
#include "brn/zani/RectFilled.h"
#include "brn/zani/SprungBitmap.h"
#include "brn/zani/TextField.h"
#include "brn/zwin/Bitmap.h"
#include "brn/zwin/Color.h"
#include "brn/zwin/PixArgbLE.h"
#include "brn/zwin/PngLoader.h"
#include "brn/zwin/Scripture.h"
#include "brn/zwin/freetype/FontManager.h"
#include "brn/zwin/headless/HeadlessDisplay.h"

#include "lib/brn/zwin/png_write.h"
#include "TestPaths.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

using brn::zani::AutoPrimPtr;
using brn::zgeo::Point;
using brn::zgeo::Rect;
using brn::zgeo::Size;
using brn::zwin::Color;
using brn::zwin::HeadlessDisplay;
using brn::zwin::PixArgbLE;
using plx_test::TreeWindow;
using plx_test::ZaniVideo;

namespace
{

// The window stands away from the display's corner, so grab has to add this offset to each pixel
// it reads.
constexpr int WIN_X = 400;
constexpr int WIN_Y = 300;
constexpr int W = 200;
constexpr int H = 100;
constexpr int NBR_SHOTS = 3;

PixArgbLE opaque(uint8_t r, uint8_t g, uint8_t b)
{
	PixArgbLE p;
	p._r = r;
	p._g = g;
	p._b = b;
	p._a = 255;
	return p;
}

// Four coloured quadrants with a white diagonal.
std::vector<PixArgbLE> make_tile()
{
	std::vector<PixArgbLE> pix(16 * 16);
	for (int y = 0; y < 16; ++y)
	{
		for (int x = 0; x < 16; ++x)
		{
			// Four different quadrants make a flipped or turned image visible in the picture.
			const bool right = x >= 8;
			const bool bottom = y >= 8;
			PixArgbLE p = right ? (bottom ? opaque(0, 160, 0) : opaque(220, 0, 0)) : (bottom ? opaque(0, 0, 200) : opaque(240, 200, 0));
			pix [y * 16 + x] = (x == y) ? opaque(255, 255, 255) : p;
		}
	}
	return pix;
}

// A dark frame four pixels wide around an orange centre.
std::vector<PixArgbLE> make_frame()
{
	// Twelve pixels are 4 + 4 + 4: border, centre, border. The centre is the area given as
	// sprung_rect in the test.
	std::vector<PixArgbLE> pix(12 * 12);
	for (int y = 0; y < 12; ++y)
	{
		for (int x = 0; x < 12; ++x)
		{
			const bool centre = x >= 4 && x < 8 && y >= 4 && y < 8;
			pix [y * 12 + x] = centre ? opaque(250, 140, 20) : opaque(30, 40, 90);
		}
	}
	return pix;
}

// The window's pixels, rows of R, G, B.
std::vector<uint8_t> grab()
{
	HeadlessDisplay const& display = HeadlessDisplay::use_instance();
	std::vector<uint8_t> rgb(W * H * 3);
	for (int y = 0; y < H; ++y)
	{
		for (int x = 0; x < W; ++x)
		{
			const uint32_t c = display.get_pixel(WIN_X + x, WIN_Y + y);
			uint8_t* const dst = &rgb [(y * W + x) * 3];
			// The colour sits in the low 24 bits, red highest: 0xFA8C14 gives 250, 140, 20. The
			// casts cut off whatever lies above.
			dst [0] = uint8_t(c >> 16);
			dst [1] = uint8_t(c >> 8);
			dst [2] = uint8_t(c);
		}
	}
	return rgb;
}

// One window of every kind of primitive of the tree.
class TreeGoldenTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Done before the window exists, so that nothing from an earlier test shows up in the
		// pictures.
		HeadlessDisplay::use_instance().reset();
		_t = ZaniVideo::fresh_time();
		ZaniVideo::frame(_t);
		_w = std::make_unique<TreeWindow>("golden", Point(WIN_X, WIN_Y), Size(W, H));
	}

	void TearDown() override
	{
		_w.reset();
		// Runs after the window is gone, so that releases still pending are carried out within
		// this test.
		ZaniVideo::frame(_t += 1);
	}

	// Whatever the frame at time t shows.
	std::vector<uint8_t> shot(double t)
	{
		ZaniVideo::frame(t);
		// The frame's own changes are drawn in it; a second one at the same
		// time leaves the picture as it is.
		ZaniVideo::frame(t);
		return grab();
	}

	// Declared before _w, so the loop is current before a window can exist and is left after the
	// window is gone.
	plx_test::GuiLoopScope _loop;
	std::unique_ptr<TreeWindow> _w;
	double _t = 0;
};

}  // namespace

TEST_F(TreeGoldenTest, EveryPrimitiveOfTheTreeMatchesTheReferencePicture)
{
	brn::zani::Layer& root = _w->view().use_root_layer();

	AutoPrimPtr<brn::zani::RectFilled> background(new brn::zani::RectFilled);
	background->size = Size(W, H);
	background->color = Color(0.85f, 0.85f, 0.85f);
	// Goes in first: it fills the whole window, and the later children have to be painted over it.
	root.push_back(*background);

	const std::vector<PixArgbLE> tile = make_tile();
	AutoPrimPtr<brn::zani::Bitmap> bitmap(new brn::zani::Bitmap);
	bitmap->origin = Point(6, 6);
	bitmap->bitmap.set(16, 16, tile.data());
	ASSERT_TRUE(bitmap->bitmap.signal());
	root.push_back(*bitmap);

	const std::vector<PixArgbLE> frame = make_frame();
	AutoPrimPtr<brn::zani::SprungBitmap> sprung [2];
	// Both places are larger than the 12 by 12 source, and each stretches width and height by
	// different ratios.
	const Rect places [2] = { Rect(30, 6, 24, 16), Rect(60, 6, 48, 30) };
	for (int i = 0; i < 2; ++i)
	{
		sprung [i].reset(new brn::zani::SprungBitmap);
		sprung [i]->origin = places [i]._origin;
		sprung [i]->size = places [i]._size;
		sprung [i]->sprung_rect = Rect(4, 4, 4, 4);
		sprung [i]->bitmap.set(12, 12, frame.data());
		ASSERT_TRUE(sprung [i]->bitmap.signal());
		root.push_back(*sprung [i]);
	}

	AutoPrimPtr<brn::zani::LayerClip> clip(new brn::zani::LayerClip);
	AutoPrimPtr<brn::zani::RectFilled> cut(new brn::zani::RectFilled);
	clip->origin = Point(120, 6);
	clip->clip_size = Size(24, 24);
	cut->origin = Point(8, 8);
	// Placed at 8 inside a clip of 24, this square reaches to 48; only 24 - 8 = 16 pixels each way
	// may show.
	cut->size = Size(40, 40);
	cut->color = Color(0.1f, 0.3f, 0.9f);
	clip->push_back(*cut);
	root.push_back(*clip);

	brn::zwin::Font* const font = brn::zwin::FontManager::use_instance().get_font("ArialUnicodeMS", 16);
	// The font is dereferenced just below, so a missing one has to end the test here.
	ASSERT_NE(nullptr, font);
	brn::zwin::Scripture text;
	text.push_state_font(*font);
	text.set_state_color(Color(1.f, 0.f, 0.f, 0.f));
	text.insert(0, std::string("Plexivo tree"));
	text.end_edit();
	AutoPrimPtr<brn::zani::TextField> field(new brn::zani::TextField);
	field->origin = Point(6, 50);
	field->size = Size(180, 40);
	field->scripture = text;
	field->selection_color = Color(1.f, 0.6f, 0.8f, 1.f);
	field->caret_color = Color(1.f, 0.9f, 0.f, 0.f);
	field->anchor_pos = 2;
	// Positions lie between characters: from 2 to 5 selects the three letters "exi".
	field->caret_pos = 5;
	root.push_back(*field);
	_w->view().run();

	std::vector<uint8_t> shots [NBR_SHOTS];
	shots [0] = shot(_t += 1);

	// The same selection taken the other way round.
	field->anchor_pos = 5;
	field->caret_pos = 2;
	// The caret now stands at 2 instead of 5, yet the picture must be identical, so no caret may
	// show while there is a selection.
	EXPECT_EQ(shots [0], shot(_t += 1));

	// A caret blinking as the text input makes it blink: on for half a
	// second, then off.
	field->anchor_pos = 3;
	// Anchor and caret coincide, which leaves the selection empty and lets the caret appear.
	field->caret_pos = 3;
	field->caret_color.mt_stop();
	field->caret_color.push(Color(1.f, 0.9f, 0.f, 0.f), 0.5, brn::zani::inverse_step);
	// With inverse_step the target colour applies from the start of its segment, so the caret is
	// already off at 0.75.
	field->caret_color.push(Color(0.f, 0.f, 0.f, 0.f), 0.5, brn::zani::inverse_step);
	field->caret_color.loop();
	const double blink_start = _t;
	// The two halves make a period of one second: 0.25 lies in the lit half, 0.75 in the dark one,
	// and 1.25 is one period after the first shot.
	shots [1] = shot(blink_start + 0.25);
	shots [2] = shot(blink_start + 0.75);
	EXPECT_NE(shots [1], shots [2]);
	EXPECT_EQ(shots [1], shot(blink_start + 1.25)) << "the blink loops";
	// Moves past the last time shown, so the frame in TearDown does not go back in time.
	_t = blink_start + 2;

	std::vector<uint8_t> got(NBR_SHOTS * W * H * 3);
	for (int s = 0; s < NBR_SHOTS; ++s)
	{
		for (int y = 0; y < H; ++y)
		{
			// Copies row y of shot s into a picture 600 pixels wide. Row 2 of shot 1 starts at
			// pixel 2 * 600 + 200 = 1400, that is byte 4200.
			std::copy_n(&shots [s] [y * W * 3], W * 3, &got [(y * NBR_SHOTS * W + s * W) * 3]);
		}
	}
	std::string const golden = std::string(PLX_ZANI_GOLDEN_DIR) + "/tree.png";
	char const* const update = std::getenv("PLX_UPDATE_GOLDEN");
	// Only the value "1" rewrites the reference. The file is then read back and compared like any
	// other, so an update also checks the writing.
	if (update != nullptr && std::string(update) == "1")
	{
		plx_png_desc const desc { NBR_SHOTS * W, H, 8, PNG_COLOR_TYPE_RGB, 0, got.data(), NBR_SHOTS * W * 3, nullptr, 0, nullptr, 0 };
		ASSERT_EQ(plx_png_write(golden.c_str(), &desc), 0);
	}
	brn::zwin::Bitmap ref;
	ASSERT_TRUE(brn::zwin::PngLoader::read_png(ref, golden)) << golden;
	// The loop below indexes ref by pixel number over the whole picture, so the sizes have to
	// match first.
	ASSERT_EQ(unsigned(NBR_SHOTS * W), ref.get_width());
	ASSERT_EQ(unsigned(H), ref.get_height());
	int nbr_diff = 0;
	for (int i = 0; i < NBR_SHOTS * W * H; ++i)
	{
		PixArgbLE const p = ref [i];
		const int want [3] = { p._r, p._g, p._b };
		for (int k = 0; k < 3; ++k)
		{
			// A channel may be off by up to 2: with 140 wanted, 142 passes and 143 counts.
			if (std::abs(int(got [i * 3 + k]) - want [k]) > 2)
			{
				++ nbr_diff;
				// One bad channel is enough; leaving the loop counts each pixel once.
				break;
			}
		}
	}
	EXPECT_EQ(0, nbr_diff);

	// The primitives are let go while the window still stands; TearDown takes it apart afterwards.
	field.reset();
	cut.reset();
	clip.reset();
	sprung [0].reset();
	sprung [1].reset();
	bitmap.reset();
	background.reset();
}
