#include "TestLoop.h"

#include "brn/sys/ClockSource.h"
#include "brn/sys/ThreadMgr.h"
#include "brn/sys/TimerReliable.h"
#include "brn/task/Clock.h"
#include "brn/task/RunLoopManager.h"
#include "brn/task/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

using brn::sys::ClockSource;
using brn::task::RunLoopManager;
using brn::task::Timer;
using plx_test::TestLoop;

namespace
{

typedef std::vector<std::string> Journal;

// A timer that writes its firings, and the thread they came on, to a journal.
class Named
{
public:
	Named(char const* name, Journal& journal) : _timer(name), _journal(journal), _name(name)
	{
		_timer.use_fire_cb().set<Named, &Named::fire>(*this);
	}

	void fire()
	{
		_journal.push_back(_name);
		_thread_id = brn::sys::ThreadMgr::get_current_thread_id();
	}

	Timer _timer;
	Journal& _journal;
	std::string _name;
	long _thread_id = 0;
};

// The timer thread reads the replaceable clock, so the tests move time by
// hand. A sentinel timer armed "now" proves that a sweep of the deadlines has
// happened: everything due at that time fires in the same sweep, before it.
class TimerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		_fake_ns = ClockSource::read_system_ns();
		ClockSource::set_reader(&read_fake);
		RunLoopManager::use_instance().push_current(_loop);
	}

	void TearDown() override
	{
		RunLoopManager::use_instance().pop_current(_loop);
		ClockSource::set_reader(nullptr);
	}

	static int64_t read_fake() { return _fake_ns.load(); }
	// A microsecond more than asked: deadlines are sums of seconds in floating
	// point, and a step landing exactly on one can fall a rounding short of it.
	static void advance(double s) { _fake_ns += int64_t(s * 1e9) + 1000; }

	// Runs passes until the sentinel has fired; the journal then holds every
	// firing that was due, sentinel last.
	void sweep()
	{
		_loop.add(_sentinel._timer);
		while (std::find(_journal.begin(), _journal.end(), "sentinel") == _journal.end())
		{
			ASSERT_FALSE(_loop.wait_woken());
			_loop.run();
		}
		_loop.remove(_sentinel._timer);
	}

	static inline std::atomic<int64_t> _fake_ns { 0 };
	TestLoop _loop;
	Journal _journal;
	Named _sentinel { "sentinel", _journal };
};

}  // namespace

TEST_F(TimerTest, fires_on_the_loops_thread_after_its_period_then_a_period_after_each_handling)
{
	Named t("t", _journal);
	t._timer.set_periodic(0.5);
	_loop.add(t._timer);

	advance(0.4);
	sweep();
	EXPECT_EQ((Journal { "sentinel" }), _journal);

	_journal.clear();
	advance(0.1);
	sweep();
	EXPECT_EQ((Journal { "t", "sentinel" }), _journal);
	EXPECT_EQ(brn::sys::ThreadMgr::get_current_thread_id(), t._thread_id);

	// Re-armed when handled, a period later.
	_journal.clear();
	advance(0.3);
	sweep();
	EXPECT_EQ((Journal { "sentinel" }), _journal);
	_journal.clear();
	advance(0.2);
	sweep();
	EXPECT_EQ((Journal { "t", "sentinel" }), _journal);

	_loop.remove(t._timer);
}

TEST_F(TimerTest, equal_deadlines_fire_in_arming_order)
{
	Named b("b", _journal);
	Named a("a", _journal);
	b._timer.set_periodic(0.25);
	a._timer.set_periodic(0.25);
	_loop.add(b._timer);
	_loop.add(a._timer);
	advance(0.25);
	sweep();
	EXPECT_EQ((Journal { "b", "a", "sentinel" }), _journal);
	_loop.remove(b._timer);
	_loop.remove(a._timer);
}

TEST_F(TimerTest, removing_a_timer_before_its_deadline_or_before_its_firing_is_handled_prevents_the_call)
{
	Named t("t", _journal);
	t._timer.set_periodic(0.5);
	_loop.add(t._timer);
	_loop.remove(t._timer);
	advance(0.5);
	sweep();
	EXPECT_EQ((Journal { "sentinel" }), _journal);

	// Now the alarm is posted to the loop before the removal.
	_journal.clear();
	_loop.add(t._timer);
	advance(0.5);
	_loop.add(_sentinel._timer);
	// Woken by the first firing posted, the timer's (armed first).
	ASSERT_FALSE(_loop.wait_woken());
	_loop.remove(t._timer);
	_loop.remove(_sentinel._timer);
	_loop.run();
	sweep();
	// The first sentinel's firing may come late and count as well.
	EXPECT_EQ(0, std::count(_journal.begin(), _journal.end(), "t"));
}

TEST_F(TimerTest, the_same_timer_added_twice_fires_twice_and_one_removal_cancels_both)
{
	Named t("t", _journal);
	t._timer.set_periodic(0.5);
	_loop.add(t._timer);
	_loop.add(t._timer);
	advance(0.5);
	sweep();
	EXPECT_EQ((Journal { "t", "t", "sentinel" }), _journal);

	_journal.clear();
	_loop.remove(t._timer);
	advance(1.0);
	sweep();
	EXPECT_EQ((Journal { "sentinel" }), _journal);
}

TEST_F(TimerTest, a_firing_for_a_loop_no_longer_live_is_dropped_and_not_rearmed)
{
	TestLoop other;
	RunLoopManager::use_instance().push_current(other);
	Named t("t", _journal);
	t._timer.set_periodic(0.5);
	other.add(t._timer);
	RunLoopManager::use_instance().pop_current(other);

	advance(0.5);
	sweep();
	EXPECT_EQ(0, other.get_nbr_signals());
	other.run();
	EXPECT_EQ((Journal { "sentinel" }), _journal);
	other.remove(t._timer);
}

// Deleting the timer thread wakes it, and it reads the time once more before it
// ends: the time service must outlive it even when the thread was made first.
TEST(Clock, a_timer_thread_made_first_in_its_process_ends_cleanly_at_exit)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			// As a loop's first timer does: the thread starts, then the time is read.
			brn::task::Clock& clock = brn::task::Clock::use_instance();
			brn::sys::TimerReliable::use_instance().get();
			// Once the thread waits, a request wakes it just as the process ends.
			std::this_thread::sleep_for(std::chrono::milliseconds(50));
			clock.unbind_alarm(nullptr, nullptr);
			std::exit(0);
		},
		testing::ExitedWithCode(0), "");
}
