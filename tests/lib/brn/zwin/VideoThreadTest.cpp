/*
 * Checks how VideoThread drives the clock and releases frame waiters on each refresh, and what it
 * does when a tick fails, on a stop and on a new start. SetUp adds a recorder to the clock and
 * hands the thread a pacer that moves only when a test steps it, so a test calls run and then
 * makes each later refresh itself. A caller announces a frame with request_vbr and blocks in
 * wait_vbr until a refresh or a stop lets it go. Thread and clock are shared by the whole program,
 * so TearDown stops the one and leaves the other without the recorder. The last test uses a
 * running pacer with real views.
 */
#include "brn/sys/ThreadMgr.h"
#include "brn/zwin/Clock.h"
#include "brn/zwin/ClockListener.h"
#include "brn/zwin/DisplayLink.h"
#include "brn/zwin/VideoThread.h"
#include "brn/zwin/VideoThreadImpl.h"
#include "brn/zwin/View.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/freetype/FTLibrary.h"
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/PacerManual.h"
#include "brn/zwin/headless/ViewImpl.h"
#include "brn/zwin/opengl/ViewImplOpenGL.h"
#include "brn/zwin/posix/PacerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using brn::zwin::PacerManual;
using brn::zwin::VideoThread;

namespace
{

// Polls until the condition holds; false after two seconds.
template <class F>
bool eventually(F const& cond)
{
	for (int i = 0; i < 400; ++i)
	{
		if (cond())
		{
			return true;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	// The condition may have come true during the last of the 400 sleeps of 5 ms, so it gets one
	// more look.
	return cond();
}

// Keeps what the clock told it, in order.
class ClockRecorder
:	public brn::zwin::ClockListener
{
public:
	void init(double time) override
	{
		std::lock_guard lock(_mutex);
		_init_arr.push_back(time);
	}

	void tick(double time) override
	{
		std::lock_guard lock(_mutex);
		// The time is stored before the throw, so a failing tick is recorded as well.
		_tick_arr.push_back(time);
		if (_throw_flag)
		{
			throw std::runtime_error("tick failed");
		}
	}

	std::vector<double> get_ticks()
	{
		std::lock_guard lock(_mutex);
		return _tick_arr;
	}

	std::mutex _mutex;
	std::vector<double> _init_arr;
	std::vector<double> _tick_arr;
	std::atomic<bool> _throw_flag { false };
};

// A stop unregisters the GUI thread's FreeType library; the other tests of
// this program still draw text on this thread.
void stop_video_thread()
{
	VideoThread::use_instance().stop();
	brn::zwin::FTLibrary::use_instance().register_user_input_thread();
}

// A link that cannot start.
class BrokenLink
:	public brn::zwin::DisplayLink
{
protected:
	int do_start() override { return -1; }
	void do_stop() override {}
	bool do_is_running() const override { return false; }
	void do_kick() override {}
};

// The video thread stepped by hand: each step is one refresh.
class VideoThreadTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		auto pacer_aptr = std::make_unique<PacerManual>();
		// Ownership moves to the video thread below. This pointer may be used only as long as no
		// other link takes the pacer's place.
		_pacer_ptr = pacer_aptr.get();
		brn::zwin::Clock::use_instance().add(_clock_rec, 5);
		// An earlier run left the clock initialised.
		_clock_rec._init_arr.clear();
		use_vt().set_display_link(std::move(pacer_aptr));
	}

	void TearDown() override
	{
		// The thread stops first, so that no refresh can tick the recorder while it is being taken
		// off the clock.
		stop_video_thread();
		brn::zwin::Clock::use_instance().remove(_clock_rec);
	}

	static VideoThread& use_vt() { return VideoThread::use_instance(); }

	ClockRecorder _clock_rec;
	PacerManual* _pacer_ptr = nullptr;
};

TEST_F(VideoThreadTest, TheFirstRefreshInitialisesThenEachRefreshTicksWithItsOutputTime)
{
	ASSERT_TRUE(use_vt().run());
	EXPECT_TRUE(use_vt().is_running());
	ASSERT_EQ(1u, _clock_rec._init_arr.size());
	const double t0 = _clock_rec._init_arr [0];
	// No step has been made yet: run itself brings the first refresh, which initialises the clock
	// and ticks it with the same time.
	EXPECT_EQ((std::vector<double> { t0 }), _clock_rec.get_ticks()) << "the first refresh ticks too";

	_pacer_ptr->step(2.5);
	_pacer_ptr->step(2.75);
	EXPECT_EQ((std::vector<double> { t0, 2.5, 2.75 }), _clock_rec.get_ticks());
}

TEST_F(VideoThreadTest, EachRefreshReleasesOneFrameWaiterEvenWithoutViews)
{
	ASSERT_TRUE(use_vt().run());
	// One request for each of the two waiters, made before either of them starts to wait.
	use_vt().request_vbr();
	use_vt().request_vbr();
	std::atomic<int> nbr_released { 0 };
	std::vector<std::thread> waiters;
	for (int i = 0; i < 2; ++i)
	{
		waiters.emplace_back([&] {
			use_vt().wait_vbr();
			++ nbr_released;
		});
	}
	// Gives both threads time to reach the wait, so that an early release would show.
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
	EXPECT_EQ(0, nbr_released.load()) << "nothing before a refresh";

	_pacer_ptr->step();
	EXPECT_TRUE(eventually([&] { return nbr_released.load() == 1; }));
	// A wrongly released second waiter would get through during this pause.
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
	EXPECT_EQ(1, nbr_released.load()) << "one waiter per refresh";

	_pacer_ptr->step();
	EXPECT_TRUE(eventually([&] { return nbr_released.load() == 2; }));
	for (std::thread& t : waiters)
	{
		t.join();
	}
}

TEST_F(VideoThreadTest, AFailingTickStillServesTheRequests)
{
	ASSERT_TRUE(use_vt().run());
	// Set after run, so the tick of the first refresh still succeeds and only the stepped one
	// throws.
	_clock_rec._throw_flag = true;
	use_vt().request_vbr();
	std::atomic<bool> released_flag { false };
	std::thread waiter([&] {
		use_vt().wait_vbr();
		released_flag = true;
	});
	_pacer_ptr->step();
	EXPECT_TRUE(eventually([&] { return released_flag.load(); }));
	waiter.join();
	_clock_rec._throw_flag = false;
}

TEST_F(VideoThreadTest, StopReleasesEveryWaiterAndLaterRequestsAreAnsweredAtOnce)
{
	ASSERT_TRUE(use_vt().run());
	std::atomic<int> nbr_released { 0 };
	std::vector<std::thread> waiters;
	for (int i = 0; i < 3; ++i)
	{
		// No request: only the stop can end these waits.
		waiters.emplace_back([&] {
			use_vt().wait_vbr();
			++ nbr_released;
		});
	}
	std::this_thread::sleep_for(std::chrono::milliseconds(20));
	stop_video_thread();
	EXPECT_FALSE(use_vt().is_running());
	// One stop has to free all three waiters, not one of them as a refresh does.
	EXPECT_TRUE(eventually([&] { return nbr_released.load() == 3; }));
	for (std::thread& t : waiters)
	{
		t.join();
	}

	// Stopped: nothing is posted and nothing waits.
	use_vt().request_vbr();
	use_vt().wait_vbr();
	const int64_t nbr_steps = _pacer_ptr->get_nbr_steps();
	EXPECT_FALSE(_pacer_ptr->step()) << "the link is stopped with the thread";
	EXPECT_EQ(nbr_steps, _pacer_ptr->get_nbr_steps());
}

TEST_F(VideoThreadTest, ALinkThatCannotStartLeavesAFailedThreadThatAnswersAtOnce)
{
	use_vt().set_display_link(std::make_unique<BrokenLink>());
	EXPECT_FALSE(use_vt().run());
	EXPECT_FALSE(use_vt().is_running());
	use_vt().request_vbr();
	// No refresh will ever come, so this line would hang the test if the failed thread let callers
	// wait.
	use_vt().wait_vbr();
	// Without a started link there was no first refresh, and so the clock was not initialised.
	EXPECT_TRUE(_clock_rec._init_arr.empty());
}

TEST_F(VideoThreadTest, TheThreadRunsAgainAfterAStop)
{
	ASSERT_TRUE(use_vt().run());
	stop_video_thread();
	auto pacer_aptr = std::make_unique<PacerManual>();
	// Taken before the move, because pacer_aptr is empty afterwards.
	PacerManual& pacer = *pacer_aptr;
	use_vt().set_display_link(std::move(pacer_aptr));
	ASSERT_TRUE(use_vt().run());
	// One initialisation for each run: the first refresh after a restart initialises the clock
	// again.
	EXPECT_EQ(2u, _clock_rec._init_arr.size());
	use_vt().request_vbr();
	// This thread blocks in the wait, so the step has to come from another one.
	std::thread stepper([&] { pacer.step(); });
	use_vt().wait_vbr();
	stepper.join();
}

// With a real pacer: views come and go, and a stop tears down what is left.
TEST(VideoThreadViewTest, ViewsGetTheirDrawingSideAndLoseItAtTheStop)
{
	brn::zwin::HeadlessDisplay::use_instance().reset();
	VideoThread& vt = VideoThread::use_instance();
	vt.set_display_link(std::make_unique<brn::zwin::PacerThread>());
	ASSERT_TRUE(vt.run());
	std::unique_ptr<brn::zwin::Window> window(brn::zwin::Window::create_no_decoration_window("w"));
	window->set_bounds(brn::zgeo::Size(32, 16));
	{
		brn::zwin::View gone(*window);
		EXPECT_TRUE(gone.use_impl().use_opengl().has_context());
		// This view leaves while the thread runs, and is destroyed only after it has been
		// deactivated. The stop below then has just the other view to tear down.
		vt.deactivate(gone);
	}
	brn::zwin::View kept(*window);
	brn::zwin::ViewImplOpenGL& gl = kept.use_impl().use_opengl();
	EXPECT_TRUE(gl.has_context());
	vt.request_vbr();
	// This pacer runs by itself, so the wait ends without a step.
	vt.wait_vbr();

	stop_video_thread();
	EXPECT_FALSE(gl.has_context()) << "the tear-down restored the view still registered";
	// Stopped: answered at once.
	vt.deactivate(kept);
}

}  // namespace
