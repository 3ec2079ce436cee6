#pragma once

#include "pengui/MenuListenerInterface.h"

class JXVarnixBkg;

// "Select sample directory...": asks for the user's sample folder, stores
// it, then has the samples that failed to load looked for again.
class SampleDirListener : public pengui::MenuListenerInterface
{
public:
	static constexpr char const* TITLE = "Select your sample directory:";

	SampleDirListener() = default;
	~SampleDirListener() override = default;

	void set_bkg(JXVarnixBkg& bkg) { _bkg_ptr = &bkg; }

private:
	// Throws std::bad_cast when the background part's DSP part is not the
	// synthesizer's.
	void do_act() override;

	JXVarnixBkg* _bkg_ptr = nullptr;
};
