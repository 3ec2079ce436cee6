#pragma once

#include "synth/panels/BandPathMgr.h"
#include "synth/panels/JxvMainParamMgr.h"
#include "synth/editor/PaneInterface.h"

#include "mppi/editor/MainParamCtrlListener.h"
#include "pengui/FlipFlop.h"
#include "pengui/Switch.h"

#include <array>
#include <type_traits>
#include <utility>

// The bands' serial or parallel routing as both editions show it: three
// flags and a picture of the routing they select, which only the flags
// change. The edition's pane D gives the places and skins the flags and
// the picture (do_skin_ctrls); P is the edition's panel base, L its pane
// layout.
template <class D, class P, class L>
class GuiPaneMixPathTpl : public P, public PaneInterface
{
public:
	using Gui = std::remove_pointer_t<decltype(std::declval<P const&>().get_gui())>;

	enum Flag
	{
		Flag_SER_GLOBAL = 0,   // "Band 12-34"
		Flag_SER_12,           // "Band 1-2"
		Flag_SER_34,           // "Band 3-4"

		Flag_NBR_ELT
	};

	// Host index of each flag, in Flag order.
	static constexpr std::array<int, Flag_NBR_ELT> _index_arr { 649, 650, 651 };
	static constexpr int NBR_PATHS = 8;

	GuiPaneMixPathTpl() = default;
	~GuiPaneMixPathTpl() override = default;

	int init(Gui& gui);
	int build(L& layout);
	void show() override {}
	void hide() override {}

	// Reads the three flags from the DSP part; a routing other than the one
	// shown moves the picture (an automation change) and redraws the pane.
	void notify_band_path_changed();
	// 0 to 7: 2 for "Band 12-34" off, 4 for "Band 1-2" off, 1 for "Band 3-4" off.
	static int compute_path_code(double ser_global, double ser_12, double ser_34)
	{
		return ((ser_global < 0.5) ? 2 : 0) + ((ser_12 < 0.5) ? 4 : 0) + ((ser_34 < 0.5) ? 1 : 0);
	}
	int get_path_code() const { return _path_code; }

	pengui::FlipFlop& use_flag(Flag f) { return _ctrl_arr [f]; }
	BandPathMgr& use_path_mgr(Flag f) { return _path_mgr_arr [f]; }
	pengui::Switch& use_path() { return _path; }

private:
	L* _layout_ptr = nullptr;
	std::array<JxvMainParamMgr, Flag_NBR_ELT> _mgr_arr;
	std::array<mppi::MainParamCtrlListener, Flag_NBR_ELT> _listener_arr;
	std::array<pengui::FlipFlop, Flag_NBR_ELT> _ctrl_arr;
	pengui::Switch _path;
	std::array<BandPathMgr, Flag_NBR_ELT> _path_mgr_arr;
	int _path_code = -1;
};
