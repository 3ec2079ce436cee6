#pragma once

#include "synth/panels/GuiPart.h"

#include "pengui/DefaultEventListener.h"

#include <cstdint>

// Binds a press on one of an oscillator's sample displays (its status picture
// or its name box) to loading a chosen file into that oscillator; a right
// press (or control-press) removes the oscillator's sample instead.
class GuiPaneOscSplListener : public GuiPart, public pengui::DefaultEventListener
{
public:
	// The custom events it answers: a picture's press, a text box's press.
	enum Kind : int32_t
	{
		Kind_PIC = 0,
		Kind_TEXT_BOX = 1
	};

	GuiPaneOscSplListener() = default;
	~GuiPaneOscSplListener() override = default;

	int init(JxvGuiHostInterface& gui, long kind, int osc);

	// A failure is told to the user; nothing is sent then.
	void send_custom_event(long id, void* data_ptr) override;

	// Probes the file (system path) and hands it to the oscillator. 0, or the
	// negative code of the refusal, which the user has been told.
	int load_sample(char const* path);

	int get_osc_index() const { return _osc_index; }
	long get_kind() const { return _kind; }

private:
	int32_t _osc_index = -1;
	int32_t _kind = -1;
};
