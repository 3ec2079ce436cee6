#pragma once

#include "mppi/midi/MidiReceiverInterface.h"
#include "mppi/midi/MidiReceiverSyncInterface.h"
#include "mppi/midi/MidiSyncEvent.h"
#include "mppi/midi/QueueTSClientInterface.h"
#include "mppi/midi/QueueTimeStamped.h"

#include <array>
#include <cstddef>
#include <vector>

namespace mppi
{

// Decouples the arrival of MIDI from rendering. Events arrive stamped in
// samples from the start of the host block, are stored in N fixed slots and
// queued by stamp; the block loop takes them out when rendering reaches their
// stamp and hands each to the synchronous receivers, in registration order,
// until one answers 2. RPN, NRPN, real-time, common and system-exclusive calls
// are dropped.
//
// Audio thread only: storing, the block loop and delivery allocate nothing,
// lock nothing and wait on nothing. add_receiver belongs to initialisation.
// A slot is reused only once every queued event has been delivered: after
// end_block, or when event N + 1 arrives before the block is rendered, which
// delivers the N queued ones at once, ahead of their time.
template <long N>
class MidiReceiverAsync2Sync
:	public QueueTSClientInterface
,	public virtual MidiReceiverInterface
{
	static_assert(N > 0, "at least one slot");

public:
	// Longest sub-block rendered without looking at the queue.
	static constexpr long MAX_SUB_BLOCK_LEN = 64;

	MidiReceiverAsync2Sync();
	~MidiReceiverAsync2Sync() override = default;

	void signal_queue_overflow() override {}
	void add_receiver(MidiReceiverSyncInterface& receiver);
	// Belongs to teardown, like add_receiver to initialisation.
	void clear_receivers() { _receiver_list.clear(); }
	long get_nbr_receivers() const { return long(_receiver_list.size()); }

	bool has_pending_event() const { return ! _queue.is_empty(); }
	// Samples until the next event is due, 0 or less when it is due now. Only
	// while an event is pending.
	long get_next_event_delay() const { return _queue.get_next_time_stamp() - _block_pos; }
	// Only while an event is pending.
	void process_next_event();
	void advance_block_pos(long nbr_spl) { _block_pos += nbr_spl; }
	void process_all_events();
	// Delivers what is left, then the slots and the block position start over.
	// The current time stamp stays.
	void end_block();
	// All Notes Off (controller 123) on channels 0-15 to each receiver in turn,
	// at once; nothing is queued.
	void sync_midi_all_notes_off();

	// The render of one host block of nbr_spl samples: sub-blocks of at most
	// MAX_SUB_BLOCK_LEN samples, cut at event stamps, each event delivered
	// before the sub-block that starts at its stamp; events stamped at or past
	// the end are delivered after the last sub-block. render (long pos,
	// long len) renders one sub-block.
	template <class R>
	void process_block(long nbr_spl, R&& render);

private:
	void do_set_time_stamp(long time_stamp) override;
	int do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag) override;
	int do_send_midi_note_off(int chn, int note, float velo) override;
	int do_send_midi_velo(int chn, int note, float velo) override;
	int do_send_midi_pitch_bend(int chn, float bend) override;
	int do_send_midi_program_change(int chn, long program) override;
	int do_send_midi_cc(int chn, int cc, int value) override;
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override;
	int do_send_midi_reset() override;

	// The slot of a new event, stamped and queued; the caller writes the call.
	MidiSyncEvent& store_event();

	std::array<MidiSyncEvent, size_t(N)> _slot_arr {};
	QueueTimeStamped<MidiSyncEvent, long> _queue;
	long _slot_cnt = 0;
	std::vector<MidiReceiverSyncInterface*> _receiver_list;
	// Never negative.
	long _time_stamp = 0;
	// Samples already rendered of the current host block.
	long _block_pos = 0;
};

}  // namespace mppi

#include "mppi/midi/MidiReceiverAsync2Sync.hpp"
