#pragma once

#include "mppi/editor/ListenerBase.h"

#include <cstdint>

namespace pengui
{
class TextBox;
}

// A slide-time knob's listener of the master panel's family. No panel
// places a slide-time control: it binds nothing and adds nothing to its base.
class SlideTimeCtrlListener : public mppi::ListenerBase
{
public:
	SlideTimeCtrlListener() = default;

	pengui::TextBox* use_display() const { return _display_ptr; }
	int get_unit() const { return _unit; }

private:
	pengui::TextBox* _display_ptr = nullptr;
	std::int32_t _unit = 0;
};
