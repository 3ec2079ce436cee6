/*
 * Passes packets through a ring of cells whose sequence numbers replace a lock. A producer claims
 * a position, writes the packet and then marks the cell ready; the consumer reads it and frees the
 * cell for the next lap. Positions keep counting up, and the mask maps them to cells.
 */
#include "mppi/midi/MidiPacketQueue.h"

namespace mppi
{

namespace
{

constexpr size_t mask = size_t(MidiPacketQueue::CAPACITY - 1);

}  // namespace

MidiPacketQueue::MidiPacketQueue()
{
	for (size_t pos = 0; pos < _cell_arr.size(); ++pos)
	{
		_cell_arr[pos]._seq.store(pos, std::memory_order_relaxed);
	}
}

bool MidiPacketQueue::push(uint32_t packet)
{
	size_t pos = _push_pos.load(std::memory_order_relaxed);
	for ( ; ; )
	{
		Cell& cell = _cell_arr[pos & mask];
		const size_t seq = cell._seq.load(std::memory_order_acquire);
		// 0 means the cell is free for this position, a positive value that another producer has
		// claimed it. After 1024 pushes and no pop, position 1024 meets cell 0 with sequence 1:
		// -1023, so the queue is full.
		const std::ptrdiff_t diff = std::ptrdiff_t(seq) - std::ptrdiff_t(pos);
		if (diff == 0)
		{
			if (_push_pos.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed))
			{
				cell._packet = packet;
				// Stored after the packet, with release, so that a consumer seeing the new number
				// also sees the packet.
				cell._seq.store(pos + 1, std::memory_order_release);
				return true;
			}
		}
		else if (diff < 0)
		{
			return false;
		}
		else
		{
			pos = _push_pos.load(std::memory_order_relaxed);
		}
	}
}

bool MidiPacketQueue::pop(uint32_t& packet)
{
	Cell& cell = _cell_arr[_pop_pos & mask];
	if (cell._seq.load(std::memory_order_acquire) != _pop_pos + 1)
	{
		return false;
	}
	packet = cell._packet;
	// The cell popped at position 0 gets 1024, the next push position that maps to it.
	cell._seq.store(_pop_pos + CAPACITY, std::memory_order_release);
	++_pop_pos;
	return true;
}

uint32_t MidiPacketQueue::pack(int b0, int b1, int b2, int b3)
{
	return (uint32_t(b0 & 255) << 24) | (uint32_t(b1 & 255) << 16) | (uint32_t(b2 & 255) << 8) | uint32_t(b3 & 255);
}

void MidiPacketQueue::unpack(uint32_t packet, char (&byte_arr)[4])
{
	for (int pos = 0; pos < 4; ++pos)
	{
		byte_arr[pos] = char(uint8_t(packet >> (24 - 8 * pos)));
	}
}

}  // namespace mppi
