#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace mppi
{

// A bounded queue of 4-byte MIDI packets from any number of threads (the
// host's parameter changes, the editor, the audio thread itself) to one
// consumer, the audio thread. Neither side locks, waits or allocates: a full
// queue refuses the packet, and a packet still being written is left for the
// next take. Each cell carries a sequence number that tells whose turn it is
// (a bounded queue after D. Vyukov).
class MidiPacketQueue
{
public:
	static constexpr long CAPACITY = 1024;

	MidiPacketQueue();
	MidiPacketQueue(MidiPacketQueue const&) = delete;
	MidiPacketQueue& operator=(MidiPacketQueue const&) = delete;

	// Any thread: false when CAPACITY packets wait already.
	bool push(uint32_t packet);
	// Consumer only: false when nothing is ready.
	bool pop(uint32_t& packet);

	static uint32_t pack(int b0, int b1, int b2, int b3);
	static void unpack(uint32_t packet, char (&byte_arr)[4]);

private:
	static_assert((CAPACITY & (CAPACITY - 1)) == 0, "a power of two");

	class Cell
	{
	public:
		std::atomic<size_t> _seq { 0 };
		uint32_t _packet = 0;
	};

	std::array<Cell, CAPACITY> _cell_arr;
	alignas(64) std::atomic<size_t> _push_pos { 0 };
	alignas(64) size_t _pop_pos = 0;
};

}  // namespace mppi
