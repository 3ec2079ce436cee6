/*
 * Checks that a port passes events from several sending threads to one receiver without loss and
 * in each sender's order, and that events still queued when the port is destroyed go back to the
 * event pool. Payload contents and free-cell counts serve as evidence.
 */
#include "brn/task/Event.h"
#include "brn/task/EventProvider.h"
#include "brn/task/Port.h"
#include "brn/zlog/Debugger.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using brn::task::Event;
using brn::task::EventProvider;
using brn::task::Port;

TEST(Port, every_event_sent_from_eight_threads_is_received_once)
{
	constexpr int NBR_SENDERS = 8;
	constexpr int NBR_MSG = 2000;
	Port port;
	std::vector<std::thread> thread_arr;
	for (int s = 0; s < NBR_SENDERS; ++s)
	{
		thread_arr.emplace_back([&port, s] () {
			for (int i = 0; i < NBR_MSG; ++i)
			{
				Event& e = Event::get("void Test::sender()");
				e.push(s);
				e.push(i);
				e.push(std::string("text ") + std::to_string(i));
				port.send(e);
			}
		});
	}
	// Holds the message number due next from each sender; senders may interleave freely, but a gap
	// or repeat within one breaks the match.
	std::vector<int> next(NBR_SENDERS, 0);
	bool all_ok = true;
	for (int n = 0; n < NBR_SENDERS * NBR_MSG; ++n)
	{
		Event h = port.recv();
		const int s = h.pop<int>();
		const int i = h.pop<int>();
		const std::string text = h.pop<std::string>();
		// One queue: each sender's events arrive in the order it sent them.
		all_ok = all_ok && s >= 0 && s < NBR_SENDERS && i == next [s]
		      && text == "text " + std::to_string(i);
		// A wrong sender number must not index the vector, here or in the check above, where the
		// range test comes first.
		if (s >= 0 && s < NBR_SENDERS)
		{
			next [s] = i + 1;
		}
	}
	for (auto& t : thread_arr)
	{
		t.join();
	}
	EXPECT_TRUE(all_ok);
	for (int s = 0; s < NBR_SENDERS; ++s)
	{
		EXPECT_EQ(NBR_MSG, next [s]);
	}
}

TEST(Port, events_left_in_a_destroyed_port_are_logged_and_returned)
{
	EventProvider& provider = EventProvider::use_instance();
	plx_test::LogCapture log;
	const int nbr_free = provider.use_pool().get_nbr_free_cells();
	{
		// The inner block destroys the port while the log capture is still alive to record the two
		// dropped events.
		Port port;
		port.send(Event::get("void Test::left_a()"));
		port.send(Event::get("void Test::left_b()"));
		EXPECT_EQ(nbr_free - 2, provider.use_pool().get_nbr_free_cells());
	}
	EXPECT_EQ(nbr_free, provider.use_pool().get_nbr_free_cells());
	ASSERT_EQ(2u, log.lines().size());
	for (auto const& l : log.lines())
	{
		EXPECT_EQ(brn::zlog::Debugger::Level_INFO, l.level);
		EXPECT_EQ("event dropped in port dtor", l.msg);
	}
}
