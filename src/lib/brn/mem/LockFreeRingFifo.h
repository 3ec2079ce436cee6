#pragma once

#include "brn/conc/AioAddMod.h"
#include "brn/conc/AtomicIntOp.h"
#include "brn/sys/Interlocked.h"

namespace brn::mem
{

// Single-producer single-consumer ring of fixed-size elements, used in place:
// the producer fills the block it is given and advances the write position, the
// consumer uses its block and advances the read position. One element always
// stays free, so a ring of size n holds at most n - 1 elements.
template <class T>
class LockFreeRingFifo
{
public:
	explicit LockFreeRingFifo(long size);
	virtual ~LockFreeRingFifo();

	LockFreeRingFifo(LockFreeRingFifo const&) = delete;
	LockFreeRingFifo& operator=(LockFreeRingFifo const&) = delete;

	T* use_data_block_write(long& len);
	T* use_data_block_read(long& len) const;
	void advance_write_pos(long n);
	void advance_read_pos(long n);

	long get_size() const { return _size; }
	long get_nbr_elt() const;
	long get_nbr_free() const;
	bool is_full() const { return get_nbr_free() == 0; }
	bool is_empty() const { return get_write_pos() == get_read_pos(); }

	long get_write_pos() const { return __atomic_load_n(&_write_pos, __ATOMIC_ACQUIRE); }
	long get_read_pos() const { return __atomic_load_n(&_read_pos, __ATOMIC_ACQUIRE); }

private:
	T* _data_ptr;
	long volatile _write_pos;
	long volatile _read_pos;
	long _size;
};

template <class T>
LockFreeRingFifo<T>::LockFreeRingFifo(long size)
:	_data_ptr(new T[size])
,	_write_pos(0)
,	_read_pos(0)
,	_size(size)
{
	sys::Interlocked::exchange_int64(_write_pos, 0L);
	sys::Interlocked::exchange_int64(_read_pos, 0L);
}

template <class T>
LockFreeRingFifo<T>::~LockFreeRingFifo()
{
	delete[] _data_ptr;
	_data_ptr = nullptr;
}

template <class T>
T* LockFreeRingFifo<T>::use_data_block_write(long& len)
{
	const long write = get_write_pos();
	const long read = get_read_pos();
	const long nbr_free = (read + _size - write - 1) % _size;
	len = (read > write) ? nbr_free : ((nbr_free < _size - write) ? nbr_free : _size - write);
	return _data_ptr + write;
}

template <class T>
T* LockFreeRingFifo<T>::use_data_block_read(long& len) const
{
	const long write = get_write_pos();
	const long read = get_read_pos();
	len = (read > write) ? _size - read : write - read;
	return _data_ptr + read;
}

template <class T>
void LockFreeRingFifo<T>::advance_write_pos(long n)
{
	conc::AtomicIntOp::exec_new(_write_pos, conc::AioAddMod<long>(n, _size));
}

template <class T>
void LockFreeRingFifo<T>::advance_read_pos(long n)
{
	conc::AtomicIntOp::exec_new(_read_pos, conc::AioAddMod<long>(n, _size));
}

template <class T>
long LockFreeRingFifo<T>::get_nbr_elt() const
{
	return (get_write_pos() + _size - get_read_pos()) % _size;
}

template <class T>
long LockFreeRingFifo<T>::get_nbr_free() const
{
	return (get_read_pos() + _size - get_write_pos() - 1) % _size;
}

}  // namespace brn::mem
