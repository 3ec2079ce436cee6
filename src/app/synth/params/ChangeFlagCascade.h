#pragma once

#include "mppi/host/NotificationFlagCascade.h"

#include <atomic>

// A change flag of a modulated parameter that its owner reads before the
// parameter's tick. Notifications raise the live mark (and are passed on);
// the tick moves the live mark into the taken state with one exchange. The
// owner sees a change in the live mark or, when it came between the owner's
// look and the tick, in the taken state at its next look: never lost, at most
// seen twice. Any thread notifies; the audio thread hands over.
class ChangeFlagCascade : public mppi::NotificationFlagCascade
{
public:
	ChangeFlagCascade() = default;
	~ChangeFlagCascade() override = default;

	// What the owner reads.
	bool is_changed() const { return get_state() || _taken_flag.load(std::memory_order_acquire); }
	// Audio thread, once per tick. Costs no locked instruction while nothing
	// changes, and no call: a tick hands over three of them.
	void hand_over()
	{
		if (! is_idle())
		{
			hand_over_busy();
		}
	}
	// hand_over would do nothing.
	bool is_idle() const { return ! get_state() && ! _taken_flag.load(std::memory_order_relaxed); }

private:
	void hand_over_busy();

	std::atomic<bool> _taken_flag { false };
};
