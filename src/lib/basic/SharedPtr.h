#pragma once

#include "basic/SharedCountPool.h"

#include <utility>

#include <type_traits>

namespace basic
{

// Reference-counted owning pointer for objects shared inside one thread. The
// count is a plain integer (no atomics); use brn::mem::SharedPtr across threads.
// Every holder, even an empty one, has a count, so copies of an empty pointer
// share it too.
template <class T>
class SharedPtr
{
	template <class U>
	friend class SharedPtr;

public:
	SharedPtr() : _obj_ptr(nullptr), _count_ptr(SharedCountPool::take()) {}
	// Takes ownership. When the count cannot be allocated the object is deleted
	// before bad_alloc leaves, so nothing leaks.
	explicit SharedPtr(T* ptr);
	SharedPtr(SharedPtr const& other);
	template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	SharedPtr(SharedPtr<U> const& other);
	~SharedPtr() { release(); }

	SharedPtr& operator=(SharedPtr const& other) { assign(other._obj_ptr, other._count_ptr); return *this; }
	template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
	SharedPtr& operator=(SharedPtr<U> const& other) { assign(other._obj_ptr, other._count_ptr); return *this; }

	T* get() const { return _obj_ptr; }
	T& operator*() const { return *_obj_ptr; }
	T* operator->() const { return _obj_ptr; }
	explicit operator bool() const { return _obj_ptr != nullptr; }

	// Holds ptr from now on, as assigning SharedPtr(ptr) does. A holder alone
	// on its count (an empty one just made, say) keeps that count for ptr.
	void reset(T* ptr);

	// Number of holders sharing this one's count.
	long get_count() const { return *_count_ptr; }

	template <class U>
	bool operator==(SharedPtr<U> const& other) const { return _obj_ptr == other._obj_ptr; }

private:
	void assign(T* obj_ptr, long* count_ptr);
	void release();
	static void destroy_shared(T* obj_ptr, long* count_ptr);

	T* _obj_ptr;
	long* _count_ptr;
};

template <class T>
SharedPtr<T>::SharedPtr(T* ptr)
:	_obj_ptr(ptr)
,	_count_ptr(nullptr)
{
	try
	{
		_count_ptr = SharedCountPool::take();
	}
	catch (...)
	{
		delete ptr;
		throw;
	}
}

template <class T>
SharedPtr<T>::SharedPtr(SharedPtr const& other)
:	_obj_ptr(other._obj_ptr)
,	_count_ptr(other._count_ptr)
{
	++*_count_ptr;
}

template <class T>
template <class U, class>
SharedPtr<T>::SharedPtr(SharedPtr<U> const& other)
:	_obj_ptr(other._obj_ptr)
,	_count_ptr(other._count_ptr)
{
	++*_count_ptr;
}

template <class T>
void SharedPtr<T>::assign(T* obj_ptr, long* count_ptr)
{
	// Same object (self-assignment included): nothing to do.
	if (obj_ptr == _obj_ptr)
	{
		return;
	}
	release();
	_obj_ptr = obj_ptr;
	_count_ptr = count_ptr;
	++*_count_ptr;
}

template <class T>
void SharedPtr<T>::reset(T* ptr)
{
	if (ptr == _obj_ptr)
	{
		return;
	}
	if (*_count_ptr == 1)
	{
		// The new object is held before the old one goes, as release() clears
		// the holder before deleting.
		delete std::exchange(_obj_ptr, ptr);
		return;
	}
	*this = SharedPtr(ptr);
}

template <class T>
void SharedPtr<T>::release()
{
	// Fields are cleared before the shared count is touched, so no path reads
	// this holder's count after another holder may have freed it.
	T* const obj_ptr = std::exchange(_obj_ptr, nullptr);
	long* const count_ptr = std::exchange(_count_ptr, nullptr);
	if (--*count_ptr < 1)
	{
		destroy_shared(obj_ptr, count_ptr);
	}
}

// Kept out of line: inlined into a function holding two pointers, the delete
// makes the compiler suspect the other holder's count of being used after it.
template <class T>
[[gnu::noinline]] void SharedPtr<T>::destroy_shared(T* obj_ptr, long* count_ptr)
{
	delete obj_ptr;
	SharedCountPool::give_back(count_ptr);
}

}  // namespace basic
