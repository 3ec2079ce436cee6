#pragma once

#include "synth/GuiLfo.h"
#include "synth/GuiModAdsr.h"

// The modulation area: the LFO and envelope styling services that the
// binding of every modulated parameter uses. Must be initialised before any
// modulated parameter is bound.
class GuiMod
{
public:
	GuiMod() = default;
	GuiMod(GuiMod const&) = delete;
	GuiMod& operator=(GuiMod const&) = delete;
	virtual ~GuiMod() = default;

	int init(JXVarnixGui& gui);
	int build() { return 0; }
	void restore() {}

	GuiLfo& use_gui_lfo() { return _gui_lfo; }
	GuiLfo const& use_gui_lfo() const { return _gui_lfo; }
	GuiModAdsr& use_gui_adsr() { return _gui_adsr; }
	GuiModAdsr const& use_gui_adsr() const { return _gui_adsr; }

private:
	GuiLfo _gui_lfo;
	GuiModAdsr _gui_adsr;
};
