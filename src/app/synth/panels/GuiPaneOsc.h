/*
 * Collects the types of this edition's sub-panes in one struct and hands it to the shared
 * oscillator pane template. The pane itself adds only the pictures' places and the step that
 * builds them.
 */
#pragma once

#include "synth/panels/GuiPaneMixNoise.h"
#include "synth/panels/GuiPaneMixOsc.h"
#include "synth/panels/GuiPaneMixRm.h"
#include "synth/panels/GuiPaneMixSub.h"
#include "synth/panels/GuiPaneOscGlobal.h"
#include "synth/panels/GuiPaneOscItem.h"
#include "synth/panels/GuiPaneOscTpl.h"
#include "synth/panels/GuiPart.h"

class GuiPaneLayout;
// The template takes the pane as an argument before the class is defined.
class GuiPaneOsc;

namespace pengui
{
class CtrlGroupItem;
}

// The first edition's panes of the oscillator pane.
struct GuiPaneOscParts
{
	using Part = GuiPart;
	using Layout = GuiPaneLayout;
	using Item = GuiPaneOscItem;
	using Global = GuiPaneOscGlobal;
	using MixNoise = GuiPaneMixNoise;
	using MixRm = GuiPaneMixRm;
	using MixSub = GuiPaneMixSub;
	using MixOsc = GuiPaneMixOsc;
	static constexpr bool SHOW_SOURCE_LEVELS = true;
};

// The matching instantiation is in GuiPaneOsc.cpp.
extern template class GuiPaneOscTpl<GuiPaneOsc, GuiPaneOscParts>;

// The first edition's oscillator pane: the oscillators' picture with the
// mixer's picture on top.
class GuiPaneOsc : public GuiPaneOscTpl<GuiPaneOsc, GuiPaneOscParts>
{
public:
	static constexpr int OSC_PL_X = 148;
	static constexpr int OSC_PL_Y = 131;
	static constexpr int MIX_PL_X = 110;
	static constexpr int MIX_PL_Y = 37;

	GuiPaneOsc() = default;
	~GuiPaneOsc() override = default;

private:
	// The base calls do_build_pictures(), which is private here.
	friend class GuiPaneOscTpl<GuiPaneOsc, GuiPaneOscParts>;

	void do_build_pictures(pengui::CtrlGroupItem& group);
};
