#pragma once

#include "mppi/midi/MidiOut4BPacketMixin.h"
#include "mppi/midi/MidiPacketQueue.h"
#include "mppi/vst2linux/AEffect.h"
#include "mppi/vst2linux/Vst2Component.h"
#include "mppi/vst2linux/VstEvents.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace mppi
{

// The plug-in's MIDI output to the host: the packets of the MIDI framework
// (parameters bound to controllers) become VstMidiEvent records (byteSize 32,
// deltaFrames 0) that the host gets at the start of the next audio block.
//
// Packets may come from any thread. They wait in a lock-free queue of 1024
// (a packet beyond that is refused) until the audio thread's process_pre
// moves them into the current buffer, hands it to the host and switches to
// the other buffer; the one just handed over stays untouched while the host
// may still read it. Only the audio thread touches the two buffers. While
// disconnected nothing is sent and packets keep waiting.
class Vst2MidiOut
:	public MidiOut4BPacketMixin
,	public Vst2Component
{
public:
	static constexpr int CAPACITY = int(MidiPacketQueue::CAPACITY);
	static constexpr int EVENT_BYTE_SIZE = 32;

	Vst2MidiOut() = default;
	~Vst2MidiOut() override = default;

	// Sizes both buffers; before it nothing reaches the host.
	int init() override;
	void restore() override;
	int connect() override;
	int disconnect() override;
	void process_pre() override;
	void process_post() override {}
	int enqueue_event(int byte0, int byte1, int byte2, int byte3) override;

	// The host's callback, set by the adapter; none: blocks are discarded.
	void set_host_callback(vst2::HostCallback callback, vst2::AEffect* effect_ptr);
	bool is_connected() const { return _connected_flag.load(std::memory_order_acquire); }

	// Audio thread.
	int swap_buffer();
	void clear_events();
	vst2::VstEvents* get_events();

private:
	typedef vst2::VstEventsBlock<CAPACITY> EventsBlock;

	class EventBuffer
	{
	public:
		std::vector<vst2::VstMidiEvent> _event_arr;
		std::unique_ptr<EventsBlock> _block_uptr;
		int32_t _nbr_events = 0;
	};

	void do_set_time_stamp(long /*time_stamp*/) override {}
	// Moves waiting packets into the current buffer.
	void take_packets();

	MidiPacketQueue _queue;
	std::array<EventBuffer, 2> _buf_arr;
	int32_t _cur_buf = 0;
	std::atomic<bool> _connected_flag { false };
	vst2::HostCallback _host_callback = nullptr;
	vst2::AEffect* _effect_ptr = nullptr;
};

}  // namespace mppi
