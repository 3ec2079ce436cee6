#pragma once

#include "synth/panels/GuiOscCtrlMgr.h"
#include "synth/editor/GuiPaneOscSplListener.h"
#include "synth/panels/JxvFlipFlopBundle.h"
#include "synth/panels/JxvKnobBundle.h"
#include "synth/editor/PaneInterface.h"
#include "synth/panels/PbkModeMgr.h"
#include "synth/panels/RcMgr.h"
#include "synth/engine/SplStatus.h"

#include "pengui/PicLayer.h"
#include "pengui/TextBox.h"

#include <array>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace mppi
{
class TimeUnit;
}

// One sample oscillator of the oscillator pane, as both editions have it:
// transposition, sync, links, auto-gain, playback mode and sync style, the
// sample's name and its loading status. Its parameters are a block of 116
// host parameters. The edition's item D gives the value table (places,
// sample box, text colour, name length) and skins the controls
// (do_skin_ctrls); P is the edition's panel base, L its pane layout and LB
// the bundle of the two link controls.
template <class D, class P, class L, class LB>
class GuiPaneOscItemTpl : public P, public PaneInterface
{
public:
	using Gui = std::remove_pointer_t<decltype(std::declval<P const&>().get_gui())>;

	// Host index of a block parameter: FIRST_INDEX + BLOCK_LEN * oscillator + offset.
	static constexpr int FIRST_INDEX = 1;
	static constexpr int BLOCK_LEN = 116;
	enum Offset
	{
		Offset_MASTER_COARSE = 0,
		Offset_MASTER_FINE = 14,
		Offset_SLAVE_COARSE = 28,
		Offset_SLAVE_FINE = 42,
		Offset_SYNC_POS = 56,
		Offset_SYNC_SPEED = 70,
		Offset_PITCH_LINK = 84,
		Offset_SPEED_LINK = 98,
		Offset_AUTO_GAIN = 112,
		Offset_SYNC_STYLE = 113,
		Offset_PBK_MODE = 114,
		Offset_LOOP = 115
	};

	static constexpr char const* NO_SAMPLE_TXT = "<No selected sample>";
	static constexpr int SAMPLE_FRAME_W = 210;
	static constexpr int NBR_STATUS = 4;
	static constexpr int COARSE_MIN = -36;
	static constexpr int COARSE_MAX = 36;

	GuiPaneOscItemTpl() = default;
	~GuiPaneOscItemTpl() override = default;

	int init(Gui& gui, int index);
	// Needs init.
	int build(L& layout);
	void show() override {}
	void hide() override {}
	void restore() {}

	// Starts from an empty list: one position per semitone.
	void build_coarse_tune_notch_list();
	// Needs build: the controls shown at the expert level only are taken out
	// of the pane's group, and put back on top when the flag is set.
	void refresh_expert_controls();
	void set_ui_level_expert(bool flag);
	bool is_ui_level_expert() const { return _expert_flag; }
	void change_time_unit(mppi::TimeUnit const& unit);

	// Shows one layer of the status picture; a status outside the layers
	// hides them all.
	void set_osc_status(SplStatus status);
	// A portable path, or null for none.
	void set_osc_sample_filename(char const* name_0);
	// A path in one of the sample folders is shown from that folder on.
	void tweak_spl_path_for_display(std::string& path) const;

	int get_osc_index() const { return _osc_index; }
	static constexpr int compute_index(int osc, int offset) { return FIRST_INDEX + BLOCK_LEN * osc + offset; }

	JxvKnobBundle& use_slave_coarse() { return _slave_coarse; }
	JxvKnobBundle& use_slave_fine() { return _slave_fine; }
	JxvKnobBundle& use_master_coarse() { return _master_coarse; }
	JxvKnobBundle& use_master_fine() { return _master_fine; }
	JxvKnobBundle& use_sync_speed() { return _sync_speed; }
	JxvKnobBundle& use_sync_pos() { return _sync_pos; }
	LB& use_pitch_link() { return _pitch_link; }
	LB& use_speed_link() { return _speed_link; }
	JxvKnobBundle& use_auto_gain() { return _auto_gain; }
	JxvFlipFlopBundle& use_pbk_mode() { return _pbk_mode; }
	JxvFlipFlopBundle& use_sync_style() { return _sync_style; }
	JxvFlipFlopBundle& use_loop() { return _loop; }
	PbkModeMgr& use_pbk_mode_mgr() { return _pbk_mode_mgr; }
	GuiOscCtrlMgr& use_ctrl_mgr() { return _ctrl_mgr; }
	pengui::TextBox& use_sample_name() { return _sample_name; }
	pengui::PicLayer& use_status() { return _status; }
	GuiPaneOscSplListener& use_spl_listener() { return _spl_listener; }
	RcMgr<1, 116, 2>& use_mirror(int offset) { return _mirror_arr [size_t(offset)]; }
	std::vector<double> const& use_coarse_notch_list() const { return _coarse_notch_list; }

private:
	// The expert-only controls in the order they go back into the group.
	std::array<pengui::ControlInterface*, 7> expert_ctrl_arr();

	int _osc_index = -1;
	bool _expert_flag = false;
	L* _layout_ptr = nullptr;
	JxvKnobBundle _slave_coarse;
	JxvKnobBundle _slave_fine;
	JxvKnobBundle _master_coarse;
	JxvKnobBundle _master_fine;
	JxvKnobBundle _sync_speed;
	JxvKnobBundle _sync_pos;
	LB _pitch_link;
	LB _speed_link;
	JxvKnobBundle _auto_gain;
	JxvFlipFlopBundle _pbk_mode;
	PbkModeMgr _pbk_mode_mgr;
	JxvFlipFlopBundle _sync_style;
	// Bound but never shown: its parameter follows the host.
	JxvFlipFlopBundle _loop;
	pengui::TextBox _sample_name;
	GuiPaneOscSplListener _spl_listener;
	pengui::PicLayer _status;
	std::array<RcMgr<1, 116, 2>, BLOCK_LEN> _mirror_arr;
	GuiOscCtrlMgr _ctrl_mgr;
	// Both coarse knobs keep a reference to it.
	std::vector<double> _coarse_notch_list;
};
