#pragma once

#include "pengui/MenuListenerInterface.h"

class JxvGuiDspInterface;

// "Select sample directory...": asks for the user's sample folder, stores
// it, then has the samples that failed to load looked for again.
class SampleDirListener : public pengui::MenuListenerInterface
{
public:
	static constexpr char const* TITLE = "Select your sample directory:";

	SampleDirListener() = default;
	~SampleDirListener() override = default;

	void set_dsp(JxvGuiDspInterface& dsp) { _dsp_ptr = &dsp; }

private:
	void do_act() override;

	JxvGuiDspInterface* _dsp_ptr = nullptr;
};
