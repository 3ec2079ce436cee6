#pragma once

#include "synth/editor/PresetSelPaneListenerBase.h"

// The name box: a validated name renames the current slot of the editor's
// bank (when one was chosen) and the DSP part's current program.
class PresetNameTbListener : public PresetSelPaneListenerBase
{
public:
	~PresetNameTbListener() override = default;

	void change_preset_name();

	void send_custom_event(long code, void* data_ptr) override;
};
