/*
 * Carries MIDI packets from a queue to the host in blocks of events. enqueue_event packs and
 * queues the bytes; once per audio block process_pre drains the queue into the current buffer,
 * calls the host with it and turns to the other buffer. init must have succeeded first, as
 * process_pre does nothing without an allocated block.
 */
#include "mppi/vst2linux/Vst2MidiOut.h"

#include "mppi/vst2linux/HostOpcode.h"

namespace mppi
{

int Vst2MidiOut::init()
{
	const int ret = MidiOut4BPacketMixin::init();
	if (ret != 0)
	{
		return ret;
	}
	for (EventBuffer& buf : _buf_arr)
	{
		// Sized in full here because take_packets puts pointers to these elements in the block: a
		// later resize would leave them dangling.
		buf._event_arr.assign(size_t(CAPACITY), vst2::VstMidiEvent {});
		buf._block_uptr = std::make_unique<EventsBlock>();
		buf._nbr_events = 0;
	}
	return 0;
}

void Vst2MidiOut::restore()
{
	MidiOut4BPacketMixin::restore();
}

int Vst2MidiOut::connect()
{
	_connected_flag.store(true, std::memory_order_release);
	return 0;
}

int Vst2MidiOut::disconnect()
{
	_connected_flag.store(false, std::memory_order_release);
	return 0;
}

int Vst2MidiOut::enqueue_event(int byte0, int byte1, int byte2, int byte3)
{
	return _queue.push(MidiPacketQueue::pack(byte0, byte1, byte2, byte3)) ? 1 : 0;
}

void Vst2MidiOut::set_host_callback(vst2::HostCallback callback, vst2::AEffect* effect_ptr)
{
	_host_callback = callback;
	_effect_ptr = effect_ptr;
}

void Vst2MidiOut::process_pre()
{
	if (! is_connected() || ! _buf_arr[0]._block_uptr)
	{
		return;
	}
	take_packets();
	EventBuffer& buf = _buf_arr[size_t(_cur_buf)];
	if (buf._nbr_events == 0)
	{
		return;
	}
	if (_host_callback != nullptr)
	{
		_host_callback(_effect_ptr, vst2::HostOpcode_PROCESS_EVENTS, 0, 0, buf._block_uptr->use(), 0.0f);
	}
	// After the switch, clear_events acts on the other buffer. In the opposite order it would zero
	// the count of the block just handed over.
	swap_buffer();
	clear_events();
}

void Vst2MidiOut::take_packets()
{
	EventBuffer& buf = _buf_arr[size_t(_cur_buf)];
	uint32_t packet = 0;
	// The room is tested before pop, which removes the packet: with a full buffer the rest stays
	// queued for the next block.
	while (buf._nbr_events < CAPACITY && _queue.pop(packet))
	{
		vst2::VstMidiEvent& event = buf._event_arr[size_t(buf._nbr_events)];
		event = vst2::VstMidiEvent {};
		event.type = vst2::EventType_MIDI;
		event.byteSize = EVENT_BYTE_SIZE;
		event.deltaFrames = 0;
		MidiPacketQueue::unpack(packet, event.midiData);
		buf._block_uptr->events[buf._nbr_events] = reinterpret_cast<vst2::VstEvent*>(&event);
		++buf._nbr_events;
		buf._block_uptr->numEvents = buf._nbr_events;
	}
}

int Vst2MidiOut::swap_buffer()
{
	_cur_buf = 1 - _cur_buf;
	return _cur_buf;
}

void Vst2MidiOut::clear_events()
{
	EventBuffer& buf = _buf_arr[size_t(_cur_buf)];
	buf._nbr_events = 0;
	if (buf._block_uptr)
	{
		buf._block_uptr->numEvents = 0;
	}
}

vst2::VstEvents* Vst2MidiOut::get_events()
{
	EventBuffer& buf = _buf_arr[size_t(_cur_buf)];
	return buf._block_uptr ? buf._block_uptr->use() : nullptr;
}

}  // namespace mppi
