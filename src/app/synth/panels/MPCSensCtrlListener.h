#pragma once

#include "mppi/editor/MCListenerBase.h"

// The sensitivity knob of a MIDI-control group: every value it takes is
// printed into the group's sensitivity box.
class MPCSensCtrlListener : public mppi::MCListenerBase
{
public:
	MPCSensCtrlListener() = default;
	~MPCSensCtrlListener() override = default;

	double change_num_val(double val, int priority) override;
};
