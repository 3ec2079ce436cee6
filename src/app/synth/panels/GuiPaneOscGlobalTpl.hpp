/*
 * Binds the amplifier and voice filter controls to their host parameters in init, then in build
 * skins them, places them in the pane's group and lets the edition add its meters. init has to
 * come first, since build dereferences the editor pointer it stores. The unit changes at the end
 * only reach the controls that display such a unit.
 */
#pragma once

#include "synth/panels/GuiPaneOscGlobalTpl.h"

#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/panels/pane_bind_fnc.h"

#include "pengui/CtrlGroupItem.h"

template <class C, class Lst>
void PaneMeter<C, Lst>::hang(pengui::Coord2D const& pos, JxvGuiDspInterface* dsp_ptr, pengui::CtrlGroupItem& group)
{
	_ctrl.set_rel_coord(pos);
	_listener.set_ci(_ctrl);
	if (dsp_ptr != nullptr)
	{
		_listener.set_dsp(*dsp_ptr);
	}
	// The control is given the address of its sibling listener, so a PaneMeter must stay where it
	// is in memory from here on.
	_ctrl.set_listener(&_listener);
	group.push_back(_ctrl);
}

template <class D, class P, class L>
int GuiPaneOscGlobalTpl<D, P, L>::init(Gui& gui)
{
	this->set_gui(gui);
	::JxvGuiHostInterface& root = gui;
	pane_bind_mod(root, _vca, VCA_INDEX);
	pane_bind_mod(root, _cutoff, FLT_FREQ_INDEX);
	_cutoff._listener.build_notch_list();
	pane_bind_mod(root, _reso, FLT_Q_INDEX);
	pane_bind_plain(root, _flt_type, FLT_TYPE_INDEX);
	return 0;
}

template <class D, class P, class L>
int GuiPaneOscGlobalTpl<D, P, L>::build(L& layout)
{
	::JxvGuiHostInterface& gui = *this->_gui_ptr;
	JxvGuiDspInterface* const dsp_ptr = gui.get_gui_dsp();
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	// Valid only because D is the class that derives from this template.
	D& d = static_cast<D&>(*this);
	d.do_skin_ctrls();
	using pengui::Coord2D;
	pane_add(gui, _vca, Coord2D(D::OSC_VCA_GAIN_CTRL_X, D::OSC_VCA_GAIN_CTRL_Y), group);
	pane_add(gui, _cutoff, Coord2D(D::OSC_FLT_FREQ_CTRL_X, D::OSC_FLT_FREQ_CTRL_Y), group);
	pane_add(gui, _reso, Coord2D(D::OSC_FLT_Q_CTRL_X, D::OSC_FLT_Q_CTRL_Y), group);
	pane_add(gui, _flt_type, Coord2D(D::OSC_FLT_TYPE_CTRL_X, D::OSC_FLT_TYPE_CTRL_Y), group);
	// dsp_ptr is handed over unchecked and may be null, which PaneMeter::hang accepts.
	d.do_build_meters(dsp_ptr, group);
	return 0;
}

template <class D, class P, class L>
void GuiPaneOscGlobalTpl<D, P, L>::change_time_unit(mppi::TimeUnit const& unit)
{
	// The three bundles bound with pane_bind_mod are told; the filter type, bound plain, is not.
	_vca._mgr.change_time_unit(unit);
	_cutoff._mgr.change_time_unit(unit);
	_reso._mgr.change_time_unit(unit);
}

template <class D, class P, class L>
void GuiPaneOscGlobalTpl<D, P, L>::change_freq_unit(mppi::FreqUnit const& unit)
{
	_cutoff._listener.set_freq_unit(unit);
	// After the new unit is set, so that the text is rewritten in it.
	_cutoff._listener.update_display();
}
