#pragma once

#include "mppi/host/NotificationFlag.h"
#include "mppi/host/NotifierInterface.h"

namespace mppi
{

// A flag that also passes each notification on at once to one receiver,
// naming itself as the sender: an owner of several cascades can tell which
// source changed and still look at them all at its next tick.
class NotificationFlagCascade : public NotificationFlag, public NotifierInterface
{
public:
	NotificationFlagCascade() = default;
	~NotificationFlagCascade() override = default;

	// Null: nothing is passed on. Set once by the owner after construction.
	void set_notified(NotifiedInterface* next_ptr) { set_observer(next_ptr); }
	NotifiedInterface* get_notified() const { return get_observer(); }

protected:
	// The forward is a plain call on the notifying thread.
	void do_set() override { notify_observer(); }
};

}  // namespace mppi
