#pragma once

#include <shared_mutex>

namespace brn::sys
{

// Any number of readers together, or one writer alone. Const, so a const
// object can be locked.
class ReadWriteLock
{
public:
	ReadWriteLock() = default;
	virtual ~ReadWriteLock() = default;

	ReadWriteLock(ReadWriteLock const&) = delete;
	ReadWriteLock& operator=(ReadWriteLock const&) = delete;

	void lock_read() const { _lock.lock_shared(); }
	void unlock_read() const { _lock.unlock_shared(); }
	void lock_write() const { _lock.lock(); }
	void unlock_write() const { _lock.unlock(); }

private:
	mutable std::shared_mutex _lock;
};

}  // namespace brn::sys
