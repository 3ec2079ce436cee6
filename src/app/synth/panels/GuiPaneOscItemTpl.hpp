/*
 * Binds the controls of one oscillator to its block of host parameters, lays them out in the
 * pane's group and keeps the sample name, the status picture and the coarse knobs' notches. init
 * stores the editor and the oscillator index; build relies on both, then connects the controls and
 * remembers the layout. From then on a change of the expert level edits the pane's group through
 * refresh_expert_controls, which build also calls once itself.
 */
#pragma once

#include "synth/panels/GuiPaneOscItemTpl.h"

#include "synth/editor/GuiConstants.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/panels/osc_item_fnc.h"
#include "synth/panels/pane_bind_fnc.h"

#include "mppi/editor/MetaControlList.h"
#include "pengui/CtrlGroupItem.h"

template <class D, class P, class L, class LB>
int GuiPaneOscItemTpl<D, P, L, LB>::init(Gui& gui, int index)
{
	_osc_index = index;
	this->set_gui(gui);
	::JxvGuiHostInterface& root = gui;
	// The index selects the parameter block: for oscillator 1, the slave coarse knob is bound to 1
	// + 116 * 1 + 28 = 145.
	pane_bind_mod(root, _slave_coarse, compute_index(index, Offset_SLAVE_COARSE));
	pane_bind_mod(root, _slave_fine, compute_index(index, Offset_SLAVE_FINE));
	pane_bind_mod(root, _master_coarse, compute_index(index, Offset_MASTER_COARSE));
	pane_bind_mod(root, _master_fine, compute_index(index, Offset_MASTER_FINE));
	pane_bind_mod(root, _sync_speed, compute_index(index, Offset_SYNC_SPEED));
	pane_bind_mod(root, _sync_pos, compute_index(index, Offset_SYNC_POS));
	pane_bind_mod(root, _pitch_link, compute_index(index, Offset_PITCH_LINK));
	pane_bind_mod(root, _speed_link, compute_index(index, Offset_SPEED_LINK));
	// The offsets from 112 to 115 follow one another and are bound plain; the eight bound above
	// lie 14 apart and go through pane_bind_mod.
	pane_bind_plain(root, _auto_gain, compute_index(index, Offset_AUTO_GAIN));
	pane_bind_plain(root, _pbk_mode, compute_index(index, Offset_PBK_MODE));
	pane_bind_plain(root, _sync_style, compute_index(index, Offset_SYNC_STYLE));
	pane_bind_plain(root, _loop, compute_index(index, Offset_LOOP));
	_ctrl_mgr.init(_slave_coarse._ctrl, _slave_fine._ctrl, _master_coarse._ctrl, _master_fine._ctrl,
	               _sync_speed._ctrl, _sync_pos._ctrl, _pitch_link._ctrl, _speed_link._ctrl, _auto_gain._ctrl);
	// Gets the control manager, so it comes after that one has received its nine controls.
	_pbk_mode_mgr.init(_ctrl_mgr);
	_spl_listener.init(root, GuiPaneOscSplListener::Kind_TEXT_BOX, index);
	_sample_name.set_listener(&_spl_listener);
	return 0;
}

template <class D, class P, class L, class LB>
int GuiPaneOscItemTpl<D, P, L, LB>::build(L& layout)
{
	// Kept for refresh_expert_controls, so the layout has to outlive any later change of the
	// expert level.
	_layout_ptr = &layout;
	::JxvGuiHostInterface& gui = *this->_gui_ptr;
	static_cast<D&>(*this).do_skin_ctrls();
	using pengui::Coord2D;
	pane_place(gui, _slave_coarse, Coord2D(D::OSC_SLAVE_COARSE_CTRL_X, D::OSC_SLAVE_COARSE_CTRL_Y));
	pane_place(gui, _slave_fine, Coord2D(D::OSC_SLAVE_FINE_CTRL_X, D::OSC_SLAVE_FINE_CTRL_Y));
	pane_place(gui, _master_coarse, Coord2D(D::OSC_MASTER_COARSE_CTRL_X, D::OSC_MASTER_COARSE_CTRL_Y));
	pane_place(gui, _master_fine, Coord2D(D::OSC_MASTER_FINE_CTRL_X, D::OSC_MASTER_FINE_CTRL_Y));
	pane_place(gui, _sync_speed, Coord2D(D::OSC_SYNC_SPEED_CTRL_X, D::OSC_SYNC_SPEED_CTRL_Y));
	pane_place(gui, _sync_pos, Coord2D(D::OSC_SYNC_POS_CTRL_X, D::OSC_SYNC_POS_CTRL_Y));
	pane_place(gui, _pitch_link, Coord2D(D::OSC_P2PBRT_LNK_CTRL_X, D::OSC_P2PBRT_LNK_CTRL_Y));
	pane_place(gui, _speed_link, Coord2D(D::OSC_P2SPS_LNK_CTRL_X, D::OSC_P2SPS_LNK_CTRL_Y));
	pane_place(gui, _auto_gain, Coord2D(D::OSC_AUTO_GAIN_CTRL_X, D::OSC_AUTO_GAIN_CTRL_Y));
	pane_place(gui, _pbk_mode, Coord2D(D::OSC_PBK_MODE_CTRL_X, D::OSC_PBK_MODE_CTRL_Y));
	pane_place(gui, _sync_style, Coord2D(D::OSC_SYNC_TYPE_CTRL_X, D::OSC_SYNC_TYPE_CTRL_Y));
	// Connected only: the loop follows its parameter unseen.
	pane_connect(gui, _loop._ctrl, _loop._listener, _loop._index);

	// Each control mirrors its offset onto the other oscillator, but the
	// playback mode, which dims the pots instead.
	auto mirror = [this] (mppi::MainParamCtrlListener& listener, int offset) {
		// There is one manager per block parameter, so offset must lie in 0 to 115.
		listener.set_misc_mgr(_mirror_arr [size_t(offset)]);
	};
	mirror(_slave_coarse._listener, Offset_SLAVE_COARSE);
	mirror(_slave_fine._listener, Offset_SLAVE_FINE);
	mirror(_master_coarse._listener, Offset_MASTER_COARSE);
	mirror(_master_fine._listener, Offset_MASTER_FINE);
	mirror(_sync_speed._listener, Offset_SYNC_SPEED);
	mirror(_sync_pos._listener, Offset_SYNC_POS);
	mirror(_pitch_link._listener, Offset_PITCH_LINK);
	mirror(_speed_link._listener, Offset_SPEED_LINK);
	mirror(_auto_gain._listener, Offset_AUTO_GAIN);
	mirror(_pbk_mode._listener, Offset_PBK_MODE);
	mirror(_sync_style._listener, Offset_SYNC_STYLE);
	// Has to stay after the mirror call for the same listener, or the mirror manager would take
	// the place of this one.
	_pbk_mode._listener.set_misc_mgr(_pbk_mode_mgr);

	// A missing default font is no error: the box just gets no font from here.
	if (pengui::FontInterface const* const font_ptr = gui.get_font(GuiConstants::DEFAULT_FONT))
	{
		_sample_name.set_font(*font_ptr);
	}
	_sample_name.set_font_color(long(D::SAMPLE_TEXT_COLOR));
	_sample_name.set_frame_size(Coord2D(SAMPLE_FRAME_W, D::OSC_SAMPLE_CTRL_H));
	_sample_name.set_text_hot_point(Coord2D(0, 0));
	_sample_name.set_justification(pengui::TextFrame::Justification(0));
	_sample_name.set_editable_flag(false);
	// Overwrites any name set before build, so set_osc_sample_filename belongs after it.
	_sample_name.set_text(NO_SAMPLE_TXT);
	_sample_name.set_box(pengui::Rect(0, 0, D::OSC_SAMPLE_CTRL_W, D::OSC_SAMPLE_CTRL_H));
	// With a first line at 134 and an offset of 4, the second oscillator's name lands at 134 + 1 *
	// 4 = 138.
	_sample_name.set_rel_coord(Coord2D(D::OSC_SAMPLE_CTRL_X, D::OSC_SAMPLE_CTRL_Y + _osc_index * D::OSC_SAMPLE_CTRL_OFFSET_Y));
	_status.set_rel_coord(Coord2D(D::OSC_SAMPLE_STATE_CTRL_X + _osc_index * D::OSC_SAMPLE_STATE_OFFSET_X,
	                              D::OSC_SAMPLE_STATE_CTRL_Y + _osc_index * D::OSC_SAMPLE_STATE_OFFSET_Y));

	pengui::CtrlGroupItem& group = use_pane_group(layout);
	// These six are shown at both levels. The expert controls are left to refresh_expert_controls
	// below, which follows the flag as it stands now.
	group.push_back(_slave_coarse._ctrl);
	group.push_back(_slave_fine._ctrl);
	group.push_back(_master_coarse._ctrl);
	group.push_back(_master_fine._ctrl);
	group.push_back(_status);
	group.push_back(_sample_name);
	refresh_expert_controls();

	// The list is filled before the knobs receive it. Rebuilding it later changes what both of
	// them refer to.
	build_coarse_tune_notch_list();
	_master_coarse._ctrl.set_notch_list(_coarse_notch_list);
	_slave_coarse._ctrl.set_notch_list(_coarse_notch_list);
	return 0;
}

template <class D, class P, class L, class LB>
void GuiPaneOscItemTpl<D, P, L, LB>::build_coarse_tune_notch_list()
{
	// The positions are worked out from the master coarse parameter alone but also serve the slave
	// coarse knob, so both parameters must map semitones in the same way.
	pane_build_semitone_notch_list(*this->_gui_ptr, compute_index(_osc_index, Offset_MASTER_COARSE),
	                               COARSE_MIN, COARSE_MAX, _coarse_notch_list);
}

template <class D, class P, class L, class LB>
std::array<pengui::ControlInterface*, 7> GuiPaneOscItemTpl<D, P, L, LB>::expert_ctrl_arr()
{
	// The same list serves for taking out and putting back, so adding a control here, and
	// adjusting the array size, is enough to make it expert-only.
	return { &_sync_speed._ctrl, &_sync_pos._ctrl, &_pitch_link._ctrl, &_speed_link._ctrl, &_auto_gain._ctrl,
	         &_pbk_mode._ctrl, &_sync_style._ctrl };
}

template <class D, class P, class L, class LB>
void GuiPaneOscItemTpl<D, P, L, LB>::refresh_expert_controls()
{
	// Before build there is no group to edit. The flag has been stored by then, and build's own
	// call applies it.
	if (_layout_ptr == nullptr)
	{
		return;
	}
	pengui::CtrlGroupItem& group = use_pane_group(*_layout_ptr);
	// All seven go out first whatever the flag, so that setting it twice does not put a control in
	// the group twice. erase therefore has to accept a control that is not there, as happens on
	// the call from build.
	for (pengui::ControlInterface* ctrl_ptr : expert_ctrl_arr())
	{
		group.erase(*ctrl_ptr);
	}
	if (_expert_flag)
	{
		for (pengui::ControlInterface* ctrl_ptr : expert_ctrl_arr())
		{
			group.push_back(*ctrl_ptr);
		}
	}
	// Runs for both values of the flag, since a removal changes the picture as much as an
	// addition.
	group.refresh_child_coord();
	group.invalidate_all();
}

template <class D, class P, class L, class LB>
void GuiPaneOscItemTpl<D, P, L, LB>::set_ui_level_expert(bool flag)
{
	// Stored first, because the refresh reads it.
	_expert_flag = flag;
	refresh_expert_controls();
}

template <class D, class P, class L, class LB>
void GuiPaneOscItemTpl<D, P, L, LB>::change_time_unit(mppi::TimeUnit const& unit)
{
	// The playback mode, sync style and loop are not told. The links have the edition's type LB,
	// which need not be a knob bundle, so they cannot join this list and follow separately.
	for (JxvKnobBundle* b_ptr : { &_slave_coarse, &_slave_fine, &_master_coarse, &_master_fine, &_sync_speed,
	                              &_sync_pos, &_auto_gain })
	{
		b_ptr->_mgr.change_time_unit(unit);
	}
	_pitch_link._mgr.change_time_unit(unit);
	_speed_link._mgr.change_time_unit(unit);
}

template <class D, class P, class L, class LB>
void GuiPaneOscItemTpl<D, P, L, LB>::set_osc_status(SplStatus status)
{
	for (int k = 0; k < NBR_STATUS; ++k)
	{
		// Status 2, for instance, gives the alphas 0, 0, 1, 0, so at most one layer is visible.
		_status.set_alpha(k, (k == int(status)) ? 1.0f : 0.0f);
	}
	_status.refresh_display();
}

template <class D, class P, class L, class LB>
void GuiPaneOscItemTpl<D, P, L, LB>::set_osc_sample_filename(char const* name_0)
{
	if (name_0 == nullptr)
	{
		_sample_name.set_text(NO_SAMPLE_TXT);
		return;
	}
	// The order matters: the path is put in its display form, then cut to start at its sample
	// folder, and shortened last, so that the length limit applies to what is left.
	std::string path = osc_item_fnc::conv_spl_path_for_display(name_0);
	tweak_spl_path_for_display(path);
	// The shortened string is a temporary that ends with this statement, so its pointer must not
	// be used afterwards.
	_sample_name.set_text(osc_item_fnc::compact_spl_path(path, D::OSC_SAMPLE_NAME_MAX_LEN).c_str());
}

template <class D, class P, class L, class LB>
void GuiPaneOscItemTpl<D, P, L, LB>::tweak_spl_path_for_display(std::string& path) const
{
	// The pointer is passed on unchecked; with GuiPart as the base it is null until init.
	osc_item_fnc::tweak_spl_path_for_display(this->_gui_ptr, path);
}
