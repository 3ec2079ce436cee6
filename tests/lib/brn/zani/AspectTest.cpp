/*
 * Exercises the properties a primitive can inherit: size, colour, opacity, blend mode, border
 * scaling and hinting. One primitive with all of them sits in a root container that records the
 * rectangles invalidated below it. Most tests assign a property, run a frame at a later time and
 * then look at the value, the box or the recorded rectangles. The guard tests wrap a recording
 * context instead and read its state inside and after the guard's scope.
 */
#include "ZaniTestKit.h"

#include "brn/zani/AutoPrimPtr.h"
#include "brn/zani/BlendModable.h"
#include "brn/zani/BorderScalable.h"
#include "brn/zani/Colorizable.h"
#include "brn/zani/Curve.h"
#include "brn/zani/GraphicContext.h"
#include "brn/zani/Hintable.h"
#include "brn/zani/Opacifiable.h"
#include "brn/zani/Sizable.h"

#include "lib/brn/zwin/RecordingContext.h"

#include <gtest/gtest.h>

#include <cmath>

using brn::zani::AutoPrimPtr;
using brn::zani::BlendMode;
using plx_test::TestContainer;
using plx_test::ZaniVideo;

namespace
{

class AllAspects
:	public plx_test::ProbePrim
,	public brn::zani::Sizable
,	public brn::zani::Colorizable
,	public brn::zani::Opacifiable
,	public brn::zani::BlendModable
,	public brn::zani::BorderScalable
,	public brn::zani::Hintable
{
public:
	int _nbr_size_changed = 0;

protected:
	void do_size_changed() override
	{
		++ _nbr_size_changed;
		// The base version still has to run; the override only adds the count.
		Sizable::do_size_changed();
	}
};

class AspectTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		_root.reset(new TestContainer);
		_prim.reset(new AllAspects);
		_root->push_back(*_prim);
		_prim->size = brn::zgeo::Size(8, 8);
		_t = ZaniVideo::fresh_time();
		ZaniVideo::frame(_t);
		// Drops what the first frame recorded, so a test sees only the repaints it causes itself.
		_root->_rect_arr.clear();
	}

	void TearDown() override
	{
		_prim.reset();
		_root.reset();
		// Runs one more frame after the primitives are released, so that work still pending is not
		// carried into the next test.
		ZaniVideo::frame(ZaniVideo::fresh_time());
	}

	// Asks for a repaint of the whole primitive; true when it reached the root.
	bool repaint_reaches_root(double time)
	{
		// Cleared first, or rectangles from earlier frames would count as this repaint.
		_root->_rect_arr.clear();
		ZaniVideo::run_on_video([this] { _prim->invalidate_all(); }, time);
		return ! _root->_rect_arr.empty();
	}

	AutoPrimPtr<TestContainer> _root;
	AutoPrimPtr<AllAspects> _prim;
	double _t = 0;
};

}  // namespace

TEST_F(AspectTest, FirstValuesOfANewPrimitive)
{
	EXPECT_EQ(1.f, _prim->opacity.get_cur_value());
	EXPECT_EQ(brn::zani::BlendMode_NORMAL, _prim->blend_mode.get_cur_value());
	EXPECT_TRUE(_prim->scale_border_flag.get_cur_value());
	EXPECT_FALSE(_prim->hinted_flag.get_cur_value());
	const brn::zwin::Color c = _prim->color.get_cur_value();
	EXPECT_EQ(0.f, c._a);
	EXPECT_EQ(0.f, c._r);
	EXPECT_TRUE(_prim->is_visible());
}

TEST_F(AspectTest, OpacityAtOrBelowOneLevelOf255CountsAsInvisible)
{
	// This is 1/255. The limit itself counts as invisible; nextafter gives the smallest float
	// above it, which is already visible.
	const float thr = 0.003921569f;
	struct Case { float opacity; bool visible; };
	const Case cases [] = {
		{ 0.f, false },
		{ thr, false },
		{ std::nextafter(thr, 1.f), true },
		{ 1.f, true },
	};
	double t = _t;
	for (Case const& c : cases)
	{
		_prim->opacity = c.opacity;
		ZaniVideo::frame(t += 1);
		// A second frame so that the previous value agrees.
		ZaniVideo::frame(t += 1);
		EXPECT_EQ(c.visible, _prim->is_visible()) << c.opacity;
		EXPECT_EQ(c.visible, _prim->was_visible()) << c.opacity;
		EXPECT_EQ(c.visible, repaint_reaches_root(t += 1)) << c.opacity;
	}
}

TEST_F(AspectTest, AFadeOutRepaintsTheFrameThatReachesZeroAndNotTheNext)
{
	_prim->opacity.push(0.f, 1.0, brn::zani::ease_in_ease_out);
	ZaniVideo::frame(_t + 0.5);
	// Cleared halfway through the fade, so whatever is recorded next belongs to the frame that
	// reaches zero. That frame must repaint although the primitive is now invisible, or its last
	// faint image would stay on screen.
	_root->_rect_arr.clear();
	ZaniVideo::frame(_t + 1.0);
	EXPECT_EQ(0.f, _prim->opacity.get_cur_value());
	EXPECT_FALSE(_prim->is_visible());
	EXPECT_FALSE(_root->_rect_arr.empty());
	EXPECT_FALSE(repaint_reaches_root(_t + 1.25));
}

TEST_F(AspectTest, ANegativeWidthPutsTheBoxLeftOfTheOrigin)
{
	const int nbr = _prim->_nbr_size_changed;
	// A width of -10 becomes a box from -10 to 0: the origin moves left and the box width stays
	// positive. Both floats differ from the 8 x 8 of SetUp, which makes two size changes.
	_prim->size = brn::zgeo::Size(-10, 5);
	ZaniVideo::frame(_t + 1);
	const brn::zgeo::Rect box = _prim->get_bounding_box();
	EXPECT_EQ(-10.f, box._origin._x);
	EXPECT_EQ(10.f, box._size._width);
	EXPECT_EQ(5.f, box._size._height);
	// Once per changed float.
	EXPECT_EQ(nbr + 2, _prim->_nbr_size_changed);
}

TEST_F(AspectTest, ColourAndFlagChangesRepaint)
{
	_prim->color = brn::zwin::Color(1.f, 1.f, 0.f, 0.f);
	ZaniVideo::frame(_t + 1);
	// Two channels change.
	EXPECT_EQ(2u, _root->_rect_arr.size());
	_root->_rect_arr.clear();
	_prim->hinted_flag = true;
	_prim->scale_border_flag = false;
	_prim->blend_mode = brn::zani::BlendMode_SCREEN;
	ZaniVideo::frame(_t + 2);
	// Each of the three values differs from the first value of its property, so each assignment
	// adds one rectangle.
	EXPECT_EQ(3u, _root->_rect_arr.size());
}

TEST_F(AspectTest, BlendGuardAppliesKnownModesAndLeavesOthersAlone)
{
	struct Case { int mode; int inside; int after; };
	const int screen = brn::zwin::GraphicState::BlendMode_SCREEN;
	// Modes 0 to 2 are applied inside the guard and end at 0, not at the mode that was set before.
	// Modes 3 and 7 are unknown to the guard and leave the context untouched in both places.
	const Case cases [] = {
		{ 0, 0, 0 },
		{ 1, 1, 0 },
		{ 2, 2, 0 },
		{ 3, screen, screen },
		{ 7, screen, screen },
	};
	double t = _t;
	for (Case const& c : cases)
	{
		_prim->blend_mode = BlendMode(c.mode);
		ZaniVideo::frame(t += 1);
		plx_test::RecordingContext target;
		// Starting from screen mode makes a guard that does nothing recognisable in the rows for 3
		// and 7.
		target.set_blend_mode_screen();
		brn::zani::GraphicContext ctx(target);
		{
			brn::zani::BlendModable::Auto guard(*_prim, ctx);
			EXPECT_EQ(c.inside, target.get_state()._blend_mode) << c.mode;
		}
		EXPECT_EQ(c.after, target.get_state()._blend_mode) << c.mode;
	}
}

TEST_F(AspectTest, OpacityGuardReplacesTheAlphaAndLeavesOne)
{
	_prim->opacity = 0.5f;
	ZaniVideo::frame(_t + 1);
	plx_test::RecordingContext target;
	// The earlier 0.25 is neither multiplied in, which would give 0.125, nor put back afterwards.
	// Code that draws after the guard finds an alpha of 1 and must set its own if it needs
	// another.
	target.set_alpha(0.25f);
	brn::zani::GraphicContext ctx(target);
	{
		brn::zani::Opacifiable::Auto guard(*_prim, ctx);
		EXPECT_EQ(0.5f, target.get_state()._alpha);
	}
	EXPECT_EQ(1.f, target.get_state()._alpha);
}
