#pragma once

#include "pengui/DefaultEventListener.h"

class JxvGuiDspInterface;

// The panic button: raises the DSP part's request, which its next audio
// block serves with All Notes Off on every channel. Presses before that
// block make one request.
class MidiPanicListener : public pengui::DefaultEventListener
{
public:
	static constexpr long EVENT_PRESSED = 0;

	MidiPanicListener() = default;

	void init(JxvGuiDspInterface& dsp) { _dsp_ptr = &dsp; }
	void send_custom_event(long code, void* data_ptr) override;

private:
	JxvGuiDspInterface* _dsp_ptr = nullptr;
};
