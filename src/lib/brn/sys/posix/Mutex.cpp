/*
 * Wraps a pthread mutex with default attributes, turning a failure to create, lock or unlock it
 * into a std::runtime_error.
 */
#include "brn/sys/Mutex.h"

#include <stdexcept>

namespace brn::sys
{

Mutex::Mutex()
{
	if (pthread_mutex_init(&_mutex, nullptr) != 0)
	{
		throw std::runtime_error("brn::sys::Mutex::Mutex(): Cannot create mutex.");
	}
}

// The copy gets a new, unlocked mutex of its own, because POSIX does not allow a copied
// pthread_mutex_t to be used.
Mutex::Mutex(Mutex const& /*other*/)
{
	if (pthread_mutex_init(&_mutex, nullptr) != 0)
	{
		throw std::runtime_error("brn::sys::Mutex::Mutex(const Mutex &): Cannot create mutex.");
	}
}

Mutex::~Mutex()
{
	pthread_mutex_destroy(&_mutex);
}

Mutex& Mutex::operator=(Mutex const& /*other*/)
{
	return *this;
}

void Mutex::lock() const
{
	if (pthread_mutex_lock(&_mutex) != 0)
	{
		throw std::runtime_error("brn::sys::Mutex::lock(): Cannot lock mutex.");
	}
}

void Mutex::unlock() const
{
	if (pthread_mutex_unlock(&_mutex) != 0)
	{
		throw std::runtime_error("brn::sys::Mutex::unlock(): Cannot unlock mutex.");
	}
}

}  // namespace brn::sys
