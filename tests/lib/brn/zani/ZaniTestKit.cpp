/*
 * Runs the shared video thread from a manual pacer and supplies a simple container for primitive
 * tests. A global environment sets up the clock listeners, sends a few transactions too early on
 * purpose and then starts the thread. From then on the ZaniVideo functions push work into the
 * pending transaction, send it and step the pacer, sharing g_pacer_ptr and g_last_time.
 * TestContainer attaches children through such atoms and lets the animator's ticks finish delayed
 * removals.
 */
#include "ZaniTestKit.h"

#include "support/LogCapture.h"

#include "brn/zani/Animator.h"
#include "brn/zani/VideoThreadHook.h"
#include "brn/zani/TransactionMaster.h"
#include "brn/zwin/VideoThread.h"
#include "brn/zwin/freetype/FontResources.h"
#include "brn/zwin/headless/PacerManual.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

namespace plx_test
{

namespace
{

constexpr char const* DEJAVU_DIR = "/usr/share/fonts/truetype/dejavu";

// Borrowed: the video thread owns the pacer. It is null until the environment's SetUp, so no
// refresh can be stepped before that.
brn::zwin::PacerManual* g_pacer_ptr = nullptr;
// The highest time stepped so far, from which fresh_time and while_refreshing derive theirs.
double g_last_time = 0;
int g_nbr_dropped_logged = 0;
int g_nbr_dropped_atoms_run = 0;

void count_run(void* /*obj_ptr*/, unsigned long /*len*/, unsigned char const* /*payload_ptr*/)
{
	++ g_nbr_dropped_atoms_run;
}

// Should it run after all, it takes over the string so that the payload is released, and counts
// the run like count_run.
void take_string(void* /*obj_ptr*/, unsigned long /*len*/, unsigned char const* payload_ptr)
{
	++ g_nbr_dropped_atoms_run;
	brn::zani::Transaction::take_owned<std::string>(payload_ptr);
}

class ZaniEnvironment
:	public ::testing::Environment
{
public:
	// The order matters: the listeners join before the thread exists, and the early transactions
	// are sent before run, since afterwards a refresh would execute them.
	void SetUp() override
	{
		using brn::zani::TransactionMaster;
		// Both join the clock while nothing ticks it.
		TransactionMaster& master = TransactionMaster::use_instance();
		brn::zani::Animator::use_instance().init();
		brn::zani::VideoThreadHook::use_instance().install();

		// Sent before the first refresh: dropped, never run, payloads freed.
		LogCapture log;
		TransactionMaster::use().push(&count_run, nullptr, 0, nullptr);
		// Together with the atom above this makes one transaction, and the short string below
		// makes a second. A 100-character string needs heap storage, while a short one usually
		// fits inside the string object.
		TransactionMaster::use().push_owned(&take_string, nullptr, std::string(100, 'd'));
		master.send();
		TransactionMaster::use().push_owned(&take_string, nullptr, std::string("short"));
		master.send();

		auto pacer_aptr = std::make_unique<brn::zwin::PacerManual>();
		// Must be read before the move below, which leaves pacer_aptr null.
		g_pacer_ptr = pacer_aptr.get();
		brn::zwin::VideoThread& vt = brn::zwin::VideoThread::use_instance();
		vt.set_display_link(std::move(pacer_aptr));
		ASSERT_TRUE(vt.run());
		g_last_time = g_pacer_ptr->get_time();
		// The free face the installer ships as its default font.
		brn::zwin::FontResources::use_instance().add_folder(DEJAVU_DIR);
		for (auto const& line : log.lines())
		{
			// The capture may hold other lines too, so the message is matched exactly.
			g_nbr_dropped_logged += (line.msg == "zani Transaction dropped") ? 1 : 0;
		}
	}

	void TearDown() override
	{
		// The thread is stopped first, so the hook is not taken away from a running thread.
		brn::zwin::VideoThread::use_instance().stop();
		brn::zwin::VideoThread::use_instance().set_hook(nullptr);
	}
};

::testing::Environment* const zani_env = ::testing::AddGlobalTestEnvironment(new ZaniEnvironment);

}  // namespace

void ZaniVideo::frame(double time_s)
{
	// Sending comes first so that the refresh below finds the transaction.
	brn::zani::TransactionMaster::use_instance().send();
	step(time_s);
}

void ZaniVideo::step(double time_s)
{
	// The maximum keeps g_last_time from falling when a test steps to an earlier time.
	g_last_time = std::max(g_last_time, time_s);
	g_pacer_ptr->step(time_s);
}

namespace
{

void call_fnc(void* /*obj_ptr*/, unsigned long /*len*/, unsigned char const* payload_ptr)
{
	// The temporary returned by take_owned lives until the end of the statement, so the function
	// object still exists while it runs.
	brn::zani::Transaction::take_owned<std::function<void()>>(payload_ptr)->_val();
}

}  // namespace

void ZaniVideo::run_on_video(std::function<void()> fn, double time_s)
{
	// fn joins whatever the test has already queued in the pending transaction, and frame sends
	// both together.
	brn::zani::TransactionMaster::use().push_owned(&call_fnc, nullptr, std::move(fn));
	frame(time_s);
}

double ZaniVideo::fresh_time()
{
	// A last time of 12.75 gives 112, more than 99 seconds later.
	return std::floor(g_last_time) + 100;
}

void ZaniVideo::while_refreshing(std::function<void()> const& fn)
{
	std::atomic<bool> done_flag { false };
	// Copied once, so the kicker repeats the same time. It steps the pacer directly and leaves
	// g_last_time alone, which avoids two threads writing it.
	const double time_s = g_last_time;
	std::thread kicker([&done_flag, time_s] {
		while (! done_flag.load())
		{
			g_pacer_ptr->step(time_s);
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	});
	fn();
	done_flag.store(true);
	// The kicker refers to the local done_flag, so it must have ended before this function
	// returns.
	kicker.join();
}

int ZaniVideo::get_nbr_dropped_logged()
{
	return g_nbr_dropped_logged;
}

int ZaniVideo::get_nbr_dropped_atoms_run()
{
	return g_nbr_dropped_atoms_run;
}

TestContainer::~TestContainer()
{
	// A container waiting for dying children is registered with the animator, which must not tick
	// it once it is gone.
	brn::zani::Animator::use_instance().erase(*this);
}

void TestContainer::push_back(brn::zani::Primitive& child)
{
	brn::zani::Primitive* child_ptr = &child;
	// The payload is the bytes of the pointer, not the child. The reference is taken when the atom
	// runs, so the child must live until then.
	brn::zani::TransactionMaster::use().push(&do_push_back_proc, this, sizeof(child_ptr), &child_ptr);
}

void TestContainer::do_push_back_proc(void* obj_ptr, unsigned long /*len*/, unsigned char const* payload_ptr)
{
	auto& cont = *static_cast<TestContainer*>(obj_ptr);
	brn::zani::Primitive* child_ptr = nullptr;
	// Copied bytewise because the payload is a plain byte array without a promised alignment for
	// pointers.
	std::memcpy(&child_ptr, payload_ptr, sizeof(child_ptr));
	cont._child_arr.push_back(child_ptr);
	child_ptr->inc_ref_cnt();
	child_ptr->do_attach(cont);
}

void TestContainer::invalidate(brn::zgeo::Rect const& rect, brn::zgeo::Margin const& margin)
{
	// Without a parent this is the root, so the rectangle is recorded here, as received and
	// without the margin.
	if (get_parents().empty())
	{
		_rect_arr.push_back(rect);
	}
	Primitive::invalidate(rect, margin);
}

bool TestContainer::do_remove_child(brn::zani::Primitive& child, bool force)
{
	// An animating child is parked in _dying_arr but stays in _child_arr, and tick finishes the
	// removal. Force skips the wait.
	if (child.is_animating() && ! force)
	{
		_dying_arr.push_back(&child);
		brn::zani::Animator::use_instance().insert(*this);
		return true;
	}
	detach(child);
	return true;
}

void TestContainer::tick(double /*time*/)
{
	// Finished children are collected first, because erasing from _dying_arr inside the loop over
	// it would invalidate the iteration.
	std::vector<brn::zani::Primitive*> done_arr;
	for (brn::zani::Primitive* child_ptr : _dying_arr)
	{
		if (! child_ptr->is_animating())
		{
			done_arr.push_back(child_ptr);
		}
	}
	for (brn::zani::Primitive* child_ptr : done_arr)
	{
		std::erase(_dying_arr, child_ptr);
		detach(*child_ptr);
	}
	// With nothing left to wait for, the container leaves the animator until the next delayed
	// removal.
	if (_dying_arr.empty())
	{
		brn::zani::Animator::use_instance().erase(*this);
	}
}

// Takes back the list entry, the reference and the parent link that do_push_back_proc set up.
void TestContainer::detach(brn::zani::Primitive& child)
{
	std::erase(_child_arr, &child);
	child.dec_ref_cnt();
	child.do_detach(*this);
}

}  // namespace plx_test
