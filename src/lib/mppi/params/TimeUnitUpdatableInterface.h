#pragma once

#include "mppi/params/TimeUnitSensitiveInterface.h"

namespace pengui
{
class TextBox;
}

namespace mppi
{

// A time-unit-sensitive object with a text box showing the unit beside its
// control.
class TimeUnitUpdatableInterface : public TimeUnitSensitiveInterface
{
public:
	~TimeUnitUpdatableInterface() override = default;

	pengui::TextBox* use_unit_text_box() { return do_use_unit_text_box(); }

private:
	virtual pengui::TextBox* do_use_unit_text_box() = 0;
};

}  // namespace mppi
