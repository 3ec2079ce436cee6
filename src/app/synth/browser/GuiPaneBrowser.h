#pragma once

#include "synth/browser/GuiPaneBrowserCommon.h"
#include "synth/editor/GuiPaneOscSplListener.h"
#include "synth/panels/GuiPart.h"
#include "synth/engine/SplStatus.h"

#include "pengui/PicLayer.h"
#include "pengui/TextBox.h"

#include <array>
#include <cstdint>
#include <string>

class GuiPaneLayout;

// The preset browser, centre pane 0: the bank-file tree with its scroll bar,
// the load (expert level only), save, save-as, refresh and program-change
// autoscan buttons, the four part filters, the root folder, author and notes
// displays, and the sample state and name of each of the two oscillators.
// The browser's preset manager binds the controls; this pane owns, skins and
// places them. Main thread.
class GuiPaneBrowser : public GuiPart, public GuiPaneBrowserCommon
{
public:
	static constexpr std::int32_t BROWSE_VIEW_X = 63;
	static constexpr std::int32_t BROWSE_VIEW_Y = 31;
	static constexpr std::int32_t BROWSE_VIEW_W = 375;
	static constexpr std::int32_t BROWSE_VIEW_H = 364;
	static constexpr std::int32_t TREE_CTRL_OFFSET_X = 5;
	static constexpr std::int32_t TREE_CTRL_OFFSET_Y = 5;
	static constexpr std::int32_t TREE_CTRL_LINE_H = 14;
	static constexpr std::int32_t SB_CTRL_W = 37;
	static constexpr std::int32_t SB_CTRL_H = 364;
	static constexpr std::int32_t LOAD_CTRL_X = 455;
	static constexpr std::int32_t LOAD_CTRL_Y = 201;
	static constexpr std::int32_t SAVE_AS_CTRL_X = 485;
	static constexpr std::int32_t SAVE_AS_CTRL_Y = 201;
	static constexpr std::int32_t SAVE_CTRL_X = 532;
	static constexpr std::int32_t SAVE_CTRL_Y = 201;
	static constexpr std::int32_t SYNTH_FLT_CTRL_X = 473;
	static constexpr std::int32_t SYNTH_FLT_CTRL_Y = 252;
	static constexpr std::int32_t SAMPLE_FLT_CTRL_X = 473;
	static constexpr std::int32_t SAMPLE_FLT_CTRL_Y = 263;
	static constexpr std::int32_t FILTER_FLT_CTRL_X = 473;
	static constexpr std::int32_t FILTER_FLT_CTRL_Y = 274;
	static constexpr std::int32_t MIDI_FLT_CTRL_X = 473;
	static constexpr std::int32_t MIDI_FLT_CTRL_Y = 285;
	static constexpr std::int32_t REFRESH_CTRL_X = 48;
	static constexpr std::int32_t REFRESH_CTRL_Y = 59;
	static constexpr std::int32_t AUTOSCAN_CTRL_X = 48;
	static constexpr std::int32_t AUTOSCAN_CTRL_Y = 134;
	static constexpr std::int32_t ROOT_TB_X = 146;
	static constexpr std::int32_t ROOT_TB_Y = 17;
	static constexpr std::int32_t ROOT_TB_W = 292;
	static constexpr std::int32_t ROOT_TB_H = 14;
	static constexpr std::int32_t ROOT_TB_MAX_LEN = 51;
	static constexpr std::int32_t NAME_TB_X = 452;
	static constexpr std::int32_t NAME_TB_Y = 303;
	static constexpr std::int32_t NAME_TB_W = 120;
	static constexpr std::int32_t NAME_TB_H = 12;
	static constexpr std::int32_t AUTHOR_TB_X = 452;
	static constexpr std::int32_t AUTHOR_TB_Y = 315;
	static constexpr std::int32_t AUTHOR_TB_W = 120;
	static constexpr std::int32_t AUTHOR_TB_H = 12;
	static constexpr std::int32_t NOTES_TB_X = 452;
	static constexpr std::int32_t NOTES_TB_Y = 327;
	static constexpr std::int32_t NOTES_TB_W = 120;
	static constexpr std::int32_t NOTES_TB_H = 12;
	static constexpr std::int32_t NOTES_TB_N = 5;
	static constexpr std::int32_t OSC_SAMPLE_STATE_CTRL_X = 807;
	static constexpr std::array<std::int32_t, 2> OSC_SAMPLE_STATE_CTRL_Y_ARR { 146, 180 };
	static constexpr std::int32_t OSC_SAMPLE_STATE_TB_X = 531;
	static constexpr std::array<std::int32_t, 2> OSC_SAMPLE_STATE_TB_Y_ARR { 151, 173 };
	static constexpr std::int32_t OSC_SAMPLE_STATE_TB_W = 266;
	static constexpr std::int32_t OSC_SAMPLE_STATE_TB_H = 12;
	static constexpr std::int32_t OSC_SAMPLE_NAME_MAX_LEN = 30;

	static constexpr int NBR_OSC = 2;
	static constexpr long FONT_COLOR = 0x3E3E3E;
	// A shade light enough for every line's text to read on it at 4.5:1.
	static constexpr long TREE_SEL_COLOR = 0x24000000;

	// One oscillator's sample display; a press on either part chooses a
	// sample for that oscillator.
	class SampleCtrlBundle
	{
	public:
		pengui::PicLayer _status_pl;
		GuiPaneOscSplListener _status_listener;
		pengui::TextBox _name_tb;
		GuiPaneOscSplListener _name_listener;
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

private:
	// SplDisplayInterface. status: the layer shown.
	void do_set_osc_status(SplStatus status, int osc) override;
	void do_set_osc_sample_filename(const char* path_0, int osc) override;
	void do_build_sample_ctrls(pengui::CtrlGroupItem& group) override;

	BrowserTreeLook make_tree_look() const;
	void build_sample_ctrl(int osc, pengui::CtrlGroupItem& group);

	std::array<SampleCtrlBundle, NBR_OSC> _spl_ctrl_arr;
};
