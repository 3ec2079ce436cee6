/*
 * Checks a FIFO that stores MIDI calls and replays them into another receiver when flush is
 * called. The target may be the time-stamping queue or a plain recorder. One thread may send while
 * another flushes; a full ring loses the new event and counts it, so a reader must expect gaps but
 * no change of order.
 */
#include "mppi/midi/MidiReceiverAsync2Sync.h"
#include "mppi/midi/MidiReceiverFifo.h"
#include "mppi/midi/MidiReceiverSyncInterface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace mppi;

namespace
{

class CcRecorder : public MidiReceiverSyncInterface
{
public:
	std::vector<int> _value_list;
	std::vector<std::string> _other_list;

private:
	// Only the value is kept; the tests use it as a serial number to spot gaps and swaps.
	int do_send_midi_cc(int, int, int value) override { _value_list.push_back(value); return 1; }
	int do_send_midi_note_on(int chn, int note, float, float, float, bool) override
	{
		_other_list.push_back("on " + std::to_string(chn) + " " + std::to_string(note));
		return 1;
	}
	int do_send_midi_pitch_bend(int chn, float bend) override
	{
		_other_list.push_back("bend " + std::to_string(chn) + " " + std::to_string(bend));
		return 1;
	}
	int do_send_midi_reset() override { _other_list.push_back("reset"); return 1; }
};

}  // namespace

TEST(MidiReceiverFifo, replays_in_order_with_the_queues_current_stamp)
{
	MidiReceiverFifo fifo(8);
	MidiReceiverAsync2Sync<64> queue;
	CcRecorder rec;
	queue.add_receiver(rec);

	// This stamp is not replayed: the events take the one set on the queue before the flush.
	fifo.set_time_stamp(40);
	EXPECT_EQ(1, fifo.send_midi_note_on(1, 60, 60.0f, 0.0f, 1.0f, true));
	fifo.send_midi_pitch_bend(2, 0.5f);
	fifo.send_midi_reset();
	// The 0 means the event was not taken, which the flush count of 3 confirms.
	EXPECT_EQ(0, fifo.send_midi_rpn(0, 1, 2));
	EXPECT_TRUE(rec._other_list.empty());

	queue.set_time_stamp(0);
	EXPECT_EQ(3, fifo.flush(queue));
	EXPECT_EQ(0, fifo.flush(queue));
	// Stamped 0 by the queue: delivered before the first sub-block.
	std::vector<long> render_pos;
	queue.process_block(16, [&] (long pos, long) { render_pos.push_back(pos); });
	EXPECT_EQ((std::vector<std::string>{ "on 1 60", "bend 2 0.500000", "reset" }), rec._other_list);
	EXPECT_EQ((std::vector<long>{ 0 }), render_pos);
}

TEST(MidiReceiverFifo, a_full_ring_drops_and_counts)
{
	MidiReceiverFifo fifo(4);
	CcRecorder rec;
	for (int i = 0; i < 6; ++i)
	{
		fifo.send_midi_cc(0, 1, i);
	}
	EXPECT_EQ(2, fifo.get_nbr_dropped());
	fifo.flush(rec);
	// Events 4 and 5 found the ring of 4 full and were lost; the older ones stay untouched.
	EXPECT_EQ((std::vector<int>{ 0, 1, 2, 3 }), rec._value_list);
}

TEST(MidiReceiverFifo, another_thread_feeds_the_audio_side_in_order)
{
	const int nbr_events = 20000;
	MidiReceiverFifo fifo(64);
	CcRecorder rec;
	std::atomic<bool> done_flag { false };
	std::thread producer([&]
	{
		for (int i = 0; i < nbr_events; ++i)
		{
			fifo.send_midi_cc(0, 1, i);
		}
		done_flag = true;
	});
	// Flushing while the producer runs keeps making room in a ring much smaller than the number of
	// events.
	while (! done_flag)
	{
		fifo.flush(rec);
	}
	producer.join();
	// Picks up events sent after the loop's last flush but before the flag was seen.
	fifo.flush(rec);

	// Drops depend on thread timing, so only the sum of received and dropped events is fixed.
	EXPECT_EQ(nbr_events, long(rec._value_list.size()) + fifo.get_nbr_dropped());
	for (size_t i = 1; i < rec._value_list.size(); ++i)
	{
		// Strictly rising values allow gaps but rule out duplicates and swaps.
		ASSERT_LT(rec._value_list[i - 1], rec._value_list[i]);
	}
}
