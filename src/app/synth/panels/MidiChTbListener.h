#pragma once

#include "synth/panels/MidiChListenerBase.h"

#include "pengui/MessageHandlerInterface.h"

#include <cstdint>

// The MIDI channel box: a typed channel is applied at once; the box itself
// follows the synthesizer's channel on the slow timer, so it also shows a
// channel changed from elsewhere (a loaded state, the spin).
class MidiChTbListener : public MidiChListenerBase, public pengui::MessageHandlerInterface
{
public:
	// The text box's event for a validated text.
	static constexpr long EVENT_TEXT_ENTERED = 2;

	MidiChTbListener() = default;

	void send_custom_event(long code, void* data_ptr) override;
	// Each slow-timer tick: rewrites the box only when the channel changed.
	int send_message(pengui::MessageInterface& msg) override;
	// The same at once: an editor that opens shows the channel from its
	// first frame.
	void show_now();

	int get_shown_chn() const { return _shown_chn; }

private:
	// -2: nothing shown yet, so the first tick writes.
	std::int32_t _shown_chn = -2;
};
