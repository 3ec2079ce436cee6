#pragma once

#include "basic/LockFreeRingFifo.h"
#include "mppi/varnix/PMorpherBkgMsg.h"

namespace mppi
{

// Morph starts and ends, from the audio thread to the morpher's background
// part. One slot stays free: 127 messages fit.
class PMorpherBkgPort
{
public:
	static constexpr long QUEUE_SIZE = 128;

	PMorpherBkgPort() : _queue(QUEUE_SIZE) {}
	virtual ~PMorpherBkgPort() = default;

	basic::LockFreeRingFifo<PMorpherBkgMsg> _queue;
};

}  // namespace mppi
