#pragma once

#include "mppi/host/NotifiedInterface.h"

namespace mppi
{

// Holds one observer, not owned; no observer means nobody is told.
class NotifierInterface
{
public:
	NotifierInterface() = default;
	NotifierInterface(NotifierInterface const& other) = default;
	NotifierInterface& operator=(NotifierInterface const& other) = default;
	virtual ~NotifierInterface() = default;

	void set_observer(NotifiedInterface* observer_ptr) { _observer_ptr = observer_ptr; }
	NotifiedInterface* get_observer() const { return _observer_ptr; }

protected:
	// Calls the observer's notify with this object, when there is one.
	// Inline: a voice's moving copies each tell their voice at every tick.
	void notify_observer()
	{
		if (_observer_ptr != nullptr)
		{
			_observer_ptr->notify(*this);
		}
	}

private:
	NotifiedInterface* _observer_ptr = nullptr;
};

}  // namespace mppi
