/*
 * Binds and places the three routing flags, and keeps the routing picture in step with their
 * values in the DSP part. init() comes before build(), which needs the editor.
 * notify_band_path_changed() may run earlier than either, as it tests both pointers it uses.
 */
#pragma once

#include "synth/panels/GuiPaneMixPathTpl.h"

#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/panels/pane_bind_fnc.h"

#include "mppi/host/DspInterface.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/CtrlGroupItem.h"

template <class D, class P, class L>
int GuiPaneMixPathTpl<D, P, L>::init(Gui& gui)
{
	this->set_gui(gui);
	for (int f = 0; f < Flag_NBR_ELT; ++f)
	{
		pane_bind_plain(gui, _ctrl_arr [f], _listener_arr [f], _mgr_arr [f], _index_arr [f]);
	}
	for (BandPathMgr& mgr : _path_mgr_arr)
	{
		mgr.init(gui);
	}
	return 0;
}

template <class D, class P, class L>
int GuiPaneMixPathTpl<D, P, L>::build(L& layout)
{
	// Kept for the redraw in notify_band_path_changed(), so the layout has to outlive its use
	// there.
	_layout_ptr = &layout;
	::JxvGuiHostInterface& gui = *this->_gui_ptr;
	// Resolved at compile time, so D needs no virtual function.
	static_cast<D&>(*this).do_skin_ctrls();
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	std::array<pengui::Coord2D, Flag_NBR_ELT> const pos_arr {
		pengui::Coord2D(D::SER_GLOBAL_CTRL_X, D::SER_GLOBAL_CTRL_Y),
		pengui::Coord2D(D::SER_12_CTRL_X, D::SER_12_CTRL_Y),
		pengui::Coord2D(D::SER_34_CTRL_X, D::SER_34_CTRL_Y) };
	for (int f = 0; f < Flag_NBR_ELT; ++f)
	{
		pane_add(gui, _ctrl_arr [f], _listener_arr [f], _index_arr [f], pos_arr [f], group);
	}
	_path.set_rel_coord(pengui::Coord2D(D::PATH_CTRL_X, D::PATH_CTRL_Y));
	_path.disable();
	group.push_back(_path);
	for (int f = 0; f < Flag_NBR_ELT; ++f)
	{
		_listener_arr [f].set_misc_mgr(_path_mgr_arr [f]);
	}
	return 0;
}

template <class D, class P, class L>
void GuiPaneMixPathTpl<D, P, L>::notify_band_path_changed()
{
	constexpr int PRIO_PATH = 100;
	mppi::DspInterface* const dsp_ptr = (this->_gui_ptr != nullptr) ? this->_gui_ptr->get_dsp() : nullptr;
	if (dsp_ptr == nullptr)
	{
		// The stored code stays as it was, so a later call with a DSP part still updates the
		// picture.
		return;
	}
	auto val = [dsp_ptr] (int index) { return dsp_ptr->get_param_ref(index).get_norm_val(); };
	int const code = compute_path_code(val(_index_arr [Flag_SER_GLOBAL]), val(_index_arr [Flag_SER_12]),
	                                   val(_index_arr [Flag_SER_34]));
	// The code starts at -1, which no routing gives, so the first comparison always differs.
	if (code == _path_code)
	{
		return;
	}
	// Codes 0 to 7 are spread over 0 to 1: with only "Band 1-2" on, the code is 2 + 1 = 3 and the
	// value 3/7, about 0.43.
	_path.set_val_auto(double(code) / (NBR_PATHS - 1), PRIO_PATH);
	if (_layout_ptr != nullptr)
	{
		use_pane_group(*_layout_ptr).invalidate_all();
	}
	_path_code = code;
}
