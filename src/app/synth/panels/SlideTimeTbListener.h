#pragma once

#include "pengui/DefaultEventListener.h"

#include <cstdint>

// A slide-time box's listener of the master panel's family. No panel places
// a slide-time control: it binds nothing and adds nothing to its base.
class SlideTimeTbListener : public pengui::DefaultEventListener
{
public:
	SlideTimeTbListener() = default;

	std::int64_t get_ctrl_ref() const { return _ctrl_ref; }
	std::int64_t get_param_ref() const { return _param_ref; }

private:
	std::int64_t _ctrl_ref = 0;
	std::int64_t _param_ref = 0;
};
