#pragma once

namespace mppi
{

// Told by a time-stamped queue that is full.
class QueueTSClientInterface
{
public:
	virtual ~QueueTSClientInterface() = default;

	virtual void signal_queue_overflow() = 0;
};

}  // namespace mppi
