#pragma once

#include "mppi/varnix/VarnixListenerBase.h"

namespace mppi
{

// The knob listener of a Varnix setting: every value the knob takes is
// printed into the setting's value box.
class VarnixListenerCtrl : public VarnixListenerBase
{
public:
	VarnixListenerCtrl() = default;
	~VarnixListenerCtrl() override = default;

	double change_num_val(double val, int priority) override;
	// The gesture ends: the knob's touched mark goes with it. No parameter
	// manager selects a Varnix setting, so none would take the mark off.
	void release_num_val(int priority) override;
	// Moves the knob to the parameter's current value.
	void update_display() override;

	// Shows the plain value of val in the value box, when there is one.
	void update_text(double val);
};

}  // namespace mppi
