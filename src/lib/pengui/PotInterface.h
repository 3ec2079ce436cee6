#pragma once

#include "pengui/ControlInterface.h"
#include "pengui/HighlightInterface.h"

#include <vector>

namespace pengui
{

class PotBehaviour;
class RenderingBufferInterface;

// Common base of the knob and the fader: the pictures and notches they both
// take, and the parts of a gesture they handle alike.
class PotInterface : public ControlInterface, public virtual HighlightInterface
{
public:
	// Priorities of the value changes of a gesture.
	static constexpr int PRIO_HELD = 200;
	static constexpr int PRIO_GLIDE = 50;
	static constexpr int PRIO_RESET = 1;

	PotInterface() = default;
	~PotInterface() override = default;

	virtual void set_graduation_pic(Picture const& pic) = 0;
	virtual void remove_graduation_pic() = 0;
	virtual void set_mask_pic(Picture const& pic) = 0;
	virtual void remove_mask_pic() = 0;
	virtual void set_selection_pic(Picture const& pic) = 0;
	virtual void remove_selection_pic() = 0;
	// The list is not copied and must outlive its use.
	virtual void set_notch_list(std::vector<double>& list) = 0;
	virtual void remove_notch_list() = 0;
	virtual void set_notch_hardness(double rate) = 0;
	virtual void set_transparency(float t) = 0;

protected:
	// A press starts the gesture, a release ends it.
	int mouse_click(MouseClick& msg) override;

	// Hot point on the control-local point (x, y), turned by angle radians;
	// the opacity rule is that of blit_opacity.
	static void draw_at(Picture const& pic, float x, float y, float angle, Rect const& zone,
	                    RenderingBufferInterface& buf, float opacity);
	// Whether t differs from cur enough to be stored (a NaN always does).
	static bool is_new_transparency(float t, float cur);

	// One timer tick of a gesture: reserves the value while the button is
	// held, steps the engine and applies a change, or ends a gesture that
	// has settled after its release.
	void tick_gesture(PotBehaviour& pot, double time, bool pressed_flag, bool released_flag,
	                  float attract_speed);
	// Applies a dragged value as a held change; a refusal ends the gesture.
	void drag_step(PotBehaviour& pot);
	// The capture went while the button was held: no release will come, so the
	// loss counts as one and the gesture settles and ends on its own.
	void lose_capture(PotBehaviour& pot, bool& pressed_flag, bool& released_flag);
	// The part of a press both controls share: a double click resets the value, and a
	// control that is busy or disabled takes no new gesture. True when the press goes
	// on to start a gesture.
	bool begin_press(PotBehaviour const& pot, MouseClick const& msg, bool& pressed_flag,
	                 bool released_flag);
	// Ends the held part of a gesture; it settles and ends on its own afterwards.
	void end_press(PotBehaviour& pot, bool& pressed_flag, bool& released_flag);

private:
	virtual void do_press(MouseClick const& msg) = 0;
	virtual void do_release() = 0;
};

}  // namespace pengui
