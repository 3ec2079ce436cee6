/*
 * Tests timed ownership of parameters: a writer claims one with a priority, and lower priorities
 * are refused until the hold time has run out, while equal or higher ones get in at once. Tests of
 * a single entry pass time stamps by hand. Tests of the list use a fake process clock that the
 * fixture installs and removes, so they move time forward without sleeping.
 */
#include "brn/sys/ClockSource.h"
#include "mppi/params/ParamPriority.h"
#include "mppi/params/ParamPriorityList.h"
#include "sys/fnc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

using namespace mppi;

namespace
{

// The process clock, driven by hand.
std::atomic<int64_t> g_now_ns { 0 };

int64_t read_fake_ns()
{
	return g_now_ns.load();
}

class ParamPriorityClock : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// This is 1000 s in nanoseconds. Setting it again for each test keeps time advanced by one
		// test out of the next.
		g_now_ns = 1000000000000LL;
		brn::sys::ClockSource::set_reader(&read_fake_ns);
	}
	void TearDown() override
	{
		// The reader serves the whole process; left in place, it would give later tests a clock
		// that stands still.
		brn::sys::ClockSource::set_reader(nullptr);
	}
	static void advance(double sec)
	{
		g_now_ns += int64_t(sec * 1e9);
	}
	// Goes through sys::get_time_stamp, so these tests depend on that function following the
	// replaced clock.
	static double now()
	{
		return sys::get_time_stamp();
	}
};

}  // namespace

TEST(ParamPriority, fresh_entry_is_free_for_any_priority)
{
	ParamPriority p;
	for (int prio : { 0, 1, 100, 200 })
	{
		EXPECT_TRUE(p.is_free(0.0, prio)) << prio;
	}
}

TEST(ParamPriority, hold_time_arbitration_table)
{
	// The hold is 0.5 s with its end included: priority 100 is still refused at 10.5 and gets in
	// at 10.6. An equal 125 does not wait.
	const double t = 10.0;
	struct Case { double dt; int prio; bool free; };
	// After get (t, 125).
	const Case cases[] = {
		{ 0.3, 100, false }, { 0.5, 100, false }, { 0.6, 100, true }, { 0.3, 200, true }, { 0.3, 125, true },
		{ 0.0, 124, false }, { 0.3, 0, false },
	};
	for (auto const& c : cases)
	{
		// A new entry for each case, because a granted get changes the owner and would spoil the
		// next case.
		ParamPriority p;
		ASSERT_TRUE(p.get(t, 125));
		// Ask before taking: after a successful get the answer would concern the new owner.
		EXPECT_EQ(c.free, p.is_free(t + c.dt, c.prio)) << c.dt << " " << c.prio;
		EXPECT_EQ(c.free, p.get(t + c.dt, c.prio)) << c.dt << " " << c.prio;
	}
}

TEST(ParamPriority, release_needs_the_owners_priority_and_keeps_the_time)
{
	ParamPriority p;
	p.get(10.0, 125);
	p.release(100);
	EXPECT_FALSE(p.is_free(10.1, 100));
	p.release(125);
	EXPECT_TRUE(p.is_free(10.1, 1));
	// The claim time is kept: a new owner of 1 then holds off priority 0.
	EXPECT_TRUE(p.get(10.1, 1));
	EXPECT_FALSE(p.is_free(10.2, 0));
	p.release();
	EXPECT_TRUE(p.is_free(10.2, 0));

	// With a hold of 2 s the claim at 20.0 still stands at 21.5 and has run out at 22.1.
	p.set_ttl(2.0);
	p.get(20.0, 200);
	EXPECT_FALSE(p.is_free(21.5, 100));
	EXPECT_TRUE(p.is_free(22.1, 100));
}

TEST_F(ParamPriorityClock, lower_writer_refused_during_hold_accepted_after)
{
	ParamPriorityList list;
	list.set_nbr_param(4);
	ASSERT_TRUE(list.get(2, now(), ParamPriorityList::Prio_MIDI));
	advance(0.3);
	EXPECT_FALSE(list.get(2, now(), ParamPriorityList::Prio_HOST));
	// Other parameters are not held.
	EXPECT_TRUE(list.get(1, now(), ParamPriorityList::Prio_HOST));
	// Now 0.6 s after the MIDI claim. The refused host attempt at 0.3 s must not have renewed the
	// hold.
	advance(0.3);
	EXPECT_TRUE(list.is_free(2, now(), ParamPriorityList::Prio_HOST));
	EXPECT_TRUE(list.get(2, now(), ParamPriorityList::Prio_HOST));
	// The host now owns it; MIDI still wins at once.
	EXPECT_TRUE(list.get(2, now(), ParamPriorityList::Prio_MIDI));
}

TEST_F(ParamPriorityClock, a_writer_every_0_4_s_keeps_automation_out)
{
	ParamPriorityList list;
	list.set_nbr_param(1);
	// Each MIDI claim restarts the hold, so the host, 0.4 s behind the latest one, is refused
	// every round.
	for (int i = 0; i < 20; ++i)
	{
		ASSERT_TRUE(list.get(0, now(), ParamPriorityList::Prio_MIDI));
		advance(0.4);
		EXPECT_FALSE(list.get(0, now(), ParamPriorityList::Prio_HOST)) << i;
	}
	advance(0.2);
	EXPECT_TRUE(list.get(0, now(), ParamPriorityList::Prio_HOST));
}

TEST_F(ParamPriorityClock, list_release_all_ttl_and_resize)
{
	ParamPriorityList list;
	list.set_nbr_param(3);
	EXPECT_EQ(3, list.get_nbr_param());
	for (int i = 0; i < 3; ++i)
	{
		list.get(i, now(), ParamPriorityList::Prio_USER);
	}
	list.release(0, ParamPriorityList::Prio_HOST);
	EXPECT_FALSE(list.is_free(0, now(), ParamPriorityList::Prio_HOST));
	list.release(0, ParamPriorityList::Prio_USER);
	EXPECT_TRUE(list.is_free(0, now(), ParamPriorityList::Prio_HOST));

	// The new hold time must reach entries already claimed: after 1 s the default 0.5 s would have
	// let the host in.
	list.set_ttl(5.0);
	advance(1.0);
	EXPECT_FALSE(list.is_free(1, now(), ParamPriorityList::Prio_HOST));
	list.release_all();
	EXPECT_TRUE(list.is_free(1, now(), ParamPriorityList::Prio_HOST));

	// Shrink and grow: the entries at the end come back fresh (hold 0.5 s).
	list.get(2, now(), ParamPriorityList::Prio_USER);
	list.get(1, now(), ParamPriorityList::Prio_USER);
	list.set_nbr_param(2);
	list.set_nbr_param(3);
	EXPECT_TRUE(list.is_free(2, now(), ParamPriorityList::Prio_DISPLAY));
	EXPECT_FALSE(list.is_free(1, now(), ParamPriorityList::Prio_DISPLAY));
	list.get(2, now(), ParamPriorityList::Prio_USER);
	// 0.6 s is past the default hold of the recreated entry 2, but within the 5 s that entry 1
	// kept through the resizing.
	advance(0.6);
	EXPECT_TRUE(list.is_free(2, now(), ParamPriorityList::Prio_DISPLAY));
	EXPECT_FALSE(list.is_free(1, now(), ParamPriorityList::Prio_DISPLAY));
}
