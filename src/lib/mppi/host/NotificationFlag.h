#pragma once

#include "mppi/host/NotifiedInterface.h"
#include "mppi/modulation/take_flag.h"

#include <atomic>

namespace mppi
{

// Remembers that a notification came, until its consumer resets it. Written
// by the notifying thread and read by the consumer's without a lock: every
// access is one atomic operation, and nothing allocates or blocks, so flags
// are set and polled on the audio thread.
//
// A consumer that reads with get_state() and then calls reset() loses a
// notification arriving in between. read_and_reset() takes and clears the
// state in one step: a notification arriving after it stays for the next look.
class NotificationFlag : public NotifiedInterface
{
public:
	NotificationFlag() = default;
	explicit NotificationFlag(bool state) : _state(state) {}
	NotificationFlag(NotificationFlag const&) = delete;
	NotificationFlag& operator=(NotificationFlag const&) = delete;
	~NotificationFlag() override = default;

	// NotifiedInterface. The sender is not kept.
	void notify(NotifierInterface& sender) override;

	void set();
	void reset();
	// The state before the call; the flag is cleared. Inline: owners look at
	// their flags every sub-block.
	bool read_and_reset()
	{
		// A plain look first: a flag not raised costs no locked instruction.
		const bool old_state = take_flag(_state);
		do_reset();
		return old_state;
	}

	bool operator()() const { return get_state(); }
	bool get_state() const { return _state.load(std::memory_order_acquire); }

protected:
	virtual void do_reset() {}
	virtual void do_set() {}

private:
	std::atomic<bool> _state { false };
};

}  // namespace mppi
