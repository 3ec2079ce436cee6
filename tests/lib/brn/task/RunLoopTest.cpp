/*
 * Drives run loops pass by pass and checks what observers see: enter and exit on joining and
 * leaving, and pre, events and post within a pass. Most tests run a loop that the fixture has made
 * current, post events from the test thread and compare a journal with the expected order.
 * Free-cell counts show that events which reach no handler still return to the pool. Further tests
 * cover nested passes, failing handlers, teardown, timing, and stops and posts from other threads.
 */
#include "TestLoop.h"

#include "brn/task/Event.h"
#include "brn/task/EventProvider.h"
#include "brn/task/Observer.h"
#include "brn/task/RunLoopManager.h"
#include "brn/task/RunLoopOnce.h"
#include "brn/sys/TimerReliable.h"
#include "brn/util/SingletonBase.h"
#include "brn/zlog/Debugger.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using brn::task::Event;
using brn::task::EventProvider;
using brn::task::Observer;
using brn::task::RunLoopBase;
using brn::task::RunLoopManager;
using brn::task::RunLoopOnce;
using plx_test::Recorder;
using plx_test::TestLoop;

namespace
{

typedef std::vector<std::string> Journal;

class RunLoopTest : public ::testing::Test
{
protected:
	// Events reach an observer only while its loop is registered with the manager, so registration
	// brackets each test.
	void SetUp() override { RunLoopManager::use_instance().push_current(_loop); }
	void TearDown() override { RunLoopManager::use_instance().pop_current(_loop); }

	int nbr_free() const { return EventProvider::use_instance().use_pool().get_nbr_free_cells(); }

	TestLoop _loop;
	Journal _journal;
};

}  // namespace

TEST_F(RunLoopTest, two_events_posted_while_asleep_wake_once_and_arrive_in_order)
{
	Recorder rec("r", _journal);
	_loop.add(rec._observer);
	_journal.clear();
	rec.send(1);
	rec.send(2);
	// The second post finds a wake-up already pending and adds none; one pass then serves both
	// events.
	EXPECT_EQ(1, _loop.get_nbr_signals());
	EXPECT_TRUE(_loop.run());
	EXPECT_EQ((Journal { "r.pre", "r.event 1", "r.event 2", "r.post" }), _journal);
	_loop.remove(rec._observer);
}

TEST_F(RunLoopTest, observers_are_called_by_order_and_equals_by_arrival)
{
	Recorder first("first0", _journal);
	Recorder late("order1000", _journal);
	Recorder second("second0", _journal);
	// Set before the observer is added. It moves this one behind "second0", which arrives later
	// but has the default order.
	late._observer.set_order(1000);
	_loop.add(first._observer);
	_loop.add(late._observer);
	_loop.add(second._observer);
	_journal.clear();
	_loop.run();
	EXPECT_EQ((Journal {
		"first0.pre", "second0.pre", "order1000.pre",
		"first0.post", "second0.post", "order1000.post",
	}), _journal);
	_loop.remove(first._observer);
	_loop.remove(late._observer);
	_loop.remove(second._observer);
}

TEST_F(RunLoopTest, an_event_for_an_observer_removed_before_the_pass_goes_back_unread)
{
	Recorder rec("r", _journal);
	_loop.add(rec._observer);
	// A first pass with the observer present, so that the removal below concerns one the loop
	// already knows.
	_loop.run();
	const int free_before = nbr_free();
	rec.send(5);
	_loop.remove(rec._observer);
	// The removal itself has already journalled an exit; clearing it leaves only what the next
	// pass would add.
	_journal.clear();
	_loop.run();
	EXPECT_TRUE(_journal.empty());
	// The handler never ran, yet the queued event's cell went back to the pool.
	EXPECT_EQ(free_before, nbr_free());

	// Detached: a send does not deliver, and the event is not lost.
	rec.send(6);
	EXPECT_EQ(free_before, nbr_free());
}

TEST_F(RunLoopTest, remove_then_add_before_the_pass_keeps_one_entry_that_still_receives)
{
	Recorder rec("r", _journal);
	_loop.add(rec._observer);
	_loop.run();
	_journal.clear();
	_loop.remove(rec._observer);
	_loop.add(rec._observer);
	rec.send(3);
	_loop.run();
	// A single pre and post show that the loop holds one entry for the observer, not one for each
	// add.
	EXPECT_EQ((Journal { "r.exit", "r.enter", "r.pre", "r.event 3", "r.post" }), _journal);
	_loop.remove(rec._observer);
}

TEST_F(RunLoopTest, stop_from_the_owner_ends_the_loop_after_every_exit_callback)
{
	Recorder a("a", _journal);
	Recorder b("b", _journal);
	_loop.add(a._observer);
	_loop.add(b._observer);
	EXPECT_TRUE(_loop.run());
	_journal.clear();
	_loop.stop();  // returns at once on the owner thread
	// The pass that handles the stop still returns true and runs to its post callbacks, with the
	// exits in between.
	EXPECT_TRUE(_loop.run());
	EXPECT_EQ((Journal { "a.pre", "b.pre", "a.exit", "b.exit", "a.post", "b.post" }), _journal);
	// The run after the handled stop reports the end once, then passes again.
	_journal.clear();
	EXPECT_FALSE(_loop.run());
	EXPECT_TRUE(_journal.empty());
	// The end is reported only once, and this later pass brings no further exit callbacks.
	EXPECT_TRUE(_loop.run());
	EXPECT_EQ((Journal { "a.pre", "b.pre", "a.post", "b.post" }), _journal);
	_loop.remove(a._observer);
	_loop.remove(b._observer);
}

namespace
{

// Tries to start a pass from inside its own event handler each time and keeps the answers. The
// first call also posts a further event, and the second call throws, so one run covers nesting,
// late posts and exceptions.
class Nester
{
public:
	explicit Nester(RunLoopBase& loop) : _loop(loop)
	{
		_observer.use_event_cb().set<Nester, Event, &Nester::event>(*this);
	}

	void event(Event& e)
	{
		_values.push_back(e.pop<int>());
		_nested_results.push_back(_loop.process_pre());
		if (_values.size() == 1)
		{
			Event& next = Event::get("void Nester::event(brn::task::Event&)");
			next.push(2);
			_observer.send(next);
		}
		// The test is on the number of calls, not the value: the second call carries 3, because 3
		// was queued before the late 2.
		if (_values.size() == 2)
		{
			throw std::runtime_error("handler failed");
		}
	}

	RunLoopBase& _loop;
	Observer _observer { "brn.test.Nester" };
	std::vector<int> _values;
	std::vector<bool> _nested_results;
};

}  // namespace

TEST_F(RunLoopTest, a_pass_in_progress_refuses_a_nested_one_and_takes_late_events_and_exceptions_in_stride)
{
	Nester nester(_loop);
	_loop.add(nester._observer);
	Event& e = Event::get("void Test::nest()");
	e.push(1);
	plx_test::LogCapture log;
	nester._observer.send(e);
	Event& e3 = Event::get("void Test::nest()");
	e3.push(3);
	nester._observer.send(e3);
	_loop.run();
	// The event posted during the pass came in the same pass, after e3; its
	// handler's exception was logged and the pass went on.
	EXPECT_EQ((std::vector<int> { 1, 3, 2 }), nester._values);
	// Each of the three handler calls was refused a nested pass, including the one that went on to
	// throw.
	EXPECT_EQ((std::vector<bool> { false, false, false }), nester._nested_results);
	// The exception must not leave the loop marked as busy, or later passes would be refused like
	// the nested ones.
	EXPECT_FALSE(_loop.is_processing_event());
	ASSERT_EQ(1u, log.lines().size());
	EXPECT_EQ(brn::zlog::Debugger::Level_ERROR, log.lines() [0].level);
	EXPECT_NE(std::string::npos, log.lines() [0].msg.find("handler failed"));
	_loop.remove(nester._observer);
}

TEST_F(RunLoopTest, an_event_that_does_not_start_with_its_kind_is_logged_and_ignored)
{
	const int free_before = nbr_free();
	plx_test::LogCapture log;
	Event& e = Event::get("void Test::raw()");
	// The loop expects its own event kind as the first item; an int in that place fails the type
	// check, which is logged, and the event still goes back to the pool.
	e.push(17);
	_loop.enqueue(e);
	_loop.run();
	ASSERT_EQ(1u, log.lines().size());
	EXPECT_EQ("Expected brn::task::RunLoopBase::EventType got int", log.lines() [0].msg);
	EXPECT_EQ(free_before, nbr_free());
}

TEST_F(RunLoopTest, the_manager_delivers_nothing_to_a_loop_that_is_not_live)
{
	Journal journal;
	TestLoop never_pushed;
	Recorder rec("r", journal);
	never_pushed.add(rec._observer);
	const int free_before = nbr_free();
	rec.send(1);
	// The observer is attached, but its loop was never registered, so the event's cell returns at
	// once instead of waiting in the queue.
	EXPECT_EQ(free_before, nbr_free());

	RunLoopManager::use_instance().push_current(never_pushed);
	// Having been registered earlier is not enough either; what counts is the state at the moment
	// of sending.
	RunLoopManager::use_instance().pop_current(never_pushed);
	rec.send(2);
	EXPECT_EQ(free_before, nbr_free());
	never_pushed.run();
	EXPECT_EQ((Journal { "r.enter", "r.pre", "r.post" }), journal);
	never_pushed.remove(rec._observer);
}

TEST_F(RunLoopTest, release_logs_and_returns_what_is_left_in_the_queue)
{
	const int free_before = nbr_free();
	plx_test::LogCapture log;
	{
		// The loop dies at the end of this block without having run, so the stop event is still in
		// its queue.
		TestLoop loop;
		Event& e = Event::get("void Test::latent()");
		e.push(RunLoopBase::EventType_STOP);
		loop.enqueue(e);
	}
	ASSERT_EQ(1u, log.lines().size());
	EXPECT_EQ(brn::zlog::Debugger::Level_INFO, log.lines() [0].level);
	EXPECT_EQ("event void Test::latent() dropped in run loop dtor", log.lines() [0].msg);
	EXPECT_EQ(free_before, nbr_free());
}

namespace
{

// A loop kept as a global service, as the GUI thread's loop is.
class GlobalLoop
:	public TestLoop
,	public brn::util::SingletonBase<GlobalLoop>
{
};

}  // namespace

// The loop is made before any event, so before the global event pool; at exit it
// still gives its queued event back to a live pool (AddressSanitizer watches).
TEST(RunLoopBase, a_global_loop_left_with_an_event_gives_it_back_at_exit)
{
	// In this style the child process runs the test afresh instead of forking with the present
	// state. Global objects made by earlier tests are then absent, and the loop really is created
	// before the event pool.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			GlobalLoop& loop = GlobalLoop::use_instance();
			Event& e = Event::get("void Test::latent()");
			e.push(RunLoopBase::EventType_STOP);
			loop.enqueue(e);
			std::exit(0);
		},
		testing::ExitedWithCode(0), "");
}

TEST(RunLoopOnce, reports_the_reliable_timer_or_the_time_it_was_given)
{
	RunLoopOnce own_time(false);
	const double before = brn::sys::TimerReliable::use_instance().get();
	own_time.run();
	// The loop's time must fall between readings taken before and after the run, which needs no
	// tolerance.
	EXPECT_GE(own_time.get_time(), before);
	EXPECT_LE(own_time.get_time(), brn::sys::TimerReliable::use_instance().get());

	RunLoopOnce external(true);
	external.set_time(12.25);
	external.run();
	// 12.25 is exact in binary, and the run must not replace it with the timer's value.
	EXPECT_EQ(12.25, external.get_time());
}

// Eight threads post to one observer while its loop's thread runs passes
// whenever it is woken; each event arrives once, each sender's in order.
TEST_F(RunLoopTest, events_from_eight_threads_arrive_once_each_in_sender_order)
{
	constexpr int NBR_SENDERS = 8;
	constexpr int NBR_MSG = 1000;
	// Plain members suffice: the handler runs inside passes on the test thread, which is also the
	// one that reads them.
	class Sink
	{
	public:
		void event(Event& e)
		{
			const int s = e.pop<int>();
			const int i = e.pop<int>();
			_ok = _ok && s >= 0 && s < NBR_SENDERS && _next [s] == i;
			// Guards the index, so a damaged sender number fails the test without writing outside
			// the vector.
			if (s >= 0 && s < NBR_SENDERS)
			{
				_next [s] = i + 1;
			}
			++ _nbr;
		}
		Observer _observer { "brn.test.Sink" };
		std::vector<int> _next = std::vector<int>(NBR_SENDERS, 0);
		int _nbr = 0;
		bool _ok = true;
	} sink;
	sink._observer.use_event_cb().set<Sink, Event, &Sink::event>(sink);
	_loop.add(sink._observer);

	std::vector<std::thread> thread_arr;
	for (int s = 0; s < NBR_SENDERS; ++s)
	{
		thread_arr.emplace_back([&sink, s] () {
			for (int i = 0; i < NBR_MSG; ++i)
			{
				Event& e = Event::get("void Test::sender()");
				e.push(s);
				e.push(i);
				sink._observer.send(e);
			}
		});
	}
	// The count goes by events handled, not by wake-ups, since one pass may serve many posts.
	while (sink._nbr < NBR_SENDERS * NBR_MSG)
	{
		ASSERT_FALSE(_loop.wait_woken());
		_loop.run();
	}
	for (auto& t : thread_arr)
	{
		t.join();
	}
	EXPECT_TRUE(sink._ok);
	EXPECT_EQ(NBR_SENDERS * NBR_MSG, sink._nbr);
	_loop.remove(sink._observer);
}

// A loop run once per period on a thread of its own, like the video thread's:
// a stop from another thread returns once the owner's pass has handled it.
TEST(RunLoopOnce, a_stop_from_another_thread_ends_the_loop_of_its_owner)
{
	RunLoopOnce loop(true);
	Journal journal;
	brn::sys::ThreadSync added;
	std::thread owner([&] () {
		Recorder rec("r", journal);
		loop.add(rec._observer);
		// Signalled after the observer is added; a stop handled earlier than that would leave no
		// "r.exit" in the journal.
		added.signal(1);
		while (loop.run())
		{
			std::this_thread::yield();
		}
		// The observer is local to this thread function and must leave the loop before it is
		// destroyed.
		loop.remove(rec._observer);
	});
	added.wait(-1);
	loop.stop();
	owner.join();
	// The owner thread writes the journal, so it may be read here only after the join.
	EXPECT_NE(journal.end(), std::find(journal.begin(), journal.end(), "r.exit"));
}
