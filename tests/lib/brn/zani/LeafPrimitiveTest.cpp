/*
 * Checks what leaf primitives draw and which areas they ask to repaint. The fixture puts a layer
 * into a root container and the tests add a leaf to that layer, so a change on the leaf travels up
 * and ends as a rectangle in the root's _rect_arr. Changes take effect with frame();
 * display_layer() then draws the layer into a recording target and returns the calls. The sprung
 * image helper is tested on its own, without the tree.
 */
#include "ZaniTestKit.h"

#include "brn/zani/AutoPrimPtr.h"
#include "brn/zani/Bitmap.h"
#include "brn/zani/Curve.h"
#include "brn/zani/GraphicContext.h"
#include "brn/zani/HelperSprungImage.h"
#include "brn/zani/Layer.h"
#include "brn/zani/RectFilled.h"
#include "brn/zani/SprungBitmap.h"
#include "brn/zani/TextField.h"
#include "brn/zwin/Scripture.h"
#include "brn/zwin/freetype/FontManager.h"
#include "brn/zwin/opengl/SprungImage.h"

#include "lib/brn/zwin/RecordingContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using brn::zani::AutoPrimPtr;
using brn::zani::GraphicContext;
using brn::zani::HelperSprungImage;
using brn::zani::Layer;
using brn::zgeo::Margin;
using brn::zgeo::Point;
using brn::zgeo::Rect;
using brn::zgeo::Size;
using brn::zwin::Color;
using plx_test::RecordingContext;
using plx_test::TestContainer;
using plx_test::ZaniVideo;

namespace
{

// A root that collects invalidations, and a layer in it for the leaves.
class LeafPrimitiveTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		_root.reset(new TestContainer);
		_layer.reset(new Layer);
		_root->push_back(*_layer);
		_t = ZaniVideo::fresh_time();
		ZaniVideo::frame(_t);
	}

	void TearDown() override
	{
		// The layer is released before its root, and the closing frame comes after both so that it
		// can process their removal.
		_layer.reset();
		_root.reset();
		ZaniVideo::frame(ZaniVideo::fresh_time());
	}

	// Moves _t itself on, so successive frames and displays keep going forward in time.
	void frame() { ZaniVideo::frame(_t += 0.25); }

	// What the layer draws on a 100 x 100 target.
	std::vector<RecordingContext::Call> display_layer()
	{
		// The calls are copied out because the target lives only inside the lambda.
		std::vector<RecordingContext::Call> draws;
		ZaniVideo::run_on_video([&] {
			RecordingContext target;
			GraphicContext ctx(target);
			_layer->display(ctx);
			draws = target.draws();
		}, _t += 0.25);
		return draws;
	}

	AutoPrimPtr<TestContainer> _root;
	AutoPrimPtr<Layer> _layer;
	double _t = 0;
};

Rect united(std::vector<RecordingContext::Call> const& calls)
{
	// Starts from the first call, so no default rectangle enters the union. at() throws if there
	// are no calls.
	Rect r = calls.at(0).dst;
	for (auto const& c : calls)
	{
		r |= c.dst;
	}
	return r;
}

}  // namespace

TEST_F(LeafPrimitiveTest, ABitmapTakesItsBoxFromItsPixelsAndIsCulledBefore)
{
	AutoPrimPtr<brn::zani::Bitmap> bmp(new brn::zani::Bitmap);
	bmp->origin = Point(5, 5);
	_layer->push_back(*bmp);
	frame();
	EXPECT_EQ(Rect(), bmp->get_bounding_box());
	EXPECT_TRUE(display_layer().empty()) << "no pixels yet: culled";

	std::vector<brn::zwin::PixArgbLE> pix(6 * 3);
	bmp->bitmap.set(6, 3, pix.data());
	ASSERT_TRUE(bmp->bitmap.signal());
	// Drops earlier invalidations, so what follows comes from the new pixels.
	_root->_rect_arr.clear();
	frame();
	EXPECT_EQ(Rect(0, 0, 6, 3), bmp->get_bounding_box());
	ASSERT_FALSE(_root->_rect_arr.empty());
	// The box is in the bitmap's own coordinates, while the root receives it moved by the origin
	// (5, 5).
	EXPECT_EQ(Rect(5, 5, 6, 3), _root->_rect_arr.back());
	bmp.reset();
}

TEST_F(LeafPrimitiveTest, AFilledRectangleFillsItsSizeUnlessItIsAlmostTransparent)
{
	AutoPrimPtr<brn::zani::RectFilled> rect(new brn::zani::RectFilled);
	rect->origin = Point(10, 20);
	rect->size = Size(30, 5);
	rect->color = Color(1.f, 0.f, 0.5f, 0.f);
	_layer->push_back(*rect);
	frame();
	struct Case
	{
		float opacity;
		size_t nbr_fills;
	};
	// The two middle cases enclose the cutoff: an opacity of 0.004 still fills, 0.0039 does not.
	for (Case const& c : { Case { 1.f, 1 }, Case { 0.004f, 1 }, Case { 0.0039f, 0 }, Case { 0.f, 0 } })
	{
		rect->opacity = c.opacity;
		frame();
		const auto draws = display_layer();
		ASSERT_EQ(c.nbr_fills, draws.size()) << c.opacity;
		if (c.nbr_fills > 0)
		{
			EXPECT_EQ(Rect(10, 20, 30, 5), draws [0].dst);
		}
	}
	rect.reset();
}

TEST_F(LeafPrimitiveTest, ASprungBitmapOfNoSizeDrawsNothingAndItsRectOnlyRepaints)
{
	AutoPrimPtr<brn::zani::SprungBitmap> sprung(new brn::zani::SprungBitmap);
	std::vector<brn::zwin::PixArgbLE> pix(12 * 12);
	sprung->bitmap.set(12, 12, pix.data());
	ASSERT_TRUE(sprung->bitmap.signal());
	_layer->push_back(*sprung);
	frame();
	// Its box is empty as well: culled, and safe when called directly.
	EXPECT_TRUE(display_layer().empty());
	ZaniVideo::run_on_video([&] {
		RecordingContext target;
		GraphicContext ctx(target);
		sprung->display(ctx);
		EXPECT_TRUE(target.draws().empty());
	}, _t += 0.25);

	sprung->size = Size(40, 20);
	frame();
	const Rect box = sprung->get_bounding_box();
	// Cleared after the resize, so the rectangles checked below stem from the sprung_rect change
	// alone. They must span the full 40 x 20, with the box left as it was.
	_root->_rect_arr.clear();
	sprung->sprung_rect = Rect(4, 4, 4, 4);
	frame();
	EXPECT_EQ(box, sprung->get_bounding_box());
	ASSERT_FALSE(_root->_rect_arr.empty());
	for (Rect const& r : _root->_rect_arr)
	{
		EXPECT_EQ(Rect(0, 0, 40, 20), r);
	}
	sprung.reset();
}

TEST(HelperSprungImageTest, WideningGrowsTheDrawnAreaByTheBorderInDevicePixels)
{
	brn::zwin::SprungImage image;
	const uint32_t cols [3] = { 3, 2, 3 };
	const uint32_t rows [3] = { 2, 2, 2 };
	image.set_sizes(cols, rows);
	for (int row = 0; row < 3; ++row)
	{
		for (int col = 0; col < 3; ++col)
		{
			image.set_part(col, row, plx_test::make_fake_image(cols [col], rows [row], 0, 0));
		}
	}
	struct Case
	{
		bool widen;
		Margin border;
		bool scaled;
		bool hint;
		bool hint_corners;
		Rect covered;
	};
	// Widening by 2 on each side turns (10, 10, 40, 20) into (8, 8, 44, 24); with 1 on the left
	// and 3 on the right, x becomes 9 and the width 40 + 1 + 3 = 44. Without the widen flag the
	// border changes nothing. In the hinted cases 10 + 0.5 = 10.5 rounds to 11 and the size is
	// kept.
	const Case cases [] = {
		{ true, Margin::_zero, false, false, false, Rect(10, 10, 40, 20) },
		{ true, Margin(2, 2, 2, 2), false, false, false, Rect(8, 8, 44, 24) },
		{ false, Margin(2, 2, 2, 2), false, false, false, Rect(10, 10, 40, 20) },
		{ true, Margin(1, 0, 3, 0), true, false, false, Rect(9, 10, 44, 20) },
		{ true, Margin::_zero, false, true, true, Rect(11, 10, 40, 20) },
		{ true, Margin::_zero, false, true, false, Rect(11, 10, 40, 20) },
		{ true, Margin::_zero, true, true, false, Rect(11, 10, 40, 20) },
	};
	for (Case const& c : cases)
	{
		RecordingContext target;
		GraphicContext ctx(target);
		// Half a pixel off: only hinting lands on whole pixels.
		if (c.hint)
		{
			ctx.translate(0.5f, 0);
		}
		HelperSprungImage helper(image);
		helper._rect = Rect(10, 10, 40, 20);
		helper._border = c.border;
		helper._color = Color(0.5f, 1.f, 1.f, 1.f);
		helper._widen_flag = c.widen;
		helper._scaled_flag = c.scaled;
		helper._hint_flag = c.hint;
		helper._hint_corners_flag = c.hint_corners;
		helper.display(ctx);
		const auto draws = target.draws();
		ASSERT_EQ(9u, draws.size());
		EXPECT_EQ(c.covered, united(draws)) << c.border._left << (c.scaled ? " scaled" : "") << (c.hint ? " hint" : "");
		// Index 4 is the centre of the nine slices; it has to carry the alpha set on the helper.
		EXPECT_EQ(0.5f, draws [4].color._a);
	}

	RecordingContext target;
	GraphicContext ctx(target);
	HelperSprungImage empty(image);
	// An area without width must give no call, not nine empty ones.
	empty._rect = Rect(10, 10, 0, 20);
	empty.display(ctx);
	EXPECT_TRUE(target.draws().empty());
}

namespace
{

brn::zwin::Scripture make_text(std::string const& utf8)
{
	brn::zwin::Font* const font = brn::zwin::FontManager::use_instance().get_font("ArialUnicodeMS", 12);
	brn::zwin::Scripture text;
	// The font may be unavailable; the text is then built without setting one, so tests should not
	// rely on exact text sizes.
	if (font != nullptr)
	{
		text.push_state_font(*font);
	}
	text.set_state_color(Color(1.f, 0.f, 0.f, 0.f));
	text.insert(0, utf8);
	text.end_edit();
	return text;
}

}  // namespace

TEST_F(LeafPrimitiveTest, ATextFieldBoxIsItsSizeGrownToTheText)
{
	AutoPrimPtr<brn::zani::TextField> field(new brn::zani::TextField);
	field->size = Size(200, 30);
	field->scripture = make_text("short");
	_layer->push_back(*field);
	frame();
	// The text fits into 200 x 30, so the size alone decides the box.
	EXPECT_EQ(Rect(0, 0, 200, 30), field->get_bounding_box()) << "room to spare";

	// Now the text exceeds the size in both directions. Only lower bounds are checked below, since
	// the real extent depends on the font.
	field->size = Size(20, 10);
	field->scripture = make_text("Averyveryverylongwordthatcannotbreak");
	frame();
	const Rect box = field->get_bounding_box();
	EXPECT_EQ(0.f, box._origin._x);
	// The word is cut to the width, and its first line is taller than 10.
	EXPECT_GT(box._size._width, 20.f) << "the text spills out";
	EXPECT_GT(box._size._height, 10.f);
	field.reset();
}

TEST_F(LeafPrimitiveTest, AnAnimatedTextSwitchesAtTheEndOfItsKeyframe)
{
	AutoPrimPtr<brn::zani::TextField> field(new brn::zani::TextField);
	field->scripture = make_text("old");
	_layer->push_back(*field);
	frame();
	// The frames below use absolute times: the keyframe starts here, and step keeps the old text
	// up to 0.99 and switches at exactly 1.0.
	const double start = _t;
	field->scripture.push(make_text("new text"), 1.0, brn::zani::step);
	ZaniVideo::frame(start + 0.5);
	EXPECT_EQ("old", field->scripture.get_cur_value().get_utf8_str());
	ZaniVideo::frame(start + 0.99);
	EXPECT_EQ("old", field->scripture.get_cur_value().get_utf8_str());
	ZaniVideo::frame(start + 1.0);
	EXPECT_EQ("new text", field->scripture.get_cur_value().get_utf8_str());
	// The frames above bypassed frame(), so _t is brought up to date; otherwise the next frame()
	// would go back to start + 0.25.
	_t = start + 1;

	// A caret or colour change repaints the box without a new layout.
	const Rect box = field->get_bounding_box();
	// Cleared so that a rectangle found after the frame proves that the caret changes caused a
	// repaint, while the box stays equal.
	_root->_rect_arr.clear();
	field->caret_pos = 2;
	field->caret_color = Color(1.f, 0.f, 0.f, 0.f);
	frame();
	EXPECT_FALSE(_root->_rect_arr.empty());
	EXPECT_EQ(box, field->get_bounding_box());
	field.reset();
}
