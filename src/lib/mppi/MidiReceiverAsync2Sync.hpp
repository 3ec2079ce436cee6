/*
 * Stores incoming MIDI events with their time stamps and replays them to synchronous receivers at
 * the right place in the audio block. The send methods fill slots of a fixed array and enqueue
 * them; process_block cuts rendering at event times and delivers what is due. Slots are not freed
 * one by one: they are reused only after the queue has been emptied, at the end of a block or when
 * the array is full.
 */
#pragma once

#include <algorithm>

namespace mppi
{

template <long N>
MidiReceiverAsync2Sync<N>::MidiReceiverAsync2Sync()
{
	_queue.set_max_len(N);
	// Hands this object's address to the queue, so the receiver should stay where it was
	// constructed.
	_queue.set_client(this);
}

template <long N>
void MidiReceiverAsync2Sync<N>::add_receiver(MidiReceiverSyncInterface& receiver)
{
	// Receivers are not owned and must outlive this object. They are served in the order added,
	// and one added twice gets each event twice.
	_receiver_list.push_back(&receiver);
}

template <long N>
void MidiReceiverAsync2Sync<N>::process_next_event()
{
	// Needs a pending event; callers check has_pending_event() first.
	MidiSyncEvent const& event = _queue.pop_event();
	for (MidiReceiverSyncInterface* receiver_ptr : _receiver_list)
	{
		// A result of 2 ends the delivery, so receivers later in the list do not see this event.
		if (deliver(*receiver_ptr, event) == 2)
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
	// Delivers what is left, including events stamped at or past the block's end. This must
	// precede the slot reset, or new events could overwrite slots still queued.
	process_all_events();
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
			// Command 11 with data 123 is MIDI's All Notes Off. It goes past the queue to each
			// receiver, whatever they return; note-ons still queued are delivered later as usual.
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
		// Delivers due and overdue events before rendering. Afterwards the next delay is above 0,
		// so len stays positive and the loop advances.
		while (has_pending_event() && get_next_event_delay() <= 0)
		{
			process_next_event();
		}
		if (has_pending_event())
		{
			// Stops the piece at the next event: with 100 samples and an event at 40, it renders 0
			// to 39, delivers the event, then goes on from 40, if the sub-block limit allows
			// pieces that long.
			len = std::min(len, get_next_event_delay());
		}
		render(pos, len);
		// Moves the position that event delays are measured from, only after the piece is
		// rendered.
		advance_block_pos(len);
		pos += len;
	}
	// Runs for an empty block too, so its events are still delivered.
	end_block();
}

template <long N>
void MidiReceiverAsync2Sync<N>::do_set_time_stamp(long time_stamp)
{
	// Negative stamps count as the block's start. The stamp applies to all events stored until the
	// next call.
	_time_stamp = std::max(time_stamp, 0L);
}

template <long N>
int MidiReceiverAsync2Sync<N>::do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag)
{
	MidiSyncEvent& event = store_event(MidiSyncEvent::Type_NOTE_ON, chn);
	event._arg._note_on = { note, pitch, value2, velo, flag };
	return 0;
}

template <long N>
int MidiReceiverAsync2Sync<N>::do_send_midi_note_off(int chn, int note, float velo)
{
	MidiSyncEvent& event = store_event(MidiSyncEvent::Type_NOTE_OFF, chn);
	event._arg._note_velo = { note, velo };
	return 0;
}

template <long N>
int MidiReceiverAsync2Sync<N>::do_send_midi_velo(int chn, int note, float velo)
{
	MidiSyncEvent& event = store_event(MidiSyncEvent::Type_VELO, chn);
	event._arg._note_velo = { note, velo };
	return 0;
}

template <long N>
int MidiReceiverAsync2Sync<N>::do_send_midi_pitch_bend(int chn, float bend)
{
	MidiSyncEvent& event = store_event(MidiSyncEvent::Type_PITCH_BEND, chn);
	event._arg._pitch_bend = { bend };
	return 0;
}

template <long N>
int MidiReceiverAsync2Sync<N>::do_send_midi_program_change(int chn, long program)
{
	MidiSyncEvent& event = store_event(MidiSyncEvent::Type_PROG_CHANGE, chn);
	// Kept in 32 bits and widened to long again on delivery.
	event._arg._prog_change = { int32_t(program) };
	return 0;
}

template <long N>
int MidiReceiverAsync2Sync<N>::do_send_midi_cc(int chn, int cc, int value)
{
	MidiSyncEvent& event = store_event(MidiSyncEvent::Type_CC, chn);
	event._arg._cc = { cc, value };
	return 0;
}

template <long N>
int MidiReceiverAsync2Sync<N>::do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2)
{
	MidiSyncEvent& event = store_event(MidiSyncEvent::Type_CHN_CMD, chn);
	event._arg._chn_cmd = { cmd, data1, data2 };
	return 0;
}

template <long N>
int MidiReceiverAsync2Sync<N>::do_send_midi_reset()
{
	store_event(MidiSyncEvent::Type_RESET, 0);
	return 0;
}

template <long N>
MidiSyncEvent& MidiReceiverAsync2Sync<N>::store_event(MidiSyncEvent::Type type, int chn)
{
	// Counts slots used since the last reset, not events still waiting. With N = 4 the fifth event
	// finds the array full, so everything queued is delivered at once, ahead of its time if need
	// be, and slot 0 is reused.
	if (_slot_cnt > N - 1)
	{
		process_all_events();
		_slot_cnt = 0;
	}
	MidiSyncEvent& event = _slot_arr[size_t(_slot_cnt)];
	event._time_stamp = _time_stamp;
	++_slot_cnt;
	// Enqueued before kind, channel and arguments are written, which requires the queue to refer
	// to the slot itself. Nothing may deliver it until the send method has finished filling it.
	_queue.enqueue_event(_time_stamp, event);
	event._type = type;
	event._chn = chn;
	return event;
}

template <long N>
int MidiReceiverAsync2Sync<N>::deliver(MidiReceiverSyncInterface& receiver, MidiSyncEvent const& event)
{
	auto const& arg = event._arg;
	// Each case must read the argument member its send method wrote; note-off and velocity events
	// share _note_velo.
	switch (event._type)
	{
	case MidiSyncEvent::Type_NOTE_ON:
		return receiver.send_midi_note_on(
			event._chn, arg._note_on._note, arg._note_on._pitch,
			arg._note_on._value2, arg._note_on._velo, arg._note_on._flag
		);
	case MidiSyncEvent::Type_NOTE_OFF:
		return receiver.send_midi_note_off(event._chn, arg._note_velo._note, arg._note_velo._velo);
	case MidiSyncEvent::Type_VELO:
		return receiver.send_midi_velo(event._chn, arg._note_velo._note, arg._note_velo._velo);
	case MidiSyncEvent::Type_PITCH_BEND:
		return receiver.send_midi_pitch_bend(event._chn, arg._pitch_bend._bend);
	case MidiSyncEvent::Type_PROG_CHANGE:
		return receiver.send_midi_program_change(event._chn, long(arg._prog_change._program));
	case MidiSyncEvent::Type_CC:
		return receiver.send_midi_cc(event._chn, arg._cc._cc, arg._cc._value);
	case MidiSyncEvent::Type_CHN_CMD:
		return receiver.send_midi_chn_cmd(event._chn, arg._chn_cmd._cmd, arg._chn_cmd._data1, arg._chn_cmd._data2);
	case MidiSyncEvent::Type_RESET:
		return receiver.send_midi_reset();
	default:
		// Unknown kinds are skipped.
		return 2;
	}
}

}  // namespace mppi
