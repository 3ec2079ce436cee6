#pragma once

#include "synth/panels/GuiPaneOscTpl.h"
#include "synth/edition2/GuiPaneMixNoise.h"
#include "synth/edition2/GuiPaneMixOsc.h"
#include "synth/edition2/GuiPaneMixRm.h"
#include "synth/edition2/GuiPaneMixSub.h"
#include "synth/edition2/GuiPaneOscGlobal.h"
#include "synth/edition2/GuiPaneOscItem.h"
#include "synth/edition2/GuiPart.h"

namespace pengui
{
class CtrlGroupItem;
}

namespace edition2
{

class GuiPaneLayout;
class GuiPaneOsc;

// The second edition's panes of the oscillator pane. Its oscillator
// picture has no layers for the noise and the sub-oscillator.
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
	static constexpr bool SHOW_SOURCE_LEVELS = false;
};

} // namespace edition2

extern template class GuiPaneOscTpl<edition2::GuiPaneOsc, edition2::GuiPaneOscParts>;

namespace edition2
{

// The second edition's oscillator pane: only the oscillators' picture is
// shown; the mixer's picture is handed to its manager and left out.
class GuiPaneOsc : public GuiPaneOscTpl<GuiPaneOsc, GuiPaneOscParts>
{
public:
	static constexpr int OSC_PL_X = 108;
	static constexpr int OSC_PL_Y = 97;

	GuiPaneOsc() = default;
	~GuiPaneOsc() override = default;

private:
	friend class GuiPaneOscTpl<GuiPaneOsc, GuiPaneOscParts>;

	void do_build_pictures(pengui::CtrlGroupItem& group);
};

} // namespace edition2
