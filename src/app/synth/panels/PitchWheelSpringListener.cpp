/*
 * Looks at messages in the post hook, after the base class has had them, and on a release ends the
 * user's drag before setting the centre.
 */
#include "synth/panels/PitchWheelSpringListener.h"

#include "pengui/ControlInterface.h"
#include "pengui/MouseCaptureLost.h"
#include "pengui/MouseClick.h"

void PitchWheelSpringListener::spy_message_post(pengui::MessageInterface const& msg)
{
	DefaultEventListener::spy_message_post(msg);
	pengui::ControlInterface* const ctrl_ptr = use_ci();
	auto const* const click_ptr = dynamic_cast<pengui::MouseClick const*>(&msg);
	// A lost capture also counts as letting go, so an interrupted drag does not leave the wheel
	// bent.
	bool const released_flag = (click_ptr != nullptr && click_ptr->get_state() == pengui::MouseClick::MouseState_RELEASED)
		|| dynamic_cast<pengui::MouseCaptureLost const*>(&msg) != nullptr;
	if (ctrl_ptr == nullptr || !released_flag)
	{
		return;
	}
	// The drag would settle where the pointer left it.
	ctrl_ptr->stop_user_action();
	// A wheel already at 0.5 sends no further change.
	if (ctrl_ptr->get_val() != CENTRE)
	{
		ctrl_ptr->set_val_user(CENTRE, 200);
	}
}
