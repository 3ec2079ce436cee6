#pragma once

#include "brn/sys/CritSec.h"
#include "brn/sys/Mutex.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace brn::util
{

// Base of every global service: T derives from SingletonBase<T>. The instance is
// made on the first use_instance() under a mutex and deleted at exit (or when its
// shared object is unloaded), in the reverse order of the instances' making: a
// service that uses another in its constructor is deleted before that one. A
// throwing constructor leaves no instance, so the next call tries again.
template <class T>
class SingletonBase
{
public:
	virtual ~SingletonBase() = default;

	static T& use_instance();

protected:
	SingletonBase() = default;

private:
	static void delete_instance();

	// Not a smart pointer: its destructor would be registered when the program
	// starts, in the order of the objects' initialisation, not of the instances'.
	static inline T* _singleton_ptr = nullptr;
	static inline std::atomic<bool> _singleton_init_flag { false };
};

template <class T>
T& SingletonBase<T>::use_instance()
{
	if (!_singleton_init_flag.load(std::memory_order_acquire))
	{
		static sys::Mutex mutex_new;
		sys::CritSec lock(mutex_new, true);
		if (!_singleton_init_flag.load(std::memory_order_relaxed))
		{
			std::unique_ptr<T> obj_aptr(new T);
			if (std::atexit(&delete_instance) != 0)
			{
				throw std::runtime_error("brn::util::SingletonBase: cannot register the instance's deletion at exit.");
			}
			_singleton_ptr = obj_aptr.release();
			// Published after the pointer: a reader seeing the flag sees the instance.
			_singleton_init_flag.store(true, std::memory_order_release);
		}
	}
	return *_singleton_ptr;
}

template <class T>
void SingletonBase<T>::delete_instance()
{
	_singleton_init_flag.store(false, std::memory_order_release);
	T* const obj_ptr = _singleton_ptr;
	_singleton_ptr = nullptr;
	delete obj_ptr;
}

}  // namespace brn::util
