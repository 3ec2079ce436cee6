#pragma once

#include "synth/editor/PresetSelPaneListenerBase.h"

// The All button: after the user's OK, stores the current program into
// every slot; store mode ends whatever the answer.
class PresetAllListener : public PresetSelPaneListenerBase
{
public:
	~PresetAllListener() override = default;

	void set_nbr_preset(int nbr) { _nbr_preset = nbr; }
	int get_nbr_preset() const { return _nbr_preset; }
	// Enables or disables the control, then redraws it.
	void show_ci(bool flag);

	void send_custom_event(long code, void* data_ptr) override;

private:
	int _nbr_preset = -1;
};
