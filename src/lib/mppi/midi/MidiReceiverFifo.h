#pragma once

#include "basic/LockFreeRingFifo.h"
#include "mppi/midi/MidiReceiverInterface.h"
#include "mppi/midi/MidiSyncEvent.h"

#include <atomic>

namespace mppi
{

// Carries MIDI from one other thread (the editor's on-screen keyboard, on the
// main thread) to the audio thread, whose time-stamped queue has no protection
// of its own. The producer's calls go into a lock-free ring; before each block
// the audio thread replays them, in the order sent, into the queue receiver,
// where they take its current time stamp. A full ring drops the event and
// counts it: the producer never waits on the audio thread. Time stamps of the
// producer are ignored, and so are the calls the queue would drop.
class MidiReceiverFifo : public virtual MidiReceiverInterface
{
public:
	static constexpr long DEFAULT_CAPACITY = 256;

	// Allocates the ring.
	explicit MidiReceiverFifo(long capacity = DEFAULT_CAPACITY);
	~MidiReceiverFifo() override = default;

	// Audio thread. Returns the number of events replayed. Most blocks bring
	// none: they read the ring's two positions and set up nothing.
	long flush(MidiReceiverInterface& dst) { return _ring.is_empty() ? 0 : replay(dst); }
	long get_nbr_dropped() const { return _nbr_dropped.load(std::memory_order_relaxed); }

private:
	// Each answers 1 when the event was taken, 0 when it was dropped.
	int do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag) override;
	int do_send_midi_note_off(int chn, int note, float velo) override;
	int do_send_midi_velo(int chn, int note, float velo) override;
	int do_send_midi_pitch_bend(int chn, float bend) override;
	int do_send_midi_program_change(int chn, long program) override;
	int do_send_midi_cc(int chn, int cc, int value) override;
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override;
	int do_send_midi_reset() override;

	int push(MidiSyncEvent const& event);
	long replay(MidiReceiverInterface& dst);

	// One slot of a ring always stays free.
	basic::LockFreeRingFifo<MidiSyncEvent> _ring;
	std::atomic<long> _nbr_dropped { 0 };
};

}  // namespace mppi
