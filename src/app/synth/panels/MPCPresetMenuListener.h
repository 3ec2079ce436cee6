#pragma once

#include "pengui/MenuListenerInterface.h"

class MPCPresetCtrlListener;

// One item of the "MIDI Preset" menu: choosing it selects its preset.
class MPCPresetMenuListener : public pengui::MenuListenerInterface
{
public:
	MPCPresetMenuListener() = default;
	~MPCPresetMenuListener() override = default;

	void init(MPCPresetCtrlListener& owner, int preset) { _owner_ptr = &owner; _preset = preset; }
	int get_preset() const { return _preset; }

private:
	void do_act() override;

	MPCPresetCtrlListener* _owner_ptr = nullptr;
	int _preset = -1;
};
