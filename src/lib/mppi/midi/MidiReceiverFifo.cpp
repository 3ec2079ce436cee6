/*
 * Packs each producer call into a MidiSyncEvent and pushes it into the ring, from which replay
 * takes the events out and turns them back into calls on the destination. The ring is the link
 * between the two threads, together with the counter of dropped events. The producer side must
 * stay with one thread and the replay with another.
 */
#include "mppi/midi/MidiReceiverFifo.h"

namespace mppi
{

// One slot more than asked, because one stays free: a capacity of 256 makes a ring of 257.
MidiReceiverFifo::MidiReceiverFifo(long capacity)
:	_ring(capacity + 1)
{
}

long MidiReceiverFifo::replay(MidiReceiverInterface& dst)
{
	long nbr_events = 0;
	MidiSyncEvent event;
	// Runs until the ring is found empty, so events pushed during the replay are delivered and
	// counted too.
	while (_ring.pop(event))
	{
		event.send_to(dst);
		++nbr_events;
	}
	return nbr_events;
}

int MidiReceiverFifo::do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag)
{
	MidiSyncEvent event;
	event.set_note_on(chn, note, pitch, value2, velo, flag);
	return push(event);
}

int MidiReceiverFifo::do_send_midi_note_off(int chn, int note, float velo)
{
	MidiSyncEvent event;
	event.set_note_off(chn, note, velo);
	return push(event);
}

int MidiReceiverFifo::do_send_midi_velo(int chn, int note, float velo)
{
	MidiSyncEvent event;
	event.set_velo(chn, note, velo);
	return push(event);
}

int MidiReceiverFifo::do_send_midi_pitch_bend(int chn, float bend)
{
	MidiSyncEvent event;
	event.set_pitch_bend(chn, bend);
	return push(event);
}

int MidiReceiverFifo::do_send_midi_program_change(int chn, long program)
{
	MidiSyncEvent event;
	event.set_program_change(chn, program);
	return push(event);
}

int MidiReceiverFifo::do_send_midi_cc(int chn, int cc, int value)
{
	MidiSyncEvent event;
	event.set_cc(chn, cc, value);
	return push(event);
}

int MidiReceiverFifo::do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2)
{
	MidiSyncEvent event;
	event.set_chn_cmd(chn, cmd, data1, data2);
	return push(event);
}

int MidiReceiverFifo::do_send_midi_reset()
{
	MidiSyncEvent event;
	event.set_reset();
	return push(event);
}

int MidiReceiverFifo::push(MidiSyncEvent const& event)
{
	if (! _ring.push(event))
	{
		// Relaxed is enough: the count stands alone and orders no other data between the threads.
		_nbr_dropped.fetch_add(1, std::memory_order_relaxed);
		return 0;
	}
	return 1;
}

}  // namespace mppi
