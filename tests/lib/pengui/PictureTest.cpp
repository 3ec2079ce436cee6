/*
 * Draws small pictures into in-memory buffers and compares single pixels, hit tests and listener
 * events with values worked out by hand. Pixels go through a PicData24 or AlphaPicData24 into a
 * Picture, which shifts them by its hot point and limits them by its source clipper; PicLayer in
 * turn draws Pictures by opacity. Where untouched pixels matter, the buffer is first filled with a
 * known colour so they can be told from drawn ones. Two small subclasses make side effects
 * visible: one counts invalidations, the other records events.
 */
#include "pengui/AlphaPicData24.h"
#include "pengui/DefaultEventListener.h"
#include "pengui/PicData24.h"
#include "pengui/PicLayer.h"
#include "pengui/PictureDrawableTpl.h"
#include "pengui/Picture.h"
#include "pengui/MouseClick.h"
#include "pengui/Redraw.h"

#include "MemBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using pengui::AlphaPicData24;
using pengui::AlphaRGB;
using pengui::Coord2D;
using pengui::Picture;
using pengui::Rect;
using pengui_test::MemBuffer;

namespace
{

// The value goes into blue alone, so one channel is enough to identify the source pixel and to
// follow a blend.
AlphaRGB pic_px(int b, int a = 255)
{
	return AlphaRGB{std::uint8_t(b), 0, 0, std::uint8_t(a)};
}

// w × h pixels, blue = 10 × y + x, opaque.
std::vector<AlphaRGB> ramp(int w, int h)
{
	std::vector<AlphaRGB> v;
	for (int y = 0; y < h; ++y)
	{
		for (int x = 0; x < w; ++x)
		{
			v.push_back(pic_px(10 * y + x));
		}
	}
	return v;
}

TEST(Picture, HotPointClipAndHitTest)
{
	std::vector<AlphaRGB> const pix(40 * 20);
	pengui::PicData24 data(Coord2D(40, 20), pix.data());
	Picture pic;
	pic.set_data(data);
	Picture const before_hot = pic;
	pic.set_hot(Coord2D(10, 5));
	EXPECT_EQ(Coord2D(10, 5), pic.get_hot());
	// Points are relative to the hot point: (-10, -5) + (10, 5) is picture (0, 0), the first
	// pixel, while (30, 15) gives (40, 20), one past the last column and row.
	EXPECT_TRUE(pic.check_point(Coord2D(-10, -5)));
	EXPECT_FALSE(pic.check_point(Coord2D(30, 15)));
	// The copy was taken before set_hot, so its hot point must not move with the original's.
	EXPECT_EQ(Coord2D(0, 0), before_hot.get_hot());

	// The clipper is cut to the picture's bounds, so -5 becomes 0 and the two 100s become 40 and
	// 20. The next rectangle has its right edge left of its left edge and is stored as all zeros.
	pic.set_src_clipper(Rect(-5, 3, 100, 100));
	EXPECT_EQ(Rect(0, 3, 40, 20), pic.get_src_clipper());
	pic.set_src_clipper(Rect(30, 0, 10, 10));
	EXPECT_EQ(Rect(0, 0, 0, 0), pic.get_src_clipper());
	pic.set_src_clipper(Rect(0, 0, 20, 20));
	// Inside the box, but at picture x = 25.
	EXPECT_FALSE(pic.check_point(Coord2D(15, 0)));
	// Picture x = 9 + 10 = 19, the last column before the clipper's exclusive right edge at 20.
	EXPECT_TRUE(pic.check_point(Coord2D(9, 0)));
}

TEST(Picture, WithoutDataDrawsNothing)
{
	// With no data set, the four drawing calls must leave the filler 7 alone, and the hit test
	// must fail even at the origin.
	Picture const pic;
	MemBuffer buf(Coord2D(2, 2), pic_px(7));
	pic.blit(Rect(0, 0, 2, 2), buf);
	pic.blit_alpha(Rect(0, 0, 2, 2), buf, 0.5f);
	pic.add_subpix(0.5f, 0, Coord2D(2, 2), buf);
	pic.blit_rotate(0, 0, Coord2D(2, 2), 1.0f, buf);
	for (AlphaRGB const& p : buf._pix)
	{
		EXPECT_EQ(pic_px(7), p);
	}
	EXPECT_FALSE(pic.check_point(Coord2D(0, 0)));
}

TEST(Picture, DrawsAroundItsHotPoint)
{
	std::vector<AlphaRGB> const pix = ramp(4, 4);
	AlphaPicData24 data(Coord2D(4, 4), pix.data());
	Picture pic;
	pic.set_data(data);
	pic.set_hot(Coord2D(1, 1));
	// The buffer covers (−1, −1) .. (3, 3) relative to the hot point: picture (0, 0) on.
	MemBuffer a(Coord2D(4, 4));
	pic.blit(Rect(-1, -1, 3, 3), a);
	EXPECT_EQ(pix, a._pix);
	MemBuffer b(Coord2D(4, 4));
	pic.blit_subpix(-1.0f, -1.0f, Coord2D(4, 4), b);
	EXPECT_EQ(pix, b._pix);
	// The whole-position test is relative: 3.0000001 is not 3.
	MemBuffer c(Coord2D(4, 4), pic_px(0));
	data.blit_subpix(0.0f, 3.0000001f, Coord2D(4, 4), c, Rect(0, 0, 4, 4));
	EXPECT_EQ(0, c.at(0, 1).b);

	// Angle 0 equals the sub-pixel draw.
	MemBuffer d(Coord2D(4, 4), pic_px(3));
	MemBuffer e(Coord2D(4, 4), pic_px(3));
	// The half-pixel offset leaves edge pixels partly covered. Both buffers start at 3, so the two
	// paths must also agree on how they blend with what is underneath.
	pic.blit_rotate(-0.5f, -1.0f, Coord2D(4, 4), 0.0f, d);
	pic.blit_subpix(-0.5f, -1.0f, Coord2D(4, 4), e);
	EXPECT_EQ(d._pix, e._pix);

	// A quarter turn: the picture's rightward axis points up. The hot point
	// (picture (1, 1)) lands on buffer (2, 2); picture (3, 1) two pixels above
	// it and picture (1, 3) two pixels right of it.
	MemBuffer f(Coord2D(5, 5), pic_px(0));
	pic.blit_rotate(-2.0f, -2.0f, Coord2D(5, 5), float(M_PI / 2), f);
	// In the ramp, picture (1, 1) holds 11, (3, 1) holds 13 and (1, 3) holds 31; the tolerance of
	// 1 absorbs rounding. Buffer (0, 2) maps to picture (1, -1), outside the data, and keeps its
	// 0.
	EXPECT_NEAR(11, f.at(2, 2).b, 1);
	EXPECT_NEAR(13, f.at(2, 0).b, 1);
	EXPECT_NEAR(31, f.at(4, 2).b, 1);
	EXPECT_EQ(0, f.at(0, 2).b);
}

TEST(Picture, BlitAlphaBlendsWithOpacity)
{
	AlphaRGB const white [1] = {pic_px(200)};
	AlphaPicData24 data(Coord2D(1, 1), white);
	Picture pic;
	pic.set_data(data);
	MemBuffer buf(Coord2D(1, 1), pic_px(0));
	pic.blit_alpha(Rect(0, 0, 1, 1), buf, 0.5f);
	// Opacity 0.5 becomes the factor 128, and 200 * 128 * 255 = 6528000, which shifted right by 16
	// gives 99. The destination is 0, so it adds nothing to the sum.
	EXPECT_EQ((200 * 128 * 255) >> 16, buf.at(0, 0).b);
}

TEST(PictureDrawable, OwnsItsPixelsAndDrawsAsAlphaPicture)
{
	// A zero size is allowed and yields a null pixel pointer, so callers have to check the pixel
	// count before writing.
	pengui::PictureDrawableTpl<AlphaPicData24> empty(Coord2D(0, 0));
	EXPECT_EQ(nullptr, empty.get_data_ptr());
	EXPECT_EQ(0, empty.get_nbr_pixels());

	pengui::PictureDrawableTpl<AlphaPicData24> drawable(Coord2D(2, 1));
	drawable.get_data_ptr() [0] = pic_px(50, 255);
	// Alpha 0 hides this pixel whatever its colour: the buffer keeps 9 there, not 60.
	drawable.get_data_ptr() [1] = pic_px(60, 0);
	Picture pic;
	pic.set_data(drawable.use_pic_data());
	MemBuffer buf(Coord2D(2, 1), pic_px(9));
	pic.blit(Rect(0, 0, 2, 1), buf);
	EXPECT_EQ(50, buf.at(0, 0).b);
	EXPECT_EQ(9, buf.at(1, 0).b);
}

// Makes the two message handlers callable from a test and replaces invalidate_all by a counter, so
// a layer can be exercised without belonging to a window.
class LayerProbe : public pengui::PicLayer
{
public:
	using PicLayer::mouse_click;
	using PicLayer::redraw;
	int _nbr_invalidated = 0;
	int invalidate_all() override { ++_nbr_invalidated; return 0; }
};

TEST(PicLayer, DrawsLayersByOpacity)
{
	AlphaRGB const red [1] = {pic_px(200)};
	AlphaPicData24 data(Coord2D(1, 1), red);
	Picture pic;
	pic.set_data(data);

	struct Case { float alpha; int expected; };
	// The ends of the opacity range are special: 0.003 draws nothing, and 0.999 must give the full
	// 200, where the blend formula with a factor of 255 would give 198. The middle case uses the
	// same blend as blit_alpha.
	Case const cases [] = {{0.003f, 0}, {0.999f, 200}, {0.5f, (200 * 128 * 255) >> 16}};
	for (Case const& c : cases)
	{
		LayerProbe layer;
		layer.add_pic(pic, c.alpha);
		MemBuffer buf(Coord2D(1, 1), pic_px(0));
		pengui::Redraw msg(buf, Rect(0, 0, 1, 1));
		EXPECT_EQ(0, layer.redraw(msg));
		EXPECT_EQ(c.expected, buf.at(0, 0).b) << c.alpha;
	}

	LayerProbe none;
	MemBuffer buf(Coord2D(1, 1), pic_px(4));
	pengui::Redraw msg(buf, Rect(0, 0, 1, 1));
	none.redraw(msg);
	EXPECT_EQ(4, buf.at(0, 0).b);
}

TEST(PicLayer, SingleLayerAndRefusedIndices)
{
	LayerProbe layer;
	for (int k = 0; k < 4; ++k)
	{
		layer.add_pic(Picture(), 0.7f);
	}
	layer.set_single_pic(2);
	// Four opacities may change, yet one invalidation is expected. The count also shows that the
	// four add_pic calls did not go through invalidate_all.
	EXPECT_EQ(1, layer._nbr_invalidated);
	float const expected [] = {0, 0, 1, 0};
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_EQ(expected [k], layer.get_alpha(k));
	}
	// No picture has index 9, so all of them end up hidden, including number 2 that was shown. The
	// index is not rejected as it is in set_alpha.
	layer.set_single_pic(9);
	EXPECT_EQ(0.0f, layer.get_alpha(2));
	// Indices 4 and -1 lie just outside 0..3: writing to them is ignored, reading gives 0, and the
	// list does not grow.
	layer.set_alpha(4, 1.0f);
	layer.set_alpha(-1, 1.0f);
	EXPECT_EQ(0.0f, layer.get_alpha(4));
	EXPECT_EQ(0.0f, layer.get_alpha(-1));
	EXPECT_EQ(4, layer.get_nbr_pic());
}

// Keeps codes and data pointers in two parallel vectors, where the same index means the same
// event. The pointers are stored for comparison and are not dereferenced here.
class ClickListener : public pengui::DefaultEventListener
{
public:
	std::vector<long> _codes;
	std::vector<void*> _data;
	void send_custom_event(long code, void* data_ptr) override
	{
		_codes.push_back(code);
		_data.push_back(data_ptr);
	}
};

TEST(PicLayer, PressesOnAnEnabledLayerAreReported)
{
	ClickListener listener;
	LayerProbe layer;
	layer.set_listener(&listener);
	using pengui::MouseClick;
	MouseClick press(Rect(), Coord2D(), MouseClick::MouseState_RIGHT, MouseClick::AltKeys_NONE,
	                 MouseClick::MouseState_RELEASED);
	MouseClick release(Rect(), Coord2D(), MouseClick::MouseState_RELEASED, MouseClick::AltKeys_NONE,
	                   MouseClick::MouseState_RELEASED);
	// The handler returns 0 even though it reports the press. The event carries code 0 and the
	// address of the click message itself; the release adds no event.
	EXPECT_EQ(0, layer.mouse_click(press));
	layer.mouse_click(release);
	ASSERT_EQ(1u, listener._codes.size());
	EXPECT_EQ(0, listener._codes [0]);
	EXPECT_EQ(&press, listener._data [0]);
	layer.disable();
	layer.mouse_click(press);
	EXPECT_EQ(1u, listener._codes.size());
}

}  // namespace
