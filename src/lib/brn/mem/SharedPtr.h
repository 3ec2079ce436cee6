#pragma once

#include "brn/conc/AioAdd.h"
#include "brn/conc/AtomicIntOp.h"
#include "brn/sys/Interlocked.h"

namespace brn::mem
{

// Reference-counted pointer. The count is shared by every holder and changed only
// by compare-exchange, so holders on different threads may copy and drop freely.
// The pointed object itself is not protected.
template <class T>
class SharedPtr
{
public:
	SharedPtr() = default;
	explicit SharedPtr(T* ptr);
	SharedPtr(SharedPtr const& other);
	~SharedPtr() { destroy_complete(); }

	SharedPtr& operator=(SharedPtr const& other);

	void destroy_complete();

	T* get() const { return _obj_ptr; }
	T& operator*() const { return *_obj_ptr; }
	T* operator->() const { return _obj_ptr; }
	explicit operator bool() const { return _obj_ptr != nullptr; }
	bool operator==(SharedPtr const& other) const { return _obj_ptr == other._obj_ptr; }
	bool operator!=(SharedPtr const& other) const { return _obj_ptr != other._obj_ptr; }

	// Number of holders; 0 for an empty pointer.
	long get_count() const { return (_count_ptr != nullptr) ? *_count_ptr : 0; }

private:
	void add_ref();

	T* _obj_ptr = nullptr;
	long volatile* _count_ptr = nullptr;
};

template <class T>
SharedPtr<T>::SharedPtr(T* ptr)
:	_obj_ptr(nullptr)
,	_count_ptr(nullptr)
{
	if (ptr != nullptr)
	{
		// Allocated before ownership is taken: bad_alloc here leaves ptr to the caller.
		_count_ptr = new long(0);
		sys::Interlocked::exchange_int64(*_count_ptr, 1L);
		_obj_ptr = ptr;
	}
}

template <class T>
SharedPtr<T>::SharedPtr(SharedPtr const& other)
:	_obj_ptr(other._obj_ptr)
,	_count_ptr(other._count_ptr)
{
	add_ref();
}

template <class T>
SharedPtr<T>& SharedPtr<T>::operator=(SharedPtr const& other)
{
	if (other._obj_ptr != _obj_ptr)
	{
		destroy_complete();
		_obj_ptr = other._obj_ptr;
		_count_ptr = other._count_ptr;
		add_ref();
	}
	return *this;
}

template <class T>
void SharedPtr<T>::destroy_complete()
{
	if (_obj_ptr == nullptr)
	{
		return;
	}
	const long count = conc::AtomicIntOp::exec_new(*_count_ptr, conc::AioAdd<long>(-1));
	if (count == 0)
	{
		delete _obj_ptr;
		delete _count_ptr;
	}
	// Other holders keep the object; this holder is overwritten or goes away.
	_obj_ptr = nullptr;
	_count_ptr = nullptr;
}

template <class T>
void SharedPtr<T>::add_ref()
{
	if (_count_ptr != nullptr)
	{
		conc::AtomicIntOp::exec_new(*_count_ptr, conc::AioAdd<long>(1));
	}
}

}  // namespace brn::mem
