#pragma once

#include <pthread.h>

namespace brn::sys
{

// Non-recursive mutex. Creation and locking failures leave no way on, so they throw.
// A copy is a new, independent mutex; assignment keeps each object's own mutex.
class Mutex
{
public:
	Mutex();
	Mutex(Mutex const& other);
	~Mutex();
	Mutex& operator=(Mutex const& other);

	void lock() const;
	void unlock() const;

private:
	mutable pthread_mutex_t _mutex;
};

}  // namespace brn::sys
