#pragma once

#include "synth/panels/GuiPaneOscItemTpl.h"
#include "synth/panels/JxvKnobBundle.h"
#include "synth/edition2/GuiPart.h"

namespace edition2
{

class GuiPaneLayout;
class GuiPaneOscItem;

} // namespace edition2

extern template class GuiPaneOscItemTpl<edition2::GuiPaneOscItem, edition2::GuiPart, edition2::GuiPaneLayout,
                                        JxvKnobBundle>;

namespace edition2
{

// The second edition's oscillator item: knob links, and both oscillators'
// controls, sample name and status at the same places.
class GuiPaneOscItem : public GuiPaneOscItemTpl<GuiPaneOscItem, GuiPart, GuiPaneLayout, JxvKnobBundle>
{
public:
	static constexpr int OSC_SLAVE_COARSE_CTRL_X = 38;
	static constexpr int OSC_SLAVE_COARSE_CTRL_Y = 96;
	static constexpr int OSC_SLAVE_FINE_CTRL_X = 67;
	static constexpr int OSC_SLAVE_FINE_CTRL_Y = 109;
	static constexpr int OSC_MASTER_COARSE_CTRL_X = 38;
	static constexpr int OSC_MASTER_COARSE_CTRL_Y = 52;
	static constexpr int OSC_MASTER_FINE_CTRL_X = 67;
	static constexpr int OSC_MASTER_FINE_CTRL_Y = 65;
	static constexpr int OSC_SYNC_SPEED_CTRL_X = 163;
	static constexpr int OSC_SYNC_SPEED_CTRL_Y = 96;
	static constexpr int OSC_SYNC_POS_CTRL_X = 109;
	static constexpr int OSC_SYNC_POS_CTRL_Y = 96;
	static constexpr int OSC_P2PBRT_LNK_CTRL_X = 204;
	static constexpr int OSC_P2PBRT_LNK_CTRL_Y = 57;
	static constexpr int OSC_P2SPS_LNK_CTRL_X = 204;
	static constexpr int OSC_P2SPS_LNK_CTRL_Y = 103;
	static constexpr int OSC_AUTO_GAIN_CTRL_X = 235;
	static constexpr int OSC_AUTO_GAIN_CTRL_Y = 71;
	static constexpr int OSC_PBK_MODE_CTRL_X = 118;
	static constexpr int OSC_PBK_MODE_CTRL_Y = 45;
	static constexpr int OSC_SYNC_TYPE_CTRL_X = 168;
	static constexpr int OSC_SYNC_TYPE_CTRL_Y = 45;
	static constexpr int OSC_SAMPLE_CTRL_X = 69;
	static constexpr int OSC_SAMPLE_CTRL_Y = 12;
	static constexpr int OSC_SAMPLE_CTRL_OFFSET_Y = 0;
	static constexpr int OSC_SAMPLE_CTRL_W = 171;
	static constexpr int OSC_SAMPLE_CTRL_H = 12;
	static constexpr int OSC_SAMPLE_NAME_MAX_LEN = 27;
	static constexpr int OSC_SAMPLE_STATE_CTRL_X = 244;
	static constexpr int OSC_SAMPLE_STATE_CTRL_Y = 17;
	static constexpr int OSC_SAMPLE_STATE_OFFSET_X = 0;
	static constexpr int OSC_SAMPLE_STATE_OFFSET_Y = 0;
	static constexpr long SAMPLE_TEXT_COLOR = 0x101808;
	// A coarse knob takes twice the drag of a plain one for its whole
	// range: its 73 semitones are easier to hit.
	static constexpr int COARSE_KNOB_HEIGHT = 512;

	GuiPaneOscItem() = default;
	~GuiPaneOscItem() override = default;

private:
	friend class GuiPaneOscItemTpl<GuiPaneOscItem, GuiPart, GuiPaneLayout, JxvKnobBundle>;

	// Rows 1 to 11 and the status picture; the loop gets no skin.
	void do_skin_ctrls();
};

} // namespace edition2
