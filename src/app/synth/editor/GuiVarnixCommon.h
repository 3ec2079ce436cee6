#pragma once

#include "mppi/editor/CtrlBundle.h"
#include "mppi/varnix/VarnixDensMenuMgr.h"
#include "mppi/varnix/VarnixListenerChn.h"
#include "mppi/varnix/VarnixListenerCtrl.h"
#include "mppi/editor/VarnixListenerCtrlNotch.h"
#include "mppi/varnix/VarnixListenerSens.h"
#include "mppi/varnix/VarnixListenerTb.h"
#include "mppi/varnix/VarnixParamMgr.h"
#include "pengui/EmptyCtrl.h"
#include "pengui/Knob.h"
#include "pengui/MenuList.h"
#include "pengui/TextBox.h"

#include <cstdint>
#include <vector>

class JxvGuiHostInterface;

namespace pengui
{
class CtrlGroupItem;
}

namespace mppi
{
class HPListenerBase;
class NormalizedParamInterface;
class TimeUnit;
}

// What the Varnix panels of both editions hold and bind alike: knobs for the
// mode, the key offset and the longest morph with their value boxes, and the
// "Varnix settings" menu (sensitivity, density, channel). Every setting but
// the density is a hidden parameter. The editions differ only in the skins
// and places their builds give. Main thread.
class GuiVarnixCommon
{
public:
	typedef mppi::CtrlBundle<pengui::Knob, mppi::VarnixParamMgr, mppi::VarnixListenerCtrl> KnobBundle;

	// Morph densities of the menu's lowest and highest items.
	static constexpr float DENS_FREQ_MIN = 10000;
	static constexpr float DENS_FREQ_MAX = 30000;

	// A box's position and text frame.
	struct TbPlace
	{
		std::int32_t _x;
		std::int32_t _y;
		std::int32_t _w;
		std::int32_t _h;
	};
	// An edition's layout values.
	struct Places
	{
		pengui::Coord2D _mode;
		pengui::Coord2D _offset;
		pengui::Coord2D _time;
		TbPlace _mode_tb;
		TbPlace _offset_tb;
		TbPlace _time_tb;
		TbPlace _time_unit_tb;
		// Else the mode and offset boxes are kept up to date but not shown.
		bool _mode_offset_tb_shown_flag;
		long _tb_color;
	};

	static constexpr int NBR_MORPH_TIME_NOTCHES = 36;
	// Beats at which the morph-time knob snaps.
	static const double _morph_time_notch_list [NBR_MORPH_TIME_NOTCHES];

	GuiVarnixCommon();
	GuiVarnixCommon(GuiVarnixCommon const&) = delete;
	GuiVarnixCommon& operator=(GuiVarnixCommon const&) = delete;
	virtual ~GuiVarnixCommon();

	void change_time_unit(mppi::TimeUnit const& unit);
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
	std::vector<double> const& use_mode_notches() const { return _mode_notch_arr; }
	std::vector<double> const& use_offset_notches() const { return _offset_notch_arr; }
	mppi::VarnixListenerCtrlNotchTime const& use_time_listener() const { return _time_listener; }

protected:
	// The init of both editions: binds hidden parameters 2, 4 and 6 to the
	// knobs and their boxes, 3 and 5 to the menu holders, the density menu
	// to the DSP part's morpher, and gathers the menus. Throws
	// std::bad_cast when the editor's DSP part is not the synthesizer's.
	void bind_params(JxvGuiHostInterface& gui);
	// The build of both editions once the knobs have their skins: places
	// the controls in group, sets the notches and shows the settings.
	void place_ctrls(JxvGuiHostInterface& gui, pengui::CtrlGroupItem& group, Places const& places);
	void build_notch_lists(JxvGuiHostInterface& gui);
	// The settings' current values on every control.
	void update_display();

	KnobBundle _mode;
	pengui::TextBox _mode_tb;
	mppi::VarnixListenerTb _mode_tb_listener;
	std::vector<double> _mode_notch_arr;
	KnobBundle _offset;
	pengui::TextBox _offset_tb;
	mppi::VarnixListenerTb _offset_tb_listener;
	std::vector<double> _offset_notch_arr;
	pengui::Knob _time_knob;
	mppi::VarnixParamMgr _time_mgr;
	mppi::VarnixListenerCtrlNotchTime _time_listener;
	pengui::TextBox _time_tb;
	pengui::TextBox _time_unit_tb;
	mppi::VarnixListenerTb _time_tb_listener;
	mppi::VarnixListenerChn _chn_listener;
	pengui::EmptyCtrl _chn_holder;
	mppi::VarnixListenerSens _sens_listener;
	pengui::EmptyCtrl _sens_holder;
	pengui::MenuList _menu_list;
	mppi::VarnixDensMenuMgr _dens_menu_mgr;

private:
	void connect_param(JxvGuiHostInterface& gui, int index, pengui::Knob& knob, mppi::VarnixParamMgr& mgr,
	                   mppi::VarnixListenerCtrl& knob_listener, pengui::TextBox& box,
	                   mppi::VarnixListenerTb& box_listener, pengui::TextBox* unit_box_ptr);
	void connect_menu_param(JxvGuiHostInterface& gui, int index, pengui::EmptyCtrl& holder,
	                        mppi::HPListenerBase& listener);
	void init_tb(JxvGuiHostInterface& gui, pengui::TextBox& box, TbPlace const& place, long font_color);
	static void fill_notches(std::vector<double>& notch_arr, mppi::NormalizedParamInterface const& param,
	                         int first, int last);
};
