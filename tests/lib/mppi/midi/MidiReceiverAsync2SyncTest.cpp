/*
 * Checks that a queue which takes time-stamped MIDI events hands them to synchronous receivers at
 * the right sample of a block. The fixture lets a recorder and the render callback write to one
 * shared trace, so the order of its strings shows how events and sub-blocks interleave. A stamp
 * has to be set before the send it belongs to, and it stays in force until another replaces it.
 * Delivery is driven by process_block, end_block or process_next_event. The last tests use
 * QueueTimeStamped on its own, with its length limit and overflow client.
 */
#include "mppi/midi/MidiReceiverAsync2Sync.h"
#include "mppi/midi/MidiReceiverSyncInterface.h"
#include "mppi/midi/QueueTimeStamped.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mppi;

namespace
{

// The tests see 64 twice with this type: as the longest sub-block and as the number of events held
// before an early flush.
typedef MidiReceiverAsync2Sync<64> Queue64;

// Receives synchronously and writes what it got into a shared trace.
class SyncRecorder : public MidiReceiverSyncInterface
{
public:
	// The trace is kept by reference, so it must outlive the recorder. Several recorders may share
	// one trace; the name tells their lines apart.
	SyncRecorder(std::string const& name, std::vector<std::string>& trace, int answer = 1)
	:	_name(name), _trace(trace), _answer(answer) {}

	std::string _name;
	std::vector<std::string>& _trace;
	// Read at each call, so a test can change it between deliveries. An answer of 2 keeps the
	// event from the receivers added later; 0 and 1 let it go on.
	int _answer;

private:
	// The handlers that are overridden here return through this function, so they give the queue
	// the same answer whatever the event is.
	int log(std::string const& txt)
	{
		_trace.push_back(_name + ":" + txt);
		return _answer;
	}
	int do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag) override
	{
		// std::to_string prints a float with six decimals and a bool as 0 or 1, so 60.5f reads
		// "60.500000". The expected strings depend on that form.
		return log("on " + std::to_string(chn) + " " + std::to_string(note) + " " + std::to_string(pitch)
			+ " " + std::to_string(value2) + " " + std::to_string(velo) + " " + std::to_string(flag));
	}
	int do_send_midi_note_off(int chn, int note, float velo) override
	{
		return log("off " + std::to_string(chn) + " " + std::to_string(note) + " " + std::to_string(velo));
	}
	int do_send_midi_velo(int chn, int note, float velo) override
	{
		return log("velo " + std::to_string(chn) + " " + std::to_string(note) + " " + std::to_string(velo));
	}
	int do_send_midi_pitch_bend(int chn, float bend) override
	{
		return log("bend " + std::to_string(chn) + " " + std::to_string(bend));
	}
	int do_send_midi_program_change(int chn, long program) override
	{
		return log("prog " + std::to_string(chn) + " " + std::to_string(program));
	}
	int do_send_midi_rpn(int, int, long) override { return log("rpn"); }
	int do_send_midi_nrpn(int, int, long) override { return log("nrpn"); }
	int do_send_midi_cc(int chn, int cc, int value) override
	{
		return log("cc " + std::to_string(chn) + " " + std::to_string(cc) + " " + std::to_string(value));
	}
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override
	{
		return log("cmd " + std::to_string(chn) + " " + std::to_string(cmd) + " " + std::to_string(data1)
			+ " " + std::to_string(data2));
	}
	int do_send_midi_sys_ex(long, const unsigned char*) override { return log("sysex"); }
	int do_send_midi_reset() override { return log("reset"); }
};

// A block loop that records where the sub-blocks fall among the events.
class BlockFixture : public ::testing::Test
{
protected:
	BlockFixture()
	{
		_queue.add_receiver(_rec);
	}

	// The callback writes to the same trace as the recorder. That is what makes the order of
	// sub-blocks and events testable.
	void render(long nbr_spl)
	{
		_queue.process_block(nbr_spl, [this] (long pos, long len)
		{
			_trace.push_back("render " + std::to_string(pos) + " " + std::to_string(len));
		});
	}

	void cc_at(long time_stamp, int cc)
	{
		// The stamp must come first: a send takes the one in force at that moment.
		_queue.set_time_stamp(time_stamp);
		_queue.send_midi_cc(0, cc, 0);
	}

	// Declared before _rec, which binds a reference to it, and _queue comes after both. Members
	// are destroyed in reverse, so the queue goes before the receiver it was given.
	std::vector<std::string> _trace;
	SyncRecorder _rec { "r", _trace };
	Queue64 _queue;
};

std::string cc_line(int n)
{
	return "r:cc 0 " + std::to_string(n) + " 0";
}

}  // namespace

TEST_F(BlockFixture, an_event_at_10_splits_a_64_sample_block)
{
	cc_at(10, 1);
	render(64);
	// The cut falls at the stamp, so 64 samples become 10 before the event and 64 - 10 = 54 after
	// it.
	EXPECT_EQ((std::vector<std::string>{ "render 0 10", cc_line(1), "render 10 54" }), _trace);
}

TEST_F(BlockFixture, sub_blocks_are_at_most_64_and_cut_at_each_stamp)
{
	cc_at(0, 1);
	cc_at(100, 2);
	cc_at(100, 3);
	cc_at(130, 4);
	render(200);
	// The first 100 samples exceed the limit and split into 64 + 36. Two events at 100 give no
	// empty sub-block between them. Then 130 - 100 = 30, and the last 70 samples split into 64 +
	// 6.
	EXPECT_EQ((std::vector<std::string>{
		cc_line(1), "render 0 64", "render 64 36", cc_line(2), cc_line(3), "render 100 30", cc_line(4), "render 130 64", "render 194 6",
	}), _trace);
}

TEST_F(BlockFixture, equal_stamps_keep_arrival_order_and_earlier_stamps_go_first)
{
	cc_at(20, 1);
	cc_at(20, 2);
	cc_at(5, 3);
	cc_at(20, 4);
	cc_at(5, 5);
	cc_at(40, 6);
	cc_at(0, 7);
	// Stamps 0, 5, 20 and 40 give the groups 7, then 3 and 5, then 1, 2 and 4, then 6. Stamp 40
	// lies past this block of 32, yet its event is not kept for the next one.
	render(32);
	EXPECT_EQ((std::vector<std::string>{
		cc_line(7), "render 0 5", cc_line(3), cc_line(5), "render 5 15", cc_line(1), cc_line(2), cc_line(4), "render 20 12", cc_line(6),
	}), _trace);
}

TEST_F(BlockFixture, late_and_negative_stamps)
{
	// At or past the block's end: after the last sub-block, in the same block.
	cc_at(-7, 2);
	cc_at(64, 1);
	render(64);
	// The stamp of -7 counts as already due, so its event comes before the first sub-block, as one
	// stamped 0 would.
	EXPECT_EQ((std::vector<std::string>{ cc_line(2), "render 0 64", cc_line(1) }), _trace);

	// No new stamp: the last one set stays, even from an earlier block.
	_trace.clear();
	_queue.send_midi_cc(0, 3, 0);
	render(10);
	// Stamp 64 is still in force and lies past a block of 10, so the event follows the only
	// sub-block.
	EXPECT_EQ((std::vector<std::string>{ "render 0 10", cc_line(3) }), _trace);
	EXPECT_FALSE(_queue.has_pending_event());
}

TEST_F(BlockFixture, a_full_slot_pool_flushes_in_stamp_order)
{
	// 64 events stamped backwards, then a 65th.
	for (int i = 0; i < 64; ++i)
	{
		// Controller i gets stamp 63 - i, so stamp order is the exact reverse of arrival order.
		cc_at(63 - i, i);
	}
	EXPECT_TRUE(_trace.empty());
	// With 64 events waiting, this send makes the queue deliver them at once, outside of any
	// block. The new event itself is not among them.
	cc_at(30, 64);
	ASSERT_EQ(64u, _trace.size());
	for (int i = 0; i < 64; ++i)
	{
		// Position i holds the event stamped i, which was sent as controller 63 - i.
		EXPECT_EQ(cc_line(63 - i), _trace[size_t(i)]);
	}
	// The 65th waits for its time.
	_trace.clear();
	render(64);
	EXPECT_EQ((std::vector<std::string>{ "render 0 30", cc_line(64), "render 30 34" }), _trace);
}

TEST_F(BlockFixture, every_kind_is_delivered_with_its_arguments_and_others_are_dropped)
{
	// One stamp serves all the sends below, so arrival order alone decides the delivery order, and
	// the block of 8 is cut once, into 3 + 5.
	_queue.set_time_stamp(3);
	// Nothing is delivered during a send, so the recorder's answer of 1 cannot come back here. The
	// 0 is the same for kinds that are queued and kinds that are dropped.
	EXPECT_EQ(0, _queue.send_midi_note_on(2, 60, 60.5f, 0.0f, 1.984375f, true));
	EXPECT_EQ(0, _queue.send_midi_note_off(2, 60, 0.5f));
	EXPECT_EQ(0, _queue.send_midi_velo(3, 61, 0.25f));
	EXPECT_EQ(0, _queue.send_midi_pitch_bend(4, -2.0f));
	// Cut to 32 bits when stored.
	EXPECT_EQ(0, _queue.send_midi_program_change(5, 0x100000003L));
	EXPECT_EQ(0, _queue.send_midi_cc(6, 7, 100));
	EXPECT_EQ(0, _queue.send_midi_chn_cmd(7, 11, 64, 127));
	EXPECT_EQ(0, _queue.send_midi_reset());
	// From here on the sends leave no line in the trace. The recorder would log rpn, nrpn and
	// sysex if they reached it, so their absence shows that the queue dropped them.
	EXPECT_EQ(0, _queue.send_midi_rpn(0, 1, 2));
	EXPECT_EQ(0, _queue.send_midi_nrpn(0, 1, 2));
	EXPECT_EQ(0, _queue.send_midi_rt_cmd(0xF8));
	EXPECT_EQ(0, _queue.send_midi_common_cmd(0xF2, 0, 0));
	const unsigned char sysex[] = { 0xF0, 0xF7 };
	EXPECT_EQ(0, _queue.send_midi_sys_ex(2, sysex));
	EXPECT_TRUE(_trace.empty());
	render(8);
	// The program number 2^32 + 3 keeps its low 32 bits and arrives as 3.
	EXPECT_EQ((std::vector<std::string>{
		"render 0 3",
		"r:on 2 60 60.500000 0.000000 1.984375 1",
		"r:off 2 60 0.500000",
		"r:velo 3 61 0.250000",
		"r:bend 4 -2.000000",
		"r:prog 5 3",
		"r:cc 6 7 100",
		"r:cmd 7 11 64 127",
		"r:reset",
		"render 3 5",
	}), _trace);
}

TEST(MidiReceiverAsync2Sync, an_answer_of_2_stops_later_receivers)
{
	std::vector<std::string> trace;
	// An answer of 0 does not stop the event: filter still gets what varnix has seen. Receivers
	// are called in the order they were added.
	SyncRecorder varnix("varnix", trace, 0);
	SyncRecorder filter("filter", trace, 2);
	SyncRecorder core("core", trace, 1);
	Queue64 queue;
	queue.add_receiver(varnix);
	queue.add_receiver(filter);
	queue.add_receiver(core);
	queue.send_midi_cc(1, 2, 3);
	// Delivers what is waiting without rendering anything.
	queue.end_block();
	filter._answer = 1;
	queue.send_midi_cc(1, 2, 4);
	queue.end_block();
	EXPECT_EQ((std::vector<std::string>{
		"varnix:cc 1 2 3", "filter:cc 1 2 3", "varnix:cc 1 2 4", "filter:cc 1 2 4", "core:cc 1 2 4",
	}), trace);
}

TEST(MidiReceiverAsync2Sync, without_receivers_events_are_taken_and_dropped)
{
	Queue64 queue;
	queue.set_time_stamp(5);
	queue.send_midi_note_on(0, 60, 60.0f, 0.0f, 1.0f, true);
	EXPECT_TRUE(queue.has_pending_event());
	// The delay is the stamp minus the block position: 5 - 0 = 5 here, and 5 - 8 = -3 once the
	// position has moved. A late event stays pending until it is processed.
	EXPECT_EQ(5, queue.get_next_event_delay());
	queue.advance_block_pos(8);
	EXPECT_EQ(-3, queue.get_next_event_delay());
	queue.process_next_event();
	EXPECT_FALSE(queue.has_pending_event());
}

TEST(MidiReceiverAsync2Sync, all_notes_off_goes_to_each_receiver_on_every_channel_at_once)
{
	std::vector<std::string> trace;
	// The answer of 2 would keep a queued event from b, but it has no such effect on the notes-off
	// call below.
	SyncRecorder a("a", trace, 2);
	SyncRecorder b("b", trace);
	Queue64 queue;
	queue.add_receiver(a);
	queue.add_receiver(b);
	queue.send_midi_cc(0, 1, 1);
	queue.sync_midi_all_notes_off();
	ASSERT_EQ(32u, trace.size());
	for (int chn = 0; chn < 16; ++chn)
	{
		// The first receiver gets all 16 channels before the second gets its own, hence the offset
		// of 16. Command 11 with controller 123 is the MIDI All Notes Off message.
		EXPECT_EQ("a:cmd " + std::to_string(chn) + " 11 123 0", trace[size_t(chn)]);
		EXPECT_EQ("b:cmd " + std::to_string(chn) + " 11 123 0", trace[size_t(16 + chn)]);
	}
	// Nothing queued by it; the earlier event still waits.
	EXPECT_TRUE(queue.has_pending_event());
}

namespace
{

class OverflowClient : public QueueTSClientInterface
{
public:
	void signal_queue_overflow() override { ++_nbr_calls; }
	int _nbr_calls = 0;
};

}  // namespace

TEST(QueueTimeStamped, a_full_queue_tells_its_client_and_drops)
{
	QueueTimeStamped<int, long> q;
	OverflowClient client;
	q.set_client(&client);
	q.set_max_len(2);
	int e[3] = { 10, 20, 30 };
	q.enqueue_event(5, e[0]);
	q.enqueue_event(1, e[1]);
	// The queue already holds its two events, so this one is refused although its stamp is the
	// earliest. A full queue does not evict an event to make room.
	q.enqueue_event(0, e[2]);
	EXPECT_EQ(1, client._nbr_calls);
	EXPECT_EQ(2, q.get_nbr_events());
	EXPECT_EQ(1, q.get_next_time_stamp());
	// Stamp 1 goes before stamp 5, so the value enqueued second comes out first.
	EXPECT_EQ(20, q.pop_event());
	EXPECT_EQ(10, q.pop_event());
	EXPECT_TRUE(q.is_empty());
}

TEST(QueueTimeStamped, an_early_event_arriving_mid_delivery_is_not_lost)
{
	QueueTimeStamped<int, long> q;
	q.set_max_len(8);
	int e[4] = { 1, 2, 3, 4 };
	q.enqueue_event(0, e[0]);
	q.enqueue_event(5, e[1]);
	q.enqueue_event(9, e[2]);
	EXPECT_EQ(1, q.pop_event());
	EXPECT_EQ(2, q.pop_event());
	// Earlier than both delivered ones: delivered next, nothing delivered twice.
	q.enqueue_event(3, e[3]);
	// Stamp 3 comes before the 9 still waiting, so value 4 precedes value 3.
	EXPECT_EQ(4, q.pop_event());
	EXPECT_EQ(3, q.pop_event());
	EXPECT_TRUE(q.is_empty());
}
