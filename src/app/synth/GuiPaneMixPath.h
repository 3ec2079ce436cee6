#pragma once

#include "synth/BandPathMgr.h"
#include "synth/GuiPart.h"
#include "synth/JxvMainParamMgr.h"
#include "synth/PaneInterface.h"

#include "mppi/MainParamCtrlListener.h"
#include "pengui/FlipFlop.h"
#include "pengui/Switch.h"

#include <array>

class GuiPaneLayout;

// The bands' serial or parallel routing: three flags and a picture of the
// routing they select, which only the flags change.
class GuiPaneMixPath : public GuiPart, public PaneInterface
{
public:
	enum Flag
	{
		Flag_SER_GLOBAL = 0,   // "Band 12-34"
		Flag_SER_12,           // "Band 1-2"
		Flag_SER_34,           // "Band 3-4"

		Flag_NBR_ELT
	};

	static constexpr int SER_12_CTRL_X = 390;
	static constexpr int SER_12_CTRL_Y = 7;
	static constexpr int SER_GLOBAL_CTRL_X = 401;
	static constexpr int SER_GLOBAL_CTRL_Y = 28;
	static constexpr int SER_34_CTRL_X = 425;
	static constexpr int SER_34_CTRL_Y = 6;
	static constexpr int PATH_CTRL_X = 388;
	static constexpr int PATH_CTRL_Y = 61;

	// Host index of each flag, in Flag order.
	static constexpr std::array<int, Flag_NBR_ELT> _index_arr { 649, 650, 651 };
	static constexpr int NBR_PATHS = 8;

	GuiPaneMixPath() = default;
	~GuiPaneMixPath() override = default;

	int init(JXVarnixGui& gui);
	int build(GuiPaneLayout& layout);
	void show() override {}
	void hide() override {}

	// Reads the three flags from the DSP part; a routing other than the one
	// shown moves the picture (an automation change) and redraws the pane.
	void notify_band_path_changed();
	// 0 to 7: 2 for "Band 12-34" off, 4 for "Band 1-2" off, 1 for "Band 3-4" off.
	static int compute_path_code(double ser_global, double ser_12, double ser_34);
	int get_path_code() const { return _path_code; }

	pengui::FlipFlop& use_flag(Flag f) { return _ctrl_arr [f]; }
	pengui::Switch& use_path() { return _path; }

private:
	GuiPaneLayout* _layout_ptr = nullptr;
	std::array<JxvMainParamMgr, Flag_NBR_ELT> _mgr_arr;
	std::array<mppi::MainParamCtrlListener, Flag_NBR_ELT> _listener_arr;
	std::array<pengui::FlipFlop, Flag_NBR_ELT> _ctrl_arr;
	pengui::Switch _path;
	std::array<BandPathMgr, Flag_NBR_ELT> _path_mgr_arr;
	int _path_code = -1;
};
