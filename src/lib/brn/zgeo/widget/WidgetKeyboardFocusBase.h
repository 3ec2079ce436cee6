#pragma once

namespace brn::zwin
{
class Frame;
}

namespace brn::zgeo
{

// A widget in the tab order: names the frame that takes its keyboard focus.
class WidgetKeyboardFocusBase
{
public:
	virtual ~WidgetKeyboardFocusBase() = default;

	// Tab goes from this widget to next.
	void bind_next_keyboard_focus(WidgetKeyboardFocusBase& next);

protected:
	virtual zwin::Frame& do_get_keyboard_focus_sensitive_frame() = 0;
};

}  // namespace brn::zgeo
