#pragma once

#include "synth/browser/GuiPaneBrowserCommon.h"
#include "synth/editor/GuiPaneOscSplListener.h"
#include "synth/engine/SplStatus.h"
#include "synth/edition2/GuiPart.h"

#include "pengui/PicLayer.h"

#include <array>
#include <cstdint>

namespace pengui
{
class CtrlGroupItem;
}

namespace edition2
{

class GuiPaneLayout;

// The second edition's preset browser, centre pane 0: the first edition's
// browser with a smaller layout and no sample names. The bank-file tree with
// its scroll bar, the load (expert level only, and placed out of sight),
// save, save-as, refresh and program-change autoscan buttons, the four part
// filters, the root folder, author and notes displays, and one sample state
// picture per oscillator, through which the user picks that oscillator's
// sample. The browser's preset manager binds the controls; this pane owns,
// skins and places them. Main thread.
class GuiPaneBrowser : public GuiPart, public GuiPaneBrowserCommon
{
public:
	static constexpr std::int32_t BROWSE_VIEW_X = 18;
	static constexpr std::int32_t BROWSE_VIEW_Y = 26;
	static constexpr std::int32_t BROWSE_VIEW_W = 300;
	static constexpr std::int32_t BROWSE_VIEW_H = 210;
	static constexpr std::int32_t TREE_CTRL_OFFSET_X = 5;
	static constexpr std::int32_t TREE_CTRL_OFFSET_Y = 5;
	static constexpr std::int32_t TREE_CTRL_LINE_H = 12;
	static constexpr std::int32_t SB_CTRL_W = 16;
	static constexpr std::int32_t SB_CTRL_H = 210;
	// Far below the pane: the button is bound, but never seen.
	static constexpr std::int32_t LOAD_CTRL_X = 319;
	static constexpr std::int32_t LOAD_CTRL_Y = 9999;
	static constexpr std::int32_t SAVE_CTRL_X = 319;
	static constexpr std::int32_t SAVE_CTRL_Y = 27;
	static constexpr std::int32_t SAVE_AS_CTRL_X = 319;
	static constexpr std::int32_t SAVE_AS_CTRL_Y = 67;
	static constexpr std::int32_t AUTOSCAN_CTRL_X = 319;
	static constexpr std::int32_t AUTOSCAN_CTRL_Y = 121;
	static constexpr std::int32_t REFRESH_CTRL_X = 260;
	static constexpr std::int32_t REFRESH_CTRL_Y = 17;
	static constexpr std::int32_t SYNTH_FLT_CTRL_X = 342;
	static constexpr std::int32_t SYNTH_FLT_CTRL_Y = 55;
	static constexpr std::int32_t SAMPLE_FLT_CTRL_X = 342;
	static constexpr std::int32_t SAMPLE_FLT_CTRL_Y = 72;
	static constexpr std::int32_t FILTER_FLT_CTRL_X = 342;
	static constexpr std::int32_t FILTER_FLT_CTRL_Y = 89;
	static constexpr std::int32_t MIDI_FLT_CTRL_X = 342;
	static constexpr std::int32_t MIDI_FLT_CTRL_Y = 106;
	static constexpr std::int32_t ROOT_TB_X = 19;
	static constexpr std::int32_t ROOT_TB_Y = 12;
	static constexpr std::int32_t ROOT_TB_W = 244;
	static constexpr std::int32_t ROOT_TB_H = 10;
	static constexpr std::int32_t ROOT_TB_MAX_LEN = 40;
	static constexpr std::int32_t NAME_TB_X = 340;
	static constexpr std::int32_t NAME_TB_Y = 109;
	static constexpr std::int32_t NAME_TB_W = 120;
	static constexpr std::int32_t NAME_TB_H = 10;
	static constexpr std::int32_t AUTHOR_TB_X = 340;
	static constexpr std::int32_t AUTHOR_TB_Y = 133;
	static constexpr std::int32_t AUTHOR_TB_W = 120;
	static constexpr std::int32_t AUTHOR_TB_H = 10;
	static constexpr std::int32_t NOTES_TB_X = 340;
	static constexpr std::int32_t NOTES_TB_Y = 159;
	static constexpr std::int32_t NOTES_TB_W = 120;
	static constexpr std::int32_t NOTES_TB_H = 10;
	static constexpr std::int32_t NOTES_TB_N = 8;
	static constexpr std::array<std::int32_t, 2> OSC_SAMPLE_STATE_CTRL_X_ARR { 403, 432 };
	static constexpr std::int32_t OSC_SAMPLE_STATE_CTRL_Y = 18;

	static constexpr int NBR_OSC = 2;
	// Font "font_05" of the edition's resources.
	static constexpr int FONT_ID = 1;
	static constexpr long FONT_COLOR = 0x101808;
	// A shade light enough for every line's text to read on it at 4.5:1.
	static constexpr long TREE_SEL_COLOR = 0x24000000;

	// One oscillator's sample display: its state picture, whose press
	// chooses a sample for the oscillator.
	class SampleCtrlBundle
	{
	public:
		pengui::PicLayer _status_pl;
		GuiPaneOscSplListener _status_listener;
	};

	GuiPaneBrowser();
	// Takes the sample displays out of the pane layout's group, which
	// outlives it.
	~GuiPaneBrowser() override;

	// After the browser preset manager's init.
	int init(JxvGuiHostInterface& gui);
	int build(GuiPaneLayout& layout);
	void restore() {}

	SampleCtrlBundle& use_sample_ctrl(int osc) { return _spl_ctrl_arr[size_t(osc)]; }
	GuiPaneLayout* use_pane_layout() const;

private:
	// SplDisplayInterface. status: the layer shown. This edition shows no
	// sample names.
	void do_set_osc_status(SplStatus status, int osc) override;
	void do_set_osc_sample_filename(const char* /*path_0*/, int /*osc*/) override {}
	void do_build_sample_ctrls(pengui::CtrlGroupItem& group) override;

	BrowserTreeLook make_tree_look() const;
	void build_sample_ctrl(int osc, pengui::CtrlGroupItem& group);

	std::array<SampleCtrlBundle, NBR_OSC> _spl_ctrl_arr;
};

} // namespace edition2
