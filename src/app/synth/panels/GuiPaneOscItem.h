/*
 * Supplies the shared oscillator item template with one edition's table of places, text settings
 * and name length, and with its skinning step. The template reads the constants through its
 * parameter D, so their names are part of the contract between both classes.
 */
#pragma once

#include "synth/editor/GuiConstants.h"
#include "synth/panels/GuiPaneOscItemTpl.h"
#include "synth/panels/GuiPart.h"
#include "synth/panels/JxvFaderBundle.h"

// Both names are needed by the extern template line below. The layout can stay incomplete here, as
// the template's class body holds only a pointer and a reference to it.
class GuiPaneLayout;
class GuiPaneOscItem;

// Keeps files that include this header from instantiating the member functions again.
extern template class GuiPaneOscItemTpl<GuiPaneOscItem, GuiPart, GuiPaneLayout, JxvFaderBundle>;

// The first edition's oscillator item: fader links, the sample name under
// the controls, one line lower for the second oscillator.
class GuiPaneOscItem : public GuiPaneOscItemTpl<GuiPaneOscItem, GuiPart, GuiPaneLayout, JxvFaderBundle>
{
public:
	static constexpr int OSC_SLAVE_COARSE_CTRL_X = 240;
	static constexpr int OSC_SLAVE_COARSE_CTRL_Y = 80;
	static constexpr int OSC_SLAVE_FINE_CTRL_X = 272;
	static constexpr int OSC_SLAVE_FINE_CTRL_Y = 112;
	static constexpr int OSC_MASTER_COARSE_CTRL_X = 161;
	static constexpr int OSC_MASTER_COARSE_CTRL_Y = 80;
	static constexpr int OSC_MASTER_FINE_CTRL_X = 192;
	static constexpr int OSC_MASTER_FINE_CTRL_Y = 112;
	static constexpr int OSC_SYNC_SPEED_CTRL_X = 372;
	static constexpr int OSC_SYNC_SPEED_CTRL_Y = 64;
	static constexpr int OSC_SYNC_POS_CTRL_X = 323;
	static constexpr int OSC_SYNC_POS_CTRL_Y = 64;
	static constexpr int OSC_P2PBRT_LNK_CTRL_X = 319;
	static constexpr int OSC_P2PBRT_LNK_CTRL_Y = 20;
	static constexpr int OSC_P2SPS_LNK_CTRL_X = 319;
	static constexpr int OSC_P2SPS_LNK_CTRL_Y = 32;
	static constexpr int OSC_AUTO_GAIN_CTRL_X = 374;
	static constexpr int OSC_AUTO_GAIN_CTRL_Y = 26;
	static constexpr int OSC_PBK_MODE_CTRL_X = 305;
	static constexpr int OSC_PBK_MODE_CTRL_Y = 97;
	static constexpr int OSC_SYNC_TYPE_CTRL_X = 305;
	static constexpr int OSC_SYNC_TYPE_CTRL_Y = 112;
	static constexpr int OSC_SAMPLE_CTRL_X = 67;
	static constexpr int OSC_SAMPLE_CTRL_Y = 134;
	// Added once per oscillator index, to the name's y only.
	static constexpr int OSC_SAMPLE_CTRL_OFFSET_Y = 4;
	static constexpr int OSC_SAMPLE_CTRL_W = 320;
	static constexpr int OSC_SAMPLE_CTRL_H = 12;
	// Limit handed to osc_item_fnc::compact_spl_path when a sample path is shown.
	static constexpr int OSC_SAMPLE_NAME_MAX_LEN = 30;
	static constexpr int OSC_SAMPLE_STATE_CTRL_X = 41;
	static constexpr int OSC_SAMPLE_STATE_CTRL_Y = 125;
	// Step from one oscillator's status picture to the next: the first is at (41, 125), the second
	// at (41 - 7, 125 + 13) = (34, 138).
	static constexpr int OSC_SAMPLE_STATE_OFFSET_X = -7;
	static constexpr int OSC_SAMPLE_STATE_OFFSET_Y = 13;
	static constexpr long SAMPLE_TEXT_COLOR = long(GuiConstants::DEFAULT_FONT_COLOR);

	GuiPaneOscItem() = default;
	~GuiPaneOscItem() override = default;

private:
	// The base calls the private do_skin_ctrls through a cast to this class.
	friend class GuiPaneOscItemTpl<GuiPaneOscItem, GuiPart, GuiPaneLayout, JxvFaderBundle>;

	// Rows 1 to 11 and the status picture; the loop gets no skin.
	void do_skin_ctrls();
};
