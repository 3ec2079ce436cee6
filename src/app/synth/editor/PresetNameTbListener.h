#pragma once

#include "synth/editor/PresetSelPaneListenerBase.h"

// The name box: a validated name renames the DSP part's current program
// and the slot of the editor's bank it plays in: the current slot once one
// was chosen, else the host's current program, which then takes the
// program playing (one loaded from the browser, say), so that the bank
// saved next holds the program under the name shown.
class PresetNameTbListener : public PresetSelPaneListenerBase
{
public:
	~PresetNameTbListener() override = default;

	void change_preset_name();

	void send_custom_event(long code, void* data_ptr) override;

private:
	// The host's current program, or -1.
	int get_host_slot();
};
