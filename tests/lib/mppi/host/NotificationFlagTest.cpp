/*
 * Checks a flag that notifications raise and a polling reader lowers, plus a cascading variant
 * that also passes the news to a next receiver. A recording receiver shows who was told and in
 * which order. A notification arriving during a read is tested twice: injected from the reset
 * hook, and with a real producer thread.
 */
#include "mppi/host/NotificationFlag.h"
#include "mppi/host/NotificationFlagCascade.h"
#include "mppi/host/NotifierInterface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace mppi;

namespace
{

class Sender : public NotifierInterface
{
};

// Records which senders told it, in order.
class Receiver : public NotifiedInterface
{
public:
	// Keeps only the address, to compare identities; the sender may be gone by the time the list
	// is read.
	void notify(NotifierInterface& sender) override { _sender_list.push_back(&sender); }
	std::vector<NotifierInterface*> _sender_list;
};

// A notification that lands right behind the consumer's clear, as one from
// another thread would.
class RacedFlag : public NotificationFlag
{
public:
	bool _race_flag = false;

protected:
	void do_reset() override
	{
		if (_race_flag)
		{
			// Lowered before notify() so the race happens once: the second read_and_reset() in the
			// test then clears for good and the third returns false.
			_race_flag = false;
			Sender s;
			notify(s);
		}
	}
};

}  // namespace

TEST(NotificationFlag, set_notify_and_reset)
{
	NotificationFlag flag;
	EXPECT_FALSE(flag());
	EXPECT_TRUE(NotificationFlag(true).get_state());

	Sender s;
	flag.notify(s);
	flag.notify(s);
	EXPECT_TRUE(flag());
	flag.reset();
	EXPECT_FALSE(flag.get_state());
	flag.set();
	EXPECT_TRUE(flag.get_state());
}

TEST(NotificationFlag, read_and_reset_keeps_a_notification_arriving_after_the_read)
{
	RacedFlag flag;
	flag.set();
	flag._race_flag = true;
	EXPECT_TRUE(flag.read_and_reset());
	// The late notification waits for the next look.
	EXPECT_TRUE(flag.get_state());
	EXPECT_TRUE(flag.read_and_reset());
	EXPECT_FALSE(flag.read_and_reset());
}

TEST(NotificationFlagCascade, without_next_receiver_it_is_a_plain_flag)
{
	NotificationFlagCascade cascade;
	EXPECT_EQ(nullptr, cascade.get_notified());
	Sender s;
	cascade.notify(s);
	EXPECT_TRUE(cascade());
	cascade.reset();
	EXPECT_FALSE(cascade());
}

TEST(NotificationFlagCascade, forwards_at_once_naming_itself_as_the_sender)
{
	Receiver owner;
	NotificationFlagCascade a;
	NotificationFlagCascade b;
	a.set_notified(&owner);
	b.set_notified(&owner);

	Sender s;
	b.notify(s);
	a.set();
	ASSERT_EQ(2u, owner._sender_list.size());
	EXPECT_EQ(static_cast<NotifierInterface*>(&b), owner._sender_list[0]);
	EXPECT_EQ(static_cast<NotifierInterface*>(&a), owner._sender_list[1]);
	EXPECT_TRUE(a());
	EXPECT_TRUE(b());

	// A reset is not forwarded.
	a.reset();
	EXPECT_EQ(2u, owner._sender_list.size());
}

TEST(NotificationFlagCascade, a_chain_sets_every_flag_in_one_notify)
{
	Receiver end;
	NotificationFlagCascade first;
	NotificationFlagCascade middle;
	NotificationFlagCascade last;
	first.set_notified(&middle);
	middle.set_notified(&last);
	last.set_notified(&end);

	Sender s;
	first.notify(s);
	EXPECT_TRUE(first());
	EXPECT_TRUE(middle());
	EXPECT_TRUE(last());
	ASSERT_EQ(1u, end._sender_list.size());
	// Each link names itself as the sender, so the end sees last and neither first nor s.
	EXPECT_EQ(static_cast<NotifierInterface*>(&last), end._sender_list[0]);
}

TEST(NotificationFlag, the_last_change_of_another_thread_is_always_seen)
{
	constexpr int nbr_change = 20000;
	NotificationFlag flag;
	std::atomic<int> version { 0 };
	std::atomic<bool> done_flag { false };
	int seen = 0;

	std::thread consumer([&] {
		while (!done_flag.load())
		{
			if (flag.read_and_reset())
			{
				seen = version.load();
			}
		}
		// One more look after the producer's end, as the next tick would.
		if (flag.read_and_reset())
		{
			seen = version.load();
		}
	});
	for (int k = 1; k <= nbr_change; ++k)
	{
		// The version goes out before the flag, so a consumer that finds the flag raised reads
		// this version or a newer one.
		version.store(k);
		flag.set();
	}
	// Raised after the last set(): a consumer leaving its loop with 19999 still finds the flag up
	// in its extra look and reads 20000.
	done_flag.store(true);
	// seen is a plain int, so it may be read here only once the thread has ended.
	consumer.join();
	EXPECT_EQ(nbr_change, seen);
}
