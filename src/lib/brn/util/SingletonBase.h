#pragma once

#include "brn/sys/CritSec.h"
#include "brn/sys/Mutex.h"

#include <atomic>
#include <memory>

namespace brn::util
{

// Base of every global service: T derives from SingletonBase<T>. The instance is
// made on the first use_instance() under a mutex and deleted at exit. A throwing
// constructor leaves no instance, so the next call tries again.
template <class T>
class SingletonBase
{
public:
	virtual ~SingletonBase() = default;

	static T& use_instance();

protected:
	SingletonBase() = default;

private:
	static inline std::unique_ptr<T> _singleton_aptr;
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
			T* obj_ptr = new T;
			if (_singleton_aptr.get() != obj_ptr)
			{
				_singleton_aptr.reset(obj_ptr);
			}
			// Published after the pointer: a reader seeing the flag sees the instance.
			_singleton_init_flag.store(true, std::memory_order_release);
		}
	}
	return *_singleton_aptr;
}

}  // namespace brn::util
