/*
 * Declares the panel that edits the Varnix keyboard mode, key offset, morph time, channel,
 * sensitivity and morph density. Three settings have a knob with a text box, and the other three
 * are entries of one menu list. Each knob works with a manager and a pair of listeners, which keep
 * the knob, its box and the hidden parameter in step. The object owns all of these and connects
 * them to one another by reference, so it has to stay in place once init has run.
 */
#pragma once

#include "synth/GuiPart.h"

#include "mppi/CtrlBundle.h"
#include "mppi/VarnixDensMenuMgr.h"
#include "mppi/VarnixListenerChn.h"
#include "mppi/VarnixListenerCtrl.h"
#include "mppi/VarnixListenerCtrlNotch.h"
#include "mppi/VarnixListenerSens.h"
#include "mppi/VarnixListenerTb.h"
#include "mppi/VarnixParamMgr.h"
#include "pengui/EmptyCtrl.h"
#include "pengui/Knob.h"
#include "pengui/MenuList.h"
#include "pengui/TextBox.h"

#include <cstdint>
#include <vector>

namespace mppi
{
class TimeUnit;
}

// The Varnix panel: knobs for the mode, the key offset and the longest
// morph, and the "Varnix settings" menu (sensitivity, density, channel).
// Every setting but the density is a hidden parameter; the keyboard panel
// follows the mode and offset knobs.
class GuiVarnix : public GuiPart
{
public:
	// Groups a knob with its manager and listener. The time knob is kept as separate members
	// because its listener is of a different, notched type.
	typedef mppi::CtrlBundle<pengui::Knob, mppi::VarnixParamMgr, mppi::VarnixListenerCtrl> KnobBundle;

	static constexpr std::int32_t TYPE_CTRL_X = 759;
	static constexpr std::int32_t TYPE_CTRL_Y = 84;
	static constexpr std::int32_t OFFSET_CTRL_X = 764;
	static constexpr std::int32_t OFFSET_CTRL_Y = 34;
	static constexpr std::int32_t TIME_CTRL_X = 813;
	static constexpr std::int32_t TIME_CTRL_Y = 95;
	static constexpr std::int32_t TYPE_TB_X = 604;
	static constexpr std::int32_t TYPE_TB_Y = 116;
	static constexpr std::int32_t TYPE_TB_W = 120;
	static constexpr std::int32_t TYPE_TB_H = 12;
	static constexpr std::int32_t OFFSET_TB_X = 0;
	static constexpr std::int32_t OFFSET_TB_Y = 0;
	// One by one at the origin is enough, since this box is never put in the window's group.
	static constexpr std::int32_t OFFSET_TB_W = 1;
	static constexpr std::int32_t OFFSET_TB_H = 1;
	static constexpr std::int32_t TIME_TB_X = 783;
	static constexpr std::int32_t TIME_TB_Y = 125;
	static constexpr std::int32_t TIME_TB_W = 34;
	static constexpr std::int32_t TIME_TB_H = 17;
	static constexpr std::int32_t TIME_UNIT_TB_X = 820;
	static constexpr std::int32_t TIME_UNIT_TB_Y = 125;
	static constexpr std::int32_t TIME_UNIT_TB_W = 25;
	static constexpr std::int32_t TIME_UNIT_TB_H = 17;

	// Morph densities of the menu's lowest and highest items.
	static constexpr float DENS_FREQ_MIN = 10000;
	static constexpr float DENS_FREQ_MAX = 30000;

	// Must equal the number of values in the table's definition: one value too many does not
	// compile, and one too few leaves a stray 0 at the end.
	static constexpr int NBR_MORPH_TIME_NOTCHES = 36;
	// Beats at which the morph-time knob snaps.
	static const double _morph_time_notch_list [NBR_MORPH_TIME_NOTCHES];

	GuiVarnix();
	~GuiVarnix() override;

	// Throws std::bad_cast when the editor's DSP part is not the synthesizer's.
	int init(JXVarnixGui& gui);
	// After the window layout's build.
	int build();
	void restore() {}

	void change_time_unit(mppi::TimeUnit const& unit);
	// Filled by init; before that it has its title but no entries.
	pengui::MenuList& use_varnix_menu_list() { return _menu_list; }
	pengui::Knob& use_ctrl_mode() { return _mode._ctrl; }
	pengui::Knob& use_ctrl_offset() { return _offset._ctrl; }
	KnobBundle& use_bundle_mode() { return _mode; }
	KnobBundle& use_bundle_offset() { return _offset; }
	pengui::Knob& use_ctrl_time() { return _time_knob; }
	pengui::TextBox& use_tb_mode() { return _mode_tb; }
	pengui::TextBox& use_tb_offset() { return _offset_tb; }
	pengui::TextBox& use_tb_time() { return _time_tb; }
	pengui::TextBox& use_tb_time_unit() { return _time_unit_tb; }
	pengui::EmptyCtrl& use_chn_holder() { return _chn_holder; }
	pengui::EmptyCtrl& use_sens_holder() { return _sens_holder; }
	mppi::VarnixListenerChn& use_chn_listener() { return _chn_listener; }
	mppi::VarnixListenerSens& use_sens_listener() { return _sens_listener; }
	mppi::VarnixDensMenuMgr& use_dens_menu_mgr() { return _dens_menu_mgr; }
	// Empty until build computes it; the offset's list below behaves the same way.
	std::vector<double> const& use_mode_notches() const { return _mode_notch_arr; }
	std::vector<double> const& use_offset_notches() const { return _offset_notch_arr; }
	mppi::VarnixListenerCtrlNotchTime const& use_time_listener() const { return _time_listener; }

private:
	// unit_box_ptr may be null for a setting without a unit; the other arguments are references
	// and must outlive the connection, which is why members are passed.
	void connect_param(int index, pengui::Knob& knob, mppi::VarnixParamMgr& mgr,
	                   mppi::VarnixListenerCtrl& knob_listener, pengui::TextBox& box,
	                   mppi::VarnixListenerTb& box_listener, pengui::TextBox* unit_box_ptr);
	// The listener's own init has to be called before this, as both callers do.
	void connect_menu_param(int index, pengui::EmptyCtrl& holder, mppi::HPListenerBase& listener);
	void init_tb(pengui::TextBox& box, int w, int h);
	void build_notch_lists();
	// Static because it works on its arguments alone; the caller hands the finished list to the
	// knob.
	static void fill_notches(std::vector<double>& notch_arr, mppi::NormalizedParamInterface const& param,
	                         int first, int last);

	KnobBundle _mode;
	pengui::TextBox _mode_tb;
	mppi::VarnixListenerTb _mode_tb_listener;
	// Kept as a member, next to its knob, so that use_mode_notches can return it after build.
	std::vector<double> _mode_notch_arr;
	KnobBundle _offset;
	pengui::TextBox _offset_tb;
	mppi::VarnixListenerTb _offset_tb_listener;
	std::vector<double> _offset_notch_arr;
	pengui::Knob _time_knob;
	mppi::VarnixParamMgr _time_mgr;
	// Built by the constructor with the notch table, so it cannot be default-constructed like the
	// other listeners.
	mppi::VarnixListenerCtrlNotchTime _time_listener;
	pengui::TextBox _time_tb;
	pengui::TextBox _time_unit_tb;
	mppi::VarnixListenerTb _time_tb_listener;
	mppi::VarnixListenerChn _chn_listener;
	// Never drawn as a control of its own: it gives the channel parameter something to be
	// connected to, while the user picks the value from the menu.
	pengui::EmptyCtrl _chn_holder;
	mppi::VarnixListenerSens _sens_listener;
	pengui::EmptyCtrl _sens_holder;
	// Its entries come from the sensitivity listener, the density manager and the channel
	// listener, all members of this object.
	pengui::MenuList _menu_list;
	// Has no holder or index, unlike the two menu listeners above, because the density is not a
	// hidden parameter; init gives it the synthesizer's interface and the two density limits.
	mppi::VarnixDensMenuMgr _dens_menu_mgr;
};
