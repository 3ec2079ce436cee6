#include "FrameStage.h"

#include "lib/brn/zwin/RecordingContext.h"

#include "brn/pinst/BundleImage.h"
#include "brn/pinst/BundleScroll.h"
#include "brn/pinst/BundleScrollBar.h"
#include "brn/pinst/FrameScrollBar.h"
#include "brn/pinst/PrimScrollBar.h"
#include "brn/zani/GraphicContext.h"
#include "brn/zgeo/Rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using brn::pinst::BundleImage;
using brn::pinst::BundleScroll;
using brn::pinst::BundleScrollBar;
using brn::pinst::PrimScrollBar;
using brn::zgeo::Point;
using brn::zgeo::Rect;
using brn::zgeo::Size;
using plx_test::ZaniVideo;

namespace
{

// A picture 1000 high in a view 300 high at (0, 0), its bar 20 wide at
// (100, 0), both frames in the window's root as the scroll image puts them.
class ScrollViewTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		pinst_test::write_png(_stage._res, "tall.png", 8, 1000);
		pinst_test::write_png(_stage._res, "short.png", 8, 100);
		pinst_test::write_png(_stage._res, "thumb.png", 12, 12);
		_scroll = std::make_unique<BundleScroll>();
		_bar = std::make_unique<BundleScrollBar>(*_scroll, _stage._engine);
		_image = std::make_unique<BundleImage>(_stage._engine);
		_scroll->set_content(*_image);
		_scroll->set_scroll_bar(*_bar);
		_stage.root().insert_top(_scroll->use_frame());
		_stage.root().insert_top(_bar->use_frame());
	}

	void TearDown() override
	{
		_image.reset();
		_bar.reset();
		_scroll.reset();
		_stage.pump();
	}

	void dress_and_lay_out(char const* picture, float view_h = 300)
	{
		_image->dress(std::string("rsrc://") + picture);
		_bar->dress("rsrc://thumb", 4, 4, 4, 4);
		// The bar first: the view's layout tells it the lengths.
		_bar->layout(Rect(Point(100, 0), Size(20, view_h)));
		_scroll->layout(Rect(Point(0, 0), Size(100, view_h)));
	}

	float content_y() const { return _image->get_origin()._y; }
	float bar_pos() const { return _bar->use_frame().get_visible_position(); }

	pinst_test::FrameStage _stage;
	std::unique_ptr<BundleScroll> _scroll;
	std::unique_ptr<BundleScrollBar> _bar;
	std::unique_ptr<BundleImage> _image;
};

}  // namespace

TEST_F(ScrollViewTest, TheWheelMovesTheContentBy28PerUnitWithinTheViewAndTellsTheBar)
{
	dress_and_lay_out("tall");
	EXPECT_EQ(Size(8, 1000), _image->get_bounds());
	EXPECT_FLOAT_EQ(0, bar_pos());
	EXPECT_FLOAT_EQ(300, _bar->use_frame().get_visible_length());
	EXPECT_FLOAT_EQ(1000, _bar->use_frame().get_content_length());

	struct Case
	{
		Point delta;
		float y;
	};
	const Case cases [] = {
		{ Point(0, -1), -28 },
		{ Point(0, -2), -84 },
		{ Point(0, 1), -56 },
		{ Point(0, -100), -700 },  // the picture's bottom at the view's bottom
		{ Point(0, -1), -700 },
		{ Point(5, 0), -700 },     // horizontal: nothing moves
		{ Point(0, 100), 0 },      // back at the top
		{ Point(0, 1), 0 },
	};
	_stage.move(50, 150);
	for (Case const& c : cases)
	{
		_stage.wheel(c.delta._x, c.delta._y);
		EXPECT_FLOAT_EQ(c.y, content_y()) << c.delta._x << "," << c.delta._y;
		EXPECT_FLOAT_EQ(0, _image->get_origin()._x);
		EXPECT_FLOAT_EQ(-c.y, bar_pos());
	}

	// Over the bar the wheel reaches no scroll view.
	_stage.move(110, 150);
	_stage.wheel(0, -3);
	EXPECT_FLOAT_EQ(0, content_y());

	// The video thread receives the last position.
	_stage.move(50, 150);
	_stage.wheel(0, -3);
	_stage.frame();
	ZaniVideo::run_on_video([this] {
		EXPECT_FLOAT_EQ(-84, _image->use_prim().origin.get_cur_value()._y);
	}, _stage._t += 0.25);
}

TEST_F(ScrollViewTest, APictureShorterThanTheViewGoesToTheTopOrItsBottomToTheViewsBottom)
{
	dress_and_lay_out("short");
	EXPECT_FLOAT_EQ(0, _bar->use_frame().get_thumb_length()) << "no thumb";
	// L = 300 - 100: a y below it gives L, any other y gives 0.
	_scroll->req_set_content(Point(0, -50));
	EXPECT_FLOAT_EQ(200, content_y());
	_scroll->req_set_content(Point(0, -250));
	EXPECT_FLOAT_EQ(0, content_y());
	_scroll->req_move_content(Size(0, -1));
	EXPECT_FLOAT_EQ(200, content_y());
	_scroll->req_move_content(Size(0, 1));
	EXPECT_FLOAT_EQ(0, content_y()) << "228 lies above L";
	EXPECT_FLOAT_EQ(0, bar_pos());
}

TEST_F(ScrollViewTest, DraggingTheThumbScrollsWithinRangeAndEndsWhereTheLastMoveWas)
{
	dress_and_lay_out("tall");
	brn::pinst::FrameScrollBar const& bar = _bar->use_frame();
	// T = 300 * 300 / 1000 = 90, at 1.
	ASSERT_FLOAT_EQ(90, bar.get_thumb_length());
	ASSERT_FLOAT_EQ(1, bar.get_thumb_position());

	// On the track below the thumb: not taken, nothing scrolls.
	_stage.press(110, 200);
	EXPECT_FALSE(bar.get_tracker().is_tracking());
	_stage.move(110, 250);
	_stage.release();
	EXPECT_FLOAT_EQ(0, content_y());

	// (C - V) / (L - T) = 700 / 210: 30 units down the bar are 100 of content.
	_stage.press(110, 40);
	EXPECT_TRUE(bar.get_tracker().is_tracking());
	_stage.move(110, 70);
	EXPECT_FLOAT_EQ(-100, content_y());
	EXPECT_FLOAT_EQ(100, bar_pos());
	_stage.move(110, 1000);
	EXPECT_FLOAT_EQ(-700, content_y()) << "beyond the bar's end: clamped";
	EXPECT_FLOAT_EQ(700, bar_pos());
	EXPECT_FLOAT_EQ(300 - 90 - 2, bar.get_thumb_position());
	_stage.move(110, -500);
	EXPECT_FLOAT_EQ(0, content_y());
	_stage.move(110, 100);
	_stage.release();
	EXPECT_FALSE(bar.get_tracker().is_tracking());
	EXPECT_NEAR(-200, content_y(), 1e-3);

	// Lost input ends the drag and leaves the content where it is.
	_stage.press(110, bar.get_thumb_position() + 5);
	_stage.move(110, bar.get_thumb_position() + 35);
	const float y = content_y();
	EXPECT_NEAR(-300, y, 1e-3);
	_stage.view().user_input_lost();
	EXPECT_FALSE(bar.get_tracker().is_tracking());
	EXPECT_FLOAT_EQ(y, content_y());
}

TEST_F(ScrollViewTest, ABarOrViewOfNoWidthOrAMissingPictureGivesNoThumb)
{
	// The view takes the whole width: no input reaches its frame.
	_image->dress("rsrc://tall");
	_scroll->layout(Rect(Point(0, 0), Size(0, 300)));
	_bar->layout(Rect(Point(0, 0), Size(120, 300)));
	_stage.move(50, 150);
	_stage.wheel(0, -1);
	EXPECT_FLOAT_EQ(0, content_y());

	// A picture that is not there changes nothing; one that does not decode
	// leaves an empty content.
	BundleImage missing(_stage._engine);
	missing.dress("rsrc://nothing");
	EXPECT_EQ(Size(0, 0), missing.get_bounds());
	_stage._res.add("broken.png", "not a picture");
	_image->dress("rsrc://broken");
	EXPECT_EQ(Size(0, 0), _image->get_bounds());
	_scroll->notify_listener();
	EXPECT_FLOAT_EQ(0, _bar->use_frame().get_thumb_length());
}

// C, P, V and the track L: the thumb the frame lets grab and the one drawn.
TEST(ScrollBarThumbTest, GrabbableAndDrawnThumbsFollowTheirOwnFormulas)
{
	struct Case
	{
		float c, p, v, l;
		float drawn_pos, drawn_len;  // len 0: none
	};
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const Case cases [] = {
		{ 1000, 0, 250, 250, 1, 62.5f },
		{ 1000, 750, 250, 250, 187.5f, 62.5f },  // ends at the track's end
		{ 1000, 375, 250, 250, 94.25f, 62.5f },
		{ 10000, 0, 200, 200, 1, 16 },           // 4 would be too short
		{ 300, 0, 300, 300, nan, 0 },            // no longer than the view
		{ 200, 0, 300, 300, nan, 0 },
		{ 1000, 0, 0, 300, nan, 0 },
		{ 0, 0, 0, 300, nan, 0 },
		{ 1000, 0, 250, 18, nan, 0 },            // track too short
		{ 1000, 0, 250, 19, 1, 16 },             // drawn, though it cannot be grabbed
		{ 1000, 2000, 250, 250, 187.5f, 62.5f }, // past the end
		{ 1000, -50, 250, 250, 1, 62.5f },
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "C " << c.c << " P " << c.p << " V " << c.v << " L " << c.l);
		float pos = 0;
		float len = 0;
		const bool drawn_flag = PrimScrollBar::compute_thumb(pos, len, c.c, c.p, c.v, c.l);
		EXPECT_EQ(c.drawn_len > 0, drawn_flag);
		if (drawn_flag)
		{
			EXPECT_FLOAT_EQ(c.drawn_pos, pos);
			EXPECT_FLOAT_EQ(c.drawn_len, len);
		}
	}
}

TEST_F(ScrollViewTest, TheFrameGrabsTheThumbOfTheTable)
{
	struct Case
	{
		float c, p, v, l;
		float grab_pos, grab_len;
	};
	const Case cases [] = {
		{ 1000, 0, 250, 250, 1, 62.5f },
		{ 1000, 750, 250, 250, 185.5f, 62.5f },
		{ 10000, 0, 200, 200, 1, 16 },
		{ 300, 0, 300, 300, 0, 0 },
		{ 1000, 0, 0, 300, 0, 0 },
		{ 1000, 375, 250, 250, 93.75f, 62.5f },
		{ 1000, 0, 250, 19, 0, 0 },              // drawn, but too short to grab
		{ 1000, 0, 250, 20.5f, 1, 16 },
		{ 1000, 2000, 250, 250, 185.5f, 62.5f },
		{ 1000, -50, 250, 250, 1, 62.5f },
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "C " << c.c << " P " << c.p << " V " << c.v << " L " << c.l);
		_bar->layout(Rect(Point(100, 0), Size(20, c.l)));
		_bar->set_visible_position(c.p);
		_bar->set_visible_length(c.v);
		_bar->set_content_length(c.c);
		EXPECT_FLOAT_EQ(c.grab_pos, _bar->use_frame().get_thumb_position());
		EXPECT_FLOAT_EQ(c.grab_len, _bar->use_frame().get_thumb_length());
	}
}

// What the bar draws: its thumb picture over (0, y, W, T), at the bar's origin.
TEST_F(ScrollViewTest, TheBarDrawsItsThumbWhereTheLengthsPutIt)
{
	dress_and_lay_out("tall", 250);
	_bar->set_visible_length(250);
	_bar->set_content_length(1000);
	_bar->set_visible_position(750);
	_stage.frame();
	ZaniVideo::run_on_video([this] {
		plx_test::RecordingContext target(Size(400, 300));
		brn::zani::GraphicContext ctx(target);
		_bar->use_prim().display(ctx);
		const auto draws = target.draws();
		ASSERT_FALSE(draws.empty());
		Rect r = draws.front().dst;
		for (auto const& d : draws)
		{
			r |= d.dst;
			EXPECT_FLOAT_EQ(1.f, d.color._a) << "opaque white: the picture as it is";
			EXPECT_FLOAT_EQ(1.f, d.color._g);
		}
		EXPECT_FLOAT_EQ(0, r._origin._x);
		EXPECT_FLOAT_EQ(20, r._size._width);
		EXPECT_NEAR(187.5f, r._origin._y, 0.5f);
		EXPECT_NEAR(250, r._origin._y + r._size._height, 0.5f);
	}, _stage._t += 0.25);

	// Without a thumb picture nothing is drawn, though a thumb is grabbable.
	BundleScroll other_view;
	BundleScrollBar bare(other_view, _stage._engine);
	bare.dress("rsrc://nothing", 0, 0, 0, 0);
	bare.layout(Rect(Point(0, 0), Size(20, 250)));
	bare.set_visible_length(250);
	bare.set_content_length(1000);
	_stage.frame();
	EXPECT_FLOAT_EQ(62.5f, bare.use_frame().get_thumb_length());
	ZaniVideo::run_on_video([&bare] {
		plx_test::RecordingContext target(Size(400, 300));
		brn::zani::GraphicContext ctx(target);
		bare.use_prim().display(ctx);
		EXPECT_TRUE(target.draws().empty());
	}, _stage._t += 0.25);
}
