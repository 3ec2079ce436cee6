#pragma once

#include "pengui/MenuListenerInterface.h"

class JxvGuiDspInterface;

// "High-Quality" in the setup menu: toggles the engine's oversampling
// between 1 and 2 and keeps the item's check mark in step.
class AudioQualityListener : public pengui::MenuListenerInterface
{
public:
	AudioQualityListener() = default;
	~AudioQualityListener() override = default;

	void set_dsp(JxvGuiDspInterface& dsp) { _dsp_ptr = &dsp; }
	// The check mark follows the engine, which may have changed meanwhile.
	void update_check() const;

private:
	void do_act() override;

	JxvGuiDspInterface* _dsp_ptr = nullptr;
};
