/*
 * Drives the OpenGL side of a view on a headless display and checks which rectangles become
 * invalid, when a frame is drawn and when it is presented. A new size from vt_update makes the
 * whole view invalid, invalidate adds smaller areas, and vt_draw empties the list. The display is
 * one instance shared by the tests, so the fixture resets it before making a window; counts and
 * pixels are then read from it.
 */
#include "brn/zgeo/Rect.h"
#include "brn/zwin/Color.h"
#include "brn/zwin/GraphicContextInterface.h"
#include "brn/zwin/Primitive.h"
#include "brn/zwin/View.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/ViewImpl.h"
#include "brn/zwin/opengl/ViewImplOpenGL.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using brn::zgeo::Point;
using brn::zgeo::Rect;
using brn::zgeo::Size;
using brn::zwin::HeadlessDisplay;
using brn::zwin::View;
using brn::zwin::ViewImplOpenGL;
using brn::zwin::Window;
using Rects = std::vector<Rect>;

namespace
{

// Fills the whole view with one colour and counts its calls.
class FlatPrimitive
:	public brn::zwin::Primitive
{
public:
	void draw(brn::zwin::GraphicContextInterface& context) override
	{
		++ _nbr_draws;
		context.set_fill_color(brn::zwin::Color(1.0f, 0.0f, 0.0f));
		// Larger than the views used here, so the view and its invalid part limit what is painted,
		// not the primitive.
		context.fill(Rect(0, 0, 1000, 1000));
	}

	void request_invalidate_all() override {}

	int _nbr_draws = 0;
};

// The OpenGL side of a 200 x 200 view, driven by hand: this thread plays
// the video thread, which is not running.
class ViewDrawTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		HeadlessDisplay::use_instance().reset();
		_window.reset(Window::create_no_decoration_window("draw"));
		_window->set_origin(Point(10, 20));
		_window->set_bounds(Size(200, 200));
		_view = std::make_unique<View>(*_window);
	}

	void TearDown() override
	{
		// The context goes while the view still exists, since gl() reaches through _view. This
		// also runs where vt_init was not called or the context is already gone.
		gl().vt_restore();
		_view.reset();
		_window.reset();
	}

	ViewImplOpenGL& gl() { return _view->use_impl().use_opengl(); }

	// Empties the list without a context (nothing drawn).
	void drop_invalid()
	{
		gl().vt_draw(false);
	}

	std::unique_ptr<Window> _window;
	std::unique_ptr<View> _view;
};

TEST_F(ViewDrawTest, InvalidRectanglesMergeIntoTheFirstOneTheyMeet)
{
	_view->vt_update(Size(200, 200));
	EXPECT_EQ((Rects { Rect(0, 0, 200, 200) }), gl().get_invalid_rects()) << "a new size makes all invalid";
	drop_invalid();

	struct Step
	{
		Rect r;
		Rects expected;
	};
	// The list carries over from step to step, so their order matters. 0,0 10x10 and 5,5 10x10
	// join into 0,0 15x15; 300,300 lies outside the view and a width of 0 is empty, so neither
	// adds anything; 190,190 20x20 is cut at 200 to 10x10.
	for (Step const& step : {
		Step { Rect(0, 0, 10, 10), { Rect(0, 0, 10, 10) } },
		Step { Rect(5, 5, 10, 10), { Rect(0, 0, 15, 15) } },
		Step { Rect(100, 100, 5, 5), { Rect(0, 0, 15, 15), Rect(100, 100, 5, 5) } },
		Step { Rect(300, 300, 5, 5), { Rect(0, 0, 15, 15), Rect(100, 100, 5, 5) } },
		Step { Rect(195, 195, 0, 5), { Rect(0, 0, 15, 15), Rect(100, 100, 5, 5) } },
		Step { Rect(190, 190, 20, 20), { Rect(0, 0, 15, 15), Rect(100, 100, 5, 5), Rect(190, 190, 10, 10) } } })
	{
		gl().invalidate(step.r);
		EXPECT_EQ(step.expected, gl().get_invalid_rects());
	}

	// Through the view: widened to whole pixels, and nothing from outside.
	drop_invalid();
	// The area spans 1.5 to 4.5 and 2.25 to 5.25; rounded outwards that is 1 to 5 and 2 to 6,
	// hence 1,2 4x4.
	_view->invalidate(Rect(1.5f, 2.25f, 3, 3));
	_view->invalidate(Rect(-50, -50, 10, 10));
	EXPECT_EQ((Rects { Rect(1, 2, 4, 4) }), gl().get_invalid_rects());
}

TEST_F(ViewDrawTest, AnUnchangedSizeKeepsTheListAndANewOneInvalidatesAll)
{
	_view->vt_update(Size(200, 200));
	drop_invalid();
	gl().invalidate(Rect(1, 1, 2, 2));
	_view->vt_update(Size(200, 200));
	EXPECT_EQ((Rects { Rect(1, 1, 2, 2) }), gl().get_invalid_rects());
	_view->vt_update(Size(120, 80));
	EXPECT_EQ((Rects { Rect(0, 0, 120, 80) }), gl().get_invalid_rects());
}

TEST_F(ViewDrawTest, WithoutContextNothingIsDrawnOrPresented)
{
	FlatPrimitive primitive;
	_view->bind(primitive);
	_view->vt_update(Size(200, 200));
	// vt_init was not called, so there is no context, although the new size has just made the
	// whole view invalid.
	EXPECT_FALSE(gl().has_context());
	_view->vt_draw(true);
	EXPECT_EQ(0, primitive._nbr_draws);
	EXPECT_EQ(0, HeadlessDisplay::use_instance().get_nbr_presented());
	_view->unbind(primitive);
}

TEST_F(ViewDrawTest, EachInvalidRectangleDrawsTheViewOnceAndAnEmptyListPresentsNothing)
{
	FlatPrimitive primitive;
	_view->bind(primitive);
	_view->vt_init();
	ASSERT_TRUE(gl().has_context());
	_view->vt_update(Size(200, 200));
	_view->vt_draw(false);
	EXPECT_EQ(1, primitive._nbr_draws);
	EXPECT_EQ(1, HeadlessDisplay::use_instance().get_nbr_presented());
	// The window stands at 10,20, so the view's last pixel, 199,199, is display pixel 209,219.
	EXPECT_EQ(0xFF0000u, HeadlessDisplay::use_instance().get_pixel(10 + 199, 20 + 199));
	EXPECT_EQ(0u, HeadlessDisplay::use_instance().get_pixel(9, 19)) << "outside the window";

	_view->vt_draw(true);
	EXPECT_EQ(1, primitive._nbr_draws);
	EXPECT_EQ(1, HeadlessDisplay::use_instance().get_nbr_presented());

	// The two areas do not touch and stay separate: draws go from 1 to 3, but the frame is
	// presented once, from 1 to 2.
	_view->invalidate(Rect(0, 0, 5, 5));
	_view->invalidate(Rect(50, 50, 5, 5));
	_view->vt_draw(false);
	EXPECT_EQ(3, primitive._nbr_draws);
	EXPECT_EQ(2, HeadlessDisplay::use_instance().get_nbr_presented());
	_view->unbind(primitive);
	gl().vt_restore();
	EXPECT_FALSE(gl().has_context());
}

}  // namespace

namespace
{

TEST_F(ViewDrawTest, OnlyThePartOnTheDisplayIsPresented)
{
	FlatPrimitive primitive;
	_view->bind(primitive);
	// Only the view's top left corner fits: 1439,899 is view pixel 39,19, while 1399,879 lies just
	// outside the window.
	_window->set_origin(Point(1400, 880));
	_view->vt_init();
	ASSERT_TRUE(gl().has_context());
	_view->vt_update(Size(200, 200));
	_view->vt_draw(false);
	EXPECT_EQ(1, HeadlessDisplay::use_instance().get_nbr_presented());
	EXPECT_EQ(0xFF0000u, HeadlessDisplay::use_instance().get_pixel(1439, 899));
	EXPECT_EQ(0xFF0000u, HeadlessDisplay::use_instance().get_pixel(1400, 880));
	EXPECT_EQ(0u, HeadlessDisplay::use_instance().get_pixel(1399, 879));

	// Wholly off the display: drawn, nothing to show.
	_window->set_origin(Point(-500, -500));
	_view->invalidate(Rect(0, 0, 10, 10));
	_view->vt_draw(false);
	EXPECT_EQ(2, primitive._nbr_draws);
	EXPECT_EQ(1, HeadlessDisplay::use_instance().get_nbr_presented());
	_view->unbind(primitive);
}

}  // namespace
