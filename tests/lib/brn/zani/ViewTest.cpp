/*
 * Drives a window's view from the test's own thread and checks what arrives on the headless
 * display: invalid rectangles, pixels, transactions in flight and deletions. Changes to primitives
 * are collected in a pending transaction, which ZaniVideo::frame sends and a refresh then applies.
 * The tests therefore alternate changes and frames, and read results after a frame. The fixture's
 * time _t is carried forward by the tests and by InvalidProbe alike, so refresh times keep rising.
 */
#include "TreeWindow.h"
#include "ZaniTestKit.h"

#include "brn/zani/AutoPrimPtr.h"
#include "brn/zani/Curve.h"
#include "brn/zani/Layer.h"
#include "brn/zani/RectFilled.h"
#include "brn/zani/TransactionMaster.h"
#include "brn/zani/View.h"
#include "brn/zwin/Clock.h"
#include "brn/zwin/ClockListener.h"
#include "brn/zwin/Color.h"
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/freetype/FTLibrary.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <atomic>
#include <vector>

using brn::zani::AutoPrimPtr;
using brn::zani::Layer;
using brn::zani::RectFilled;
using brn::zgeo::Point;
using brn::zgeo::Rect;
using brn::zgeo::Size;
using brn::zwin::Color;
using brn::zwin::HeadlessDisplay;
using plx_test::TreeWindow;
using plx_test::ZaniVideo;
using Rects = std::vector<Rect>;

namespace
{

// Reads a window view's invalid rectangles after the animator of each
// refresh, before the view draws them away.
class InvalidProbe
:	public brn::zwin::ClockListener
{
public:
	// Each refresh here moves t on by a second.
	InvalidProbe(TreeWindow& window, double& t) : _window(window), _t(t)
	{
		// The listener joins inside a refresh, on the thread that ticks the clock. Since _t is a
		// reference, the second spent here also moves the test's own time on.
		ZaniVideo::run_on_video([this] { brn::zwin::Clock::use_instance().add(*this, 5); }, _t += 1);
	}

	~InvalidProbe() override
	{
		// Leaving the clock takes a refresh of its own. A probe is declared after its window, so
		// it is destroyed first and _window is still valid here.
		ZaniVideo::run_on_video([this] { brn::zwin::Clock::use_instance().remove(*this); }, _t += 1);
	}

	void init(double /*time*/) override {}
	// The copy replaces the one from the refresh before, so expectations concern the latest
	// refresh and rectangles do not pile up.
	void tick(double /*time*/) override { _rects = _window.gl().get_invalid_rects(); }

	TreeWindow& _window;
	double& _t;
	Rects _rects;
};

// A red filled square that counts its deletion.
class Square
:	public RectFilled
{
public:
	// A null pointer means the deletion is not counted. The counter itself must outlive the
	// square.
	explicit Square(std::atomic<int>* deleted_ptr = nullptr) : _deleted_ptr(deleted_ptr)
	{
		size = Size(10, 10);
		color = Color(1.f, 0.f, 0.f);
	}

	~Square() override
	{
		if (_deleted_ptr != nullptr)
		{
			++ *_deleted_ptr;
		}
	}

	std::atomic<int>* _deleted_ptr;
};

class ZaniViewTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		HeadlessDisplay::use_instance().reset();
		// Lies past the refreshes of earlier tests, which share the same video thread, so time
		// does not run backwards between tests.
		_t = ZaniVideo::fresh_time();
		ZaniVideo::frame(_t);
	}

	// As a member it exists before SetUp runs and outlives the windows that the test bodies
	// create.
	plx_test::GuiLoopScope _loop;
	double _t = 0;
};

}  // namespace

// The rectangles are whole pixels that cover the fractional square. Origin (10.5, 3.25) with size
// 10 spans x 10.5 to 20.5 and y 3.25 to 13.25, which gives Rect(10, 3, 11, 11). At x 58.5 the
// cover is 58 to 69, cut at the window's width of 64, so 6 columns remain.
TEST_F(ZaniViewTest, MovesAndFadesReachTheWindowAsWholePixelsClippedToIt)
{
	TreeWindow w("inv", Point(300, 200), Size(64, 48));
	AutoPrimPtr<Square> box(new Square);
	box->origin = Point(10.5f, 3.25f);
	w.view().use_root_layer().push_back(*box);
	InvalidProbe probe(w, _t);
	ZaniVideo::frame(_t += 1);
	EXPECT_TRUE(probe._rects.empty()) << "not run yet: nothing reaches the window";

	w.view().run();
	// This refresh uses up what starting the view marked, so that the next one shows just the
	// move.
	ZaniVideo::frame(_t += 1);
	box->origin.x = 58.5f;
	ZaniVideo::frame(_t += 1);
	EXPECT_EQ((Rects { Rect(10, 3, 11, 11), Rect(58, 3, 6, 11) }), probe._rects);

	// The fade lasts one second and is looked at after 0.5. The square has not moved, so its old
	// and new places are the same single rectangle.
	box->opacity.push(0.f, 1.0, brn::zani::ease_in_ease_out);
	ZaniVideo::frame(_t += 0.5);
	EXPECT_EQ((Rects { Rect(58, 3, 6, 11) }), probe._rects) << "half faded";
	// By the next refresh 1.5 seconds have passed and the fade is over. The square now spans x -20
	// to -10, left of the window, so clipping leaves nothing of the new place.
	box->origin.x = -20.f;
	ZaniVideo::frame(_t += 1);
	EXPECT_EQ((Rects { Rect(58, 3, 6, 11) }), probe._rects) << "gone: the old place only, the new one lies outside";

	box.reset();
	ZaniVideo::frame(_t += 1);
}

TEST_F(ZaniViewTest, RequestInvalidateAllMarksTheWholeViewAndNothingWhenItIsEmpty)
{
	struct Case
	{
		Size size;
		Rects expected;
	};
	// A fresh window is made for both cases. With an empty view the whole-view rectangle has no
	// area, and the expected list is empty rather than holding one empty rectangle.
	for (Case const& c : { Case { Size(64, 48), { Rect(0, 0, 64, 48) } }, Case { Size(0, 0), {} } })
	{
		TreeWindow w("all", Point(300, 200), c.size);
		Rects rects;
		// Whatever the new view marked is drawn away first.
		ZaniVideo::frame(_t += 1);
		// Request and reading share one call on the video thread, because the same refresh goes on
		// to draw the marked rectangles away.
		ZaniVideo::run_on_video([&] {
			w.view().request_invalidate_all();
			rects = w.gl().get_invalid_rects();
		}, _t += 1);
		EXPECT_EQ(c.expected, rects) << c.size._width;
	}
}

TEST_F(ZaniViewTest, TheRootLayerOriginAppliesOnce)
{
	HeadlessDisplay& display = HeadlessDisplay::use_instance();
	TreeWindow w("origin", Point(300, 200), Size(64, 48));
	AutoPrimPtr<RectFilled> background(new RectFilled);
	background->size = Size(64, 48);
	// Cancels the root layer's origin of (5, 5), so the background starts at the window's corner.
	// It is pushed before the box and thus lies below it.
	background->origin = Point(-5, -5);
	background->color = Color(1.f, 1.f, 1.f);
	AutoPrimPtr<Square> box(new Square);
	w.view().use_root_layer().push_back(*background);
	w.view().use_root_layer().push_back(*box);
	w.view().use_root_layer().origin = Point(5, 5);
	w.view().run();
	InvalidProbe probe(w, _t);
	ZaniVideo::frame(_t += 1);
	ZaniVideo::frame(_t += 1);
	// The window sits at (300, 200) and the box at 5 within it, so it covers 5 to 14; the second
	// check takes its last pixel. Were the root origin applied twice, the box would cover 10 to 19
	// and the pixel at 16 would be red instead of white.
	EXPECT_EQ(0xFF0000u, display.get_pixel(300 + 5 + 1, 200 + 5 + 1));
	EXPECT_EQ(0xFF0000u, display.get_pixel(300 + 14, 200 + 14));
	EXPECT_EQ(0xFFFFFFu, display.get_pixel(300 + 15 + 1, 200 + 15 + 1)) << "drawn twice as far";

	box->origin = Point(20, 0);
	ZaniVideo::frame(_t += 1);
	// Both places include the root origin: 0 + 5 for the old one and 20 + 5 for the new one.
	EXPECT_EQ((Rects { Rect(5, 5, 10, 10), Rect(25, 5, 10, 10) }), probe._rects);
	ZaniVideo::frame(_t += 1);
	EXPECT_EQ(0xFF0000u, display.get_pixel(300 + 26, 200 + 6));
	EXPECT_EQ(0xFFFFFFu, display.get_pixel(300 + 6, 200 + 6));

	box.reset();
	background.reset();
}

TEST_F(ZaniViewTest, TwoWindowsShipOneTransactionPerGuiPass)
{
	TreeWindow w1("one", Point(100, 100), Size(32, 32));
	TreeWindow w2("two", Point(200, 100), Size(32, 32));
	w1.view().run();
	w2.view().run();
	ZaniVideo::frame(_t += 1);

	AutoPrimPtr<Square> a(new Square);
	AutoPrimPtr<Square> b(new Square);
	w1.view().use_root_layer().push_back(*a);
	w2.view().use_root_layer().push_back(*b);
	brn::zani::TransactionMaster& master = brn::zani::TransactionMaster::use_instance();
	// Taken after both pushes, so the difference below shows what the GUI pass itself uses up.
	const int free_before = master.get_nbr_free_cells();
	brn::task::RunLoopGui::use_instance().req_process();
	EXPECT_TRUE(brn::zani::TransactionMaster::use().empty());
	EXPECT_EQ(free_before - 1, master.get_nbr_free_cells()) << "one transaction in flight";
	// A plain step, since frame would send a transaction too and disturb the count of free cells.
	ZaniVideo::step(_t += 1);
	EXPECT_EQ(free_before, master.get_nbr_free_cells());
	EXPECT_EQ(1u, a->get_parents().size());
	EXPECT_EQ(1u, b->get_parents().size());
	a.reset();
	b.reset();
}

TEST_F(ZaniViewTest, RunClearAndReleaseWithAnimatingChildrenLeaveNothingAlive)
{
	// Declared outside the block because the squares keep its address until they are deleted.
	std::atomic<int> nbr_deleted { 0 };
	{
		TreeWindow w("life", Point(100, 100), Size(64, 48));
		w.view().run();
		// The squares hang below this layer, not directly below the root, so clear has to reach
		// further than the root's own children.
		AutoPrimPtr<Layer> plane(new Layer);
		AutoPrimPtr<Square> looping(new Square(&nbr_deleted));
		AutoPrimPtr<Square> moving(new Square(&nbr_deleted));
		AutoPrimPtr<Square> dying(new Square(&nbr_deleted));
		w.view().use_root_layer().push_back(*plane);
		plane->push_back(*looping);
		plane->push_back(*moving);
		plane->push_back(*dying);
		// Looping opacity keeps this square animating for good, while the two moves below run for
		// 10 seconds. Nothing comes to rest by itself within this test.
		looping->opacity.push(0.f, 0.5, brn::zani::inverse_step);
		looping->opacity.push(1.f, 0.5, brn::zani::inverse_step);
		looping->opacity.loop();
		moving->origin.x.push(40.f, 10.0, brn::zani::ease_in_ease_out);
		dying->origin.y.push(40.f, 10.0, brn::zani::ease_in_ease_out);
		ZaniVideo::frame(_t += 0.25);
		// The removal comes 0.25 seconds into a 10 second move, so the square stays listed until
		// its animation ends. That is why three children are still expected after the next
		// refresh.
		plane->remove(*dying);
		ZaniVideo::frame(_t += 0.25);
		ASSERT_TRUE(w.view().is_animating());
		ASSERT_EQ(3u, plane->get_children().size());

		// Unlike the removal above, this does not wait for animations to end, and the checks below
		// follow without a further frame.
		w.clear();
		EXPECT_FALSE(w.view().is_animating()) << "applied before clear returned";
		EXPECT_TRUE(plane->get_parents().empty());
		EXPECT_TRUE(w.view().use_root_layer().get_children().empty());
		EXPECT_FALSE(looping->is_animating());
		EXPECT_EQ(2u, plane->get_children().size()) << "the dying child went at once";
		EXPECT_TRUE(dying->get_parents().empty());

		looping.reset();
		moving.reset();
		dying.reset();
		plane.reset();
		ZaniVideo::frame(_t += 0.25);
		EXPECT_EQ(3, nbr_deleted.load());
	}
	// The root layer went with the view's release.
	ZaniVideo::frame(_t += 0.25);
	// A null view has to be accepted as well.
	brn::zani::View::release(nullptr);
}

TEST_F(ZaniViewTest, ClearAndReleaseAnswerAtOnceWhenTheVideoThreadIsStopped)
{
	brn::zwin::VideoThread& vt = brn::zwin::VideoThread::use_instance();
	// Held by pointer so that its destruction can be placed between stopping and restarting the
	// video thread.
	auto w = std::make_unique<TreeWindow>("stopped", Point(100, 100), Size(32, 32));
	w->view().run();
	ZaniVideo::frame(_t += 1);

	vt.stop();
	brn::zwin::FTLibrary::use_instance().register_user_input_thread();
#if defined(__SANITIZE_ADDRESS__)
	// Nothing runs its tear-down atoms any more: the root layer stays.
	__lsan_ignore_object(&w->view().use_root_layer());
#endif
	// Tearing down a view normally waits for the video thread. With the thread stopped there is no
	// refresh to wait for, so the test would hang here if the wait were not skipped.
	w.reset();

	// The thread is shared by the whole test program, so it must run again before the next test.
	ASSERT_TRUE(vt.run());
	ZaniVideo::frame(_t += 1);
}
