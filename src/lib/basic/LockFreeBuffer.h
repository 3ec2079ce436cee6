#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace basic
{

// Hands whole objects from one writer thread to one reader thread without
// locks. Only the newest post is delivered: posts that the reader has not taken
// are replaced. A read during a write takes nothing and leaves the object
// unread. A new buffer holds one unread default object; owners that do not want
// it call mark_as_read() first.
//
// Three slots: the writer's, the reader's and a middle one holding the last
// complete post. The writer fills its own slot and swaps it with the middle one;
// the reader swaps its slot with the middle one when that holds a new post. So
// the slot the reader copies is never written, however the two interleave (a
// two-slot swap would let a second write store into the slot being copied).
// No allocation here: T's own assignment may allocate in either thread's copy.
template <class T>
class LockFreeBuffer
{
public:
	LockFreeBuffer() : _slot_arr() {}
	// Every slot starts as a copy of init, announced as unread.
	explicit LockFreeBuffer(T const& init);
	virtual ~LockFreeBuffer() = default;

	LockFreeBuffer(LockFreeBuffer const&) = delete;
	LockFreeBuffer& operator=(LockFreeBuffer const&) = delete;

	// Writer thread.
	void write(T const& obj);
	// Writer thread: the writer's own slot holds a post that was replaced or
	// already taken; a default object there gives its memory back (the next
	// write fills the slot again).
	void clear_writer_slot() { _slot_arr[_write_index] = T(); }

	// Reader thread. True when a new object was copied into obj.
	bool read(T& obj);
	// Reader thread: as read, but obj and the post trade places (swap(T&, T&)
	// found for T), so the reader copies, allocates and frees nothing; obj's
	// old value waits in the reader's slot until the writer reuses the slot.
	bool read_swap(T& obj);
	// Reader thread: takes the unread object without copying it.
	void mark_as_read();

	bool has_unread() const { return (_middle.load(std::memory_order_acquire) & _new_flag) != 0; }

	// Sets every slot; only while neither thread uses the buffer. Unread stays as it was.
	void fill(T const& obj);

private:
	static constexpr uint8_t _new_flag = 4;  // middle slot holds a post not yet taken
	static constexpr uint8_t _index_mask = 3;

	// Reader side: swaps in the middle slot when it holds a new post.
	bool take();

	// Value-initialised with "()": g++ 12 does not unwind a braced array member.
	T _slot_arr[3];
	int _write_index = 1;  // writer's own slot
	int _read_index = 2;   // reader's own slot
	std::atomic<uint8_t> _middle { static_cast<uint8_t>(0 | _new_flag) };
	std::atomic<bool> _writer_flag { false };
};

template <class T>
LockFreeBuffer<T>::LockFreeBuffer(T const& init)
:	_slot_arr()
{
	fill(init);
}

template <class T>
void LockFreeBuffer<T>::write(T const& obj)
{
	_writer_flag.store(true, std::memory_order_seq_cst);
	_slot_arr[_write_index] = obj;
	const uint8_t old = _middle.exchange(static_cast<uint8_t>(_write_index | _new_flag), std::memory_order_acq_rel);
	_write_index = old & _index_mask;
	_writer_flag.store(false, std::memory_order_release);
}

template <class T>
bool LockFreeBuffer<T>::read(T& obj)
{
	if (!take())
	{
		return false;
	}
	obj = _slot_arr[_read_index];
	return true;
}

template <class T>
bool LockFreeBuffer<T>::read_swap(T& obj)
{
	if (!take())
	{
		return false;
	}
	using std::swap;
	swap(obj, _slot_arr[_read_index]);
	return true;
}

template <class T>
void LockFreeBuffer<T>::mark_as_read()
{
	take();
}

template <class T>
bool LockFreeBuffer<T>::take()
{
	if ((_middle.load(std::memory_order_acquire) & _new_flag) == 0
	||  _writer_flag.load(std::memory_order_seq_cst))
	{
		return false;
	}
	const uint8_t old = _middle.exchange(static_cast<uint8_t>(_read_index), std::memory_order_acq_rel);
	_read_index = old & _index_mask;
	return true;
}

template <class T>
void LockFreeBuffer<T>::fill(T const& obj)
{
	for (T& slot : _slot_arr)
	{
		slot = obj;
	}
}

}  // namespace basic
