/*
 * Runs the GUI loop on the test thread while other threads post events, ask it to stop or write to
 * a pipe it watches. Observers write each callback into a journal, whose order shows how a pass is
 * built: the pre callback, the events, then the post callback. The loop is a shared instance, so
 * the fixture registers it around each test and the tests remove the observers and sources they
 * added.
 */
#include "TestLoop.h"

#include "brn/sys/ThreadMgr.h"
#include "brn/task/Event.h"
#include "brn/task/Observer.h"
#include "brn/task/RunLoopGui.h"
#include "brn/task/RunLoopManager.h"
#include "brn/util/Delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using brn::task::Event;
using brn::task::Observer;
using brn::task::RunLoopGui;
using brn::task::RunLoopManager;
using plx_test::Recorder;

namespace
{

typedef std::vector<std::string> Journal;

// The GUI loop runs on the test's (main) thread, registered as the installer
// registers it.
class RunLoopGuiTest : public ::testing::Test
{
protected:
	void SetUp() override { RunLoopManager::use_instance().push_current(_gui); }
	void TearDown() override { RunLoopManager::use_instance().pop_current(_gui); }

	RunLoopGui& _gui = RunLoopGui::use_instance();
	Journal _journal;
};

}  // namespace

TEST_F(RunLoopGuiTest, a_stop_from_another_thread_ends_the_loop_after_the_events_before_it)
{
	Recorder rec("r", _journal);
	_gui.add(rec._observer);
	bool stop_returned = false;
	std::thread other([&] () {
		for (int i = 1; i <= 3; ++i)
		{
			rec.send(i);
		}
		_gui.stop();
		// A plain bool is enough, because the test reads it only after joining this thread.
		stop_returned = true;
	});
	EXPECT_FALSE(_gui.run());
	other.join();
	EXPECT_TRUE(stop_returned);

	Journal events;
	// The number of passes depends on how the posts fall in time, so pre and post entries are left
	// out and only the order of events and exit is compared.
	for (std::string const& s : _journal)
	{
		if (s.rfind("r.event", 0) == 0 || s == "r.exit")
		{
			events.push_back(s);
		}
	}
	EXPECT_EQ((Journal { "r.event 1", "r.event 2", "r.event 3", "r.exit" }), events);
	// Even the pass that handles the stop finishes with its post callback, after the exit.
	EXPECT_EQ("r.post", _journal.back());
	_gui.remove(rec._observer);
}

namespace
{

// Handles value 1 by posting value 2 and asking for processing from inside the running pass, and
// any other value by stopping the loop. The journal would show a second "pre" between the two
// events if a pass had been nested.
class Reentrant
{
public:
	explicit Reentrant(Journal& journal) : _journal(journal)
	{
		_observer.use_pre_cb().set<Reentrant, &Reentrant::pre>(*this);
		_observer.use_post_cb().set<Reentrant, &Reentrant::post>(*this);
		_observer.use_event_cb().set<Reentrant, Event, &Reentrant::event>(*this);
	}

	void pre() { _journal.push_back("pre"); }
	void post() { _journal.push_back("post"); }

	void event(Event& e)
	{
		const int v = e.pop<int>();
		_journal.push_back("event " + std::to_string(v));
		RunLoopGui& gui = RunLoopGui::use_instance();
		if (v == 1)
		{
			// Wakes the loop while this pass runs: no pass starts inside it.
			Event& next = Event::get("void Reentrant::event(brn::task::Event&)");
			next.push(2);
			_observer.send(next);
			gui.req_process();
		}
		else
		{
			gui.stop();  // from the owner: returns at once
			_journal.push_back("stop returned");
		}
	}

	Observer _observer { "brn.test.Reentrant" };
	Journal& _journal;
};

}  // namespace

TEST_F(RunLoopGuiTest, a_wake_up_during_a_pass_does_not_start_a_nested_pass)
{
	Reentrant re(_journal);
	_gui.add(re._observer);
	std::thread other([&re] () {
		Event& e = Event::get("void Test::first()");
		e.push(1);
		re._observer.send(e);
	});
	// Joining before the run makes sure that event 1 is already queued when the loop starts.
	other.join();
	EXPECT_FALSE(_gui.run());
	ASSERT_GE(_journal.size(), 5u);
	// Only the first five entries are fixed; whatever the loop journals after that pass is left
	// open.
	EXPECT_EQ((Journal { "pre", "event 1", "event 2", "stop returned", "post" }),
		Journal(_journal.begin(), _journal.begin() + 5));
	_gui.remove(re._observer);
}

namespace
{

class PipeReader
{
public:
	void readable()
	{
		char c = 0;
		if (read(_fd, &c, 1) == 1)
		{
			_got = c;
		}
		// Recorded inside the handler so that the test can compare it with its own thread
		// afterwards.
		_thread_id = brn::sys::ThreadMgr::get_current_thread_id();
		// Without this stop the run call in the test would go on waiting after the byte was read.
		RunLoopGui::use_instance().stop();
	}

	int _fd = -1;
	char _got = 0;
	long _thread_id = 0;
};

}  // namespace

TEST_F(RunLoopGuiTest, a_native_source_is_served_on_the_main_thread)
{
	int fd_arr [2];
	ASSERT_EQ(0, pipe(fd_arr));
	PipeReader reader;
	reader._fd = fd_arr [0];
	brn::util::Delegate handler;
	handler.set<PipeReader, &PipeReader::readable>(reader);
	_gui.add_native_source(fd_arr [0], handler);
	// The byte comes from another thread while the loop runs or is about to; it stays in the pipe
	// until read, so either timing works.
	std::thread other([&] () {
		const char c = 'x';
		EXPECT_EQ(1, write(fd_arr [1], &c, 1));
	});
	EXPECT_FALSE(_gui.run());
	other.join();
	// The loop must stop watching the descriptor before it is closed, since the system can give
	// the same number to another file.
	_gui.remove_native_source(fd_arr [0]);
	EXPECT_EQ('x', reader._got);
	EXPECT_EQ(brn::sys::ThreadMgr::get_current_thread_id(), reader._thread_id);
	close(fd_arr [0]);
	close(fd_arr [1]);
}

TEST_F(RunLoopGuiTest, native_events_are_bracketed_by_the_pre_and_post_callbacks)
{
	Recorder rec("r", _journal);
	_gui.add(rec._observer);
	// Drops what adding the observer wrote, leaving only the entries of the two notifications.
	_journal.clear();
	ASSERT_FALSE(_gui.is_processing_event());
	_gui.notify_pre_gui_event();
	EXPECT_TRUE(_gui.is_processing_event());
	_gui.notify_post_gui_event();
	EXPECT_FALSE(_gui.is_processing_event());
	EXPECT_EQ((Journal { "r.pre", "r.post" }), _journal);
	_gui.remove(rec._observer);
}
