#pragma once

namespace pengui
{

// Category tag of mouse messages; control groups route these topmost first.
class MouseMessage
{
public:
	enum MouseState
	{
		MouseState_RELEASED = 0,
		MouseState_LEFT = 1,
		MouseState_RIGHT = 2   // or left with the control key
	};

	// Bit set; the option key is not reported.
	enum AltKeys
	{
		AltKeys_NONE = 0,
		AltKeys_CTRL = 1,
		AltKeys_SHIFT = 2,
		AltKeys_CMD = 4
	};

	MouseMessage() = default;
	MouseMessage(MouseMessage const&) = default;
	MouseMessage& operator=(MouseMessage const&) = default;
	virtual ~MouseMessage() = default;
};

}  // namespace pengui
