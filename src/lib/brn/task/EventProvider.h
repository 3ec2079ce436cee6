#pragma once

#include "brn/conc/CellPool.h"
#include "brn/conc/LockFreeCell.h"
#include "brn/task/Event.h"
#include "brn/util/SingletonBase.h"

namespace brn::task
{

// The process-wide pool of events. Taking and returning are lock-free; only
// growth takes the pool's mutex.
class EventProvider : public util::SingletonBase<EventProvider>
{
public:
	static constexpr uint32_t INITIAL_CAPACITY = 32;

	EventProvider();
	~EventProvider() override = default;

	EventProvider(EventProvider const&) = delete;
	EventProvider& operator=(EventProvider const&) = delete;

	// Throws std::runtime_error when every zone exists and none is free.
	Event& get_event(char const* name);
	// The argument may be a handle: its pooled event goes back.
	void return_event(Event& event);
	void release();

	conc::CellPool<Event> const& use_pool() const { return _pool; }

private:
	conc::CellPool<Event> _pool;
};

}  // namespace brn::task
