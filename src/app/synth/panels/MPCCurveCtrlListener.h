#pragma once

#include "mppi/editor/MCListenerBase.h"

namespace pengui
{
class PicLayer;
}

// The curve spin of a MIDI-control group: only the picture of the curve
// shown is opaque.
class MPCCurveCtrlListener : public mppi::MCListenerBase
{
public:
	MPCCurveCtrlListener() = default;
	~MPCCurveCtrlListener() override = default;

	double change_num_val(double val, int priority) override;

	// Picture curve opaque, the others transparent; a curve outside the
	// layers leaves all transparent.
	static void update_pic_array(pengui::PicLayer& pic, int curve);
};
