#pragma once

#include "pengui/MenuListenerInterface.h"

class PresetSelectorListener;

// One item of the slot menu: loads or stores its slot through the menu's
// owner.
class PresetSelectorMenuListener : public pengui::MenuListenerInterface
{
public:
	PresetSelectorMenuListener() = default;
	~PresetSelectorMenuListener() override = default;

	void init(int preset_nbr, PresetSelectorListener& owner);
	int get_preset_nbr() const { return _preset_nbr; }

private:
	void do_act() override;

	PresetSelectorListener* _owner_ptr = nullptr;
	int _preset_nbr = -1;
};
