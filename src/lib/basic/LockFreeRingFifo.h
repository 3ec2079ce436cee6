#pragma once

#include "brn/mem/LockFreeRingFifo.h"

namespace basic
{

// Single-producer single-consumer ring of messages copied by value, between the
// audio thread and the host's other threads. One slot always stays free: a ring
// of size n holds at most n - 1 messages. The message is copied before the
// position that publishes it moves (release), and read after the position is
// seen (acquire), so neither side sees a half-copied message. Never blocks and
// never allocates after construction.
template <class T>
class LockFreeRingFifo
{
public:
	explicit LockFreeRingFifo(long size) : _ring(size) {}
	virtual ~LockFreeRingFifo() = default;

	LockFreeRingFifo(LockFreeRingFifo const&) = delete;
	LockFreeRingFifo& operator=(LockFreeRingFifo const&) = delete;

	// Producer side. False when the ring is full: the message is refused.
	bool push(T const& msg);
	// Consumer side. False when the ring is empty: msg is left as it was.
	bool pop(T& msg);

	long get_size() const { return _ring.get_size(); }
	long get_write_pos() const { return _ring.get_write_pos(); }
	long get_read_pos() const { return _ring.get_read_pos(); }
	long get_nbr_elt() const { return _ring.get_nbr_elt(); }
	bool is_empty() const { return _ring.is_empty(); }
	bool is_full() const { return _ring.is_full(); }

private:
	brn::mem::LockFreeRingFifo<T> _ring;
};

template <class T>
bool LockFreeRingFifo<T>::push(T const& msg)
{
	long len = 0;
	T* slot_ptr = _ring.use_data_block_write(len);
	if (len < 1)
	{
		return false;
	}
	*slot_ptr = msg;
	_ring.advance_write_pos(1);
	return true;
}

template <class T>
bool LockFreeRingFifo<T>::pop(T& msg)
{
	long len = 0;
	T const* slot_ptr = _ring.use_data_block_read(len);
	if (len < 1)
	{
		return false;
	}
	msg = *slot_ptr;
	_ring.advance_read_pos(1);
	return true;
}

}  // namespace basic
