#pragma once

#include "pengui/DefaultEventListener.h"

// A further listener of a pitch wheel: when the user lets go of it, the
// wheel springs back to its centre, and the centre goes out as a user's
// change (no bend), as a player's wheel does. The mod wheel stays where it
// is left and has none.
class PitchWheelSpringListener : public pengui::DefaultEventListener
{
public:
	static constexpr double CENTRE = 0.5;

	void spy_message_post(pengui::MessageInterface const& msg) override;
};
