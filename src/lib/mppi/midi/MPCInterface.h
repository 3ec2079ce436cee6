#pragma once

#include "mppi/modulation/ModDestContainerInterface.h"

namespace mppi
{

// The side of a parameter that MIDI parameter control drives: destination 0
// is attached to the chosen source's channel, the value is shaped by a curve
// and scaled by a sensitivity.
class MPCInterface : public ModDestContainerInterface
{
public:
	~MPCInterface() override = default;

	virtual void set_curve(int curve) = 0;
	virtual void set_sensibility(float sens) = 0;
	virtual int get_nbr_curve() const = 0;
};

}  // namespace mppi
