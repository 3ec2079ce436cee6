/*
 * Stores incoming MIDI calls in slots and plays them back to the receivers in step with rendering.
 * Each hook fills the slot that store_event has just queued; process_block then alternates between
 * delivering due events and rendering up to the next one. The two sides share the slot count and
 * the block position, which end_block sets back so that the next block's stamps count from its own
 * start.
 */
#pragma once

#include <algorithm>

namespace mppi
{

template <long N>
MidiReceiverAsync2Sync<N>::MidiReceiverAsync2Sync()
{
	// Matches the slot array: store_event empties the queue before it would need a slot beyond N.
	_queue.set_max_len(N);
	_queue.set_client(this);
}

template <long N>
void MidiReceiverAsync2Sync<N>::add_receiver(MidiReceiverSyncInterface& receiver)
{
	_receiver_list.push_back(&receiver);
}

template <long N>
void MidiReceiverAsync2Sync<N>::process_next_event()
{
	MidiSyncEvent const& event = _queue.pop_event();
	for (MidiReceiverSyncInterface* receiver_ptr : _receiver_list)
	{
		if (event.send_to(*receiver_ptr) == 2)
		{
			break;
		}
	}
}

template <long N>
void MidiReceiverAsync2Sync<N>::process_all_events()
{
	while (has_pending_event())
	{
		process_next_event();
	}
}

template <long N>
void MidiReceiverAsync2Sync<N>::end_block()
{
	process_all_events();
	// Only after delivery, since a count of 0 lets new events overwrite the slots.
	_slot_cnt = 0;
	_block_pos = 0;
}

template <long N>
void MidiReceiverAsync2Sync<N>::sync_midi_all_notes_off()
{
	for (MidiReceiverSyncInterface* receiver_ptr : _receiver_list)
	{
		for (int chn = 0; chn < 16; ++chn)
		{
			// Command 11 is the controller nibble. The answers are ignored, so a receiver cannot
			// keep the message from the next one.
			receiver_ptr->send_midi_chn_cmd(chn, 11, 123, 0);
		}
	}
}

template <long N>
template <class R>
void MidiReceiverAsync2Sync<N>::process_block(long nbr_spl, R&& render)
{
	long pos = 0;
	while (pos < nbr_spl)
	{
		long len = std::min(MAX_SUB_BLOCK_LEN, nbr_spl - pos);
		// A loop, as several events may share a stamp; 0 or less also takes those already late.
		while (has_pending_event() && get_next_event_delay() <= 0)
		{
			process_next_event();
		}
		if (has_pending_event())
		{
			// The delay is at least 1 here, as due events are gone, so each pass advances. With
			// 100 samples and an event at 70, the sub-blocks are 0-63, 64-69 and 70-99, the event
			// coming before the last.
			len = std::min(len, get_next_event_delay());
		}
		render(pos, len);
		advance_block_pos(len);
		pos += len;
	}
	end_block();
}

template <long N>
void MidiReceiverAsync2Sync<N>::do_set_time_stamp(long time_stamp)
{
	_time_stamp = std::max(time_stamp, 0L);
}

template <long N>
int MidiReceiverAsync2Sync<N>::do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag)
{
	store_event().set_note_on(chn, note, pitch, value2, velo, flag);
	// The receivers answer at delivery, too late for this caller.
	return 0;
}

template <long N>
int MidiReceiverAsync2Sync<N>::do_send_midi_note_off(int chn, int note, float velo)
{
	store_event().set_note_off(chn, note, velo);
	return 0;
}

template <long N>
int MidiReceiverAsync2Sync<N>::do_send_midi_velo(int chn, int note, float velo)
{
	store_event().set_velo(chn, note, velo);
	return 0;
}

template <long N>
int MidiReceiverAsync2Sync<N>::do_send_midi_pitch_bend(int chn, float bend)
{
	store_event().set_pitch_bend(chn, bend);
	return 0;
}

template <long N>
int MidiReceiverAsync2Sync<N>::do_send_midi_program_change(int chn, long program)
{
	store_event().set_program_change(chn, program);
	return 0;
}

template <long N>
int MidiReceiverAsync2Sync<N>::do_send_midi_cc(int chn, int cc, int value)
{
	store_event().set_cc(chn, cc, value);
	return 0;
}

template <long N>
int MidiReceiverAsync2Sync<N>::do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2)
{
	store_event().set_chn_cmd(chn, cmd, data1, data2);
	return 0;
}

template <long N>
int MidiReceiverAsync2Sync<N>::do_send_midi_reset()
{
	store_event().set_reset();
	return 0;
}

template <long N>
MidiSyncEvent& MidiReceiverAsync2Sync<N>::store_event()
{
	// Counts slots handed out, not events waiting: delivering an event does not free its slot by
	// itself.
	if (_slot_cnt > N - 1)
	{
		process_all_events();
		_slot_cnt = 0;
	}
	MidiSyncEvent& event = _slot_arr[size_t(_slot_cnt)];
	event._time_stamp = _time_stamp;
	++_slot_cnt;
	// Queued before its call is written; the hook must fill the slot through the returned
	// reference at once, before any delivery.
	_queue.enqueue_event(_time_stamp, event);
	return event;
}

}  // namespace mppi
