#pragma once

#include "pengui/Coord2D.h"

namespace pengui
{

class Window;

// Turns pointer events as the X protocol reports them into the window's
// event entries; every back end feeds it, so injected and real events take
// one path. The protocol has no click count: presses of one button that
// follow within DOUBLE_CLICK_S on the process clock, no farther apart than
// DOUBLE_CLICK_DISTANCE pixels on either axis, make a series. Button 1 is
// the left button, 3 the right one, 4 to 7 wheel steps (up, down, left,
// right); button 2 is not used by the toolkit.
class EventTranslator
{
public:
	static constexpr double DOUBLE_CLICK_S = 0.4;
	// Positions are cut to the protocol's 16-bit range: the window's
	// movement and offset arithmetic stays within int.
	static constexpr int MAX_COORD = 32767;
	static constexpr int DOUBLE_CLICK_DISTANCE = 4;

	enum Type
	{
		Type_PRESS,
		Type_RELEASE,
		Type_MOTION
	};

	// Modifier masks of the protocol's event state.
	enum Mask : unsigned
	{
		Mask_SHIFT = 1u << 0,
		Mask_CONTROL = 1u << 2,
		Mask_MOD1 = 1u << 3
	};

	// pos: window coordinates; button: 0 for motions.
	class PointerEvent
	{
	public:
		Type _type = Type_MOTION;
		int _button = 0;
		Coord2D _pos;
		unsigned _state = 0;
	};

	explicit EventTranslator(Window& win) : _win(win) {}
	EventTranslator(EventTranslator const&) = delete;
	EventTranslator& operator=(EventTranslator const&) = delete;

	void translate(PointerEvent event);

	// The toolkit's bits: control 1, shift 2, Mod1 (command) 4.
	static int convert_modifiers(unsigned state);

private:
	void motion(Coord2D const& pos);
	void press(PointerEvent const& event);
	int count_click(int button, Coord2D const& pos);

	Window& _win;
	double _last_press_s = 0;
	int _last_button = 0;
	Coord2D _last_pos;
	int _click_count = 0;
	// Under a relative capture: the pointer was put back at its anchor, and
	// the platform has not yet reported it there.
	bool _warp_pending_flag = false;
	Coord2D _last_motion_pos;
};

}  // namespace pengui
