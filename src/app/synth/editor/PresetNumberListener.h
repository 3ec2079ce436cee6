#pragma once

#include "synth/editor/PresetSelPaneListenerBase.h"

namespace pengui
{
class TextBox;
}

// One slot button: a click loads its slot with a morph, or stores into it
// in store mode, and makes it the current slot.
class PresetNumberListener : public virtual PresetSelPaneListenerBase
{
public:
	~PresetNumberListener() override = default;

	void set_number(int preset_nbr) { _preset_nbr = preset_nbr; }
	int get_number() const { return _preset_nbr; }
	void set_preset_name_display(pengui::TextBox& tb) { _name_tb_ptr = &tb; }

	void send_custom_event(long code, void* data_ptr) override;

private:
	int _preset_nbr = -1;
	pengui::TextBox* _name_tb_ptr = nullptr;
};
