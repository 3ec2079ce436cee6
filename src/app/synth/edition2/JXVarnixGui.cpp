/*
 * Runs the editor root as a thin layer over one heap-allocated holder that owns the panels. The
 * common root drives the editor's life through the private hooks, and each hook forwards to the
 * panels concerned. Building runs in two passes, so that each panel built here finds the others
 * already initialised. The accessors return references into the same holder, so what they return
 * is valid only until the editor is destroyed.
 */
#include "synth/edition2/JXVarnixGui.h"

#include "synth/edition2/JXVarnixGuiData.h"
#include "synth/editor/JXVarnixGui.hpp"

#include "pengui/WindowInterface.h"

#include <exception>
#include <typeinfo>

namespace edition2
{

// The base is constructed before the holder exists, so the parts can only be handed to it in the
// body, through set_parts.
JXVarnixGui::JXVarnixGui()
:	::JXVarnixGui(WINDOW_W, WINDOW_H)
,	_data_ptr(new JXVarnixGuiData)
{
	set_parts(JXVarnixGuiParts::of(*_data_ptr));
}

JXVarnixGui::~JXVarnixGui()
{
	// The panels are released while the holder is still whole. The base destructor runs after this
	// body, when the parts it was given are gone.
	release_panels(*_data_ptr);
	delete _data_ptr;
	_data_ptr = nullptr;
}

// A missing or damaged resource makes the factories throw: it is a failed
// load all the same.
int JXVarnixGui::load()
{
	try
	{
		// Only exceptions derived from std::exception become -1 here. A caller that goes straight
		// to do_load_rsc gets them unconverted.
		return do_load_rsc();
	}
	catch (std::exception const&)
	{
		return -1;
	}
}

// The factories' exceptions pass: the root logs their reason.
int JXVarnixGui::do_load_rsc()
{
	// A picture failure returns at once, so the fonts are then not tried.
	if (graph_rsc_load_pic(JxvGuiRscCompact::_pic_ref_arr, NBR_PIC) != 0)
	{
		return -1;
	}
	return graph_rsc_load_font(JxvGuiRscCompact::_font_ref_arr_0, NBR_FONT) == 0 ? 0 : -1;
}

void JXVarnixGui::do_build_panels()
{
	JXVarnixGuiData& d = *_data_ptr;
	d.ctrl_setup.init(*this);
	d.gui_layout.init(*this);
	d.preset_mgr.init(*this, "default_preset_bank");
	d.gui_tempo.init(*this);
	d.gui_info.init(*this);
	d.gui_edit.init(*this);
	d.gui_presets.init(*this);
	d.gui_effect.init(*this);
	d.oscillo_mgr.init(*this);
	d.gui_master.init(*this);
	d.gui_varnix.init(*this);

	// The layout is built first because the panels build on it, the tempo panel for one. The
	// Varnix panel comes last, so that its first display reaches the followers set up by the
	// keyboard panel.
	d.gui_layout.build();
	d.gui_tempo.build();
	d.gui_info.build();
	d.gui_edit.build();
	d.gui_presets.build();
	d.gui_effect.build();
	d.oscillo_mgr.build();
	d.gui_master.build();
	d.gui_varnix.build();
}

void JXVarnixGui::do_post_build()
{
	_data_ptr->gui_info.post_build();
}

void JXVarnixGui::do_install_layout(pengui::WindowInterface& win)
{
	_data_ptr->gui_layout.install(win);
}

void JXVarnixGui::do_open_before_window()
{
	_data_ptr->gui_tempo.check_tempo_ctrl();
	_data_ptr->gui_master.use_chn_tb_listener().show_now();
}

void JXVarnixGui::do_open_after_window()
{
	// Paired with stop_drawing in do_close_panels.
	_data_ptr->oscillo_mgr.start_drawing(SCOPE_PERIOD_S);
}

void JXVarnixGui::do_open_last()
{
	_data_ptr->gui_info.update_menu_items();
}

void JXVarnixGui::do_close_panels()
{
	_data_ptr->oscillo_mgr.stop_drawing();
}

void JXVarnixGui::do_restore_panels()
{
	JXVarnixGuiData& d = *_data_ptr;
	// The tempo and Varnix panels have empty restore methods and are not called here; giving
	// either one a body also means adding its call.
	d.gui_info.restore();
	d.gui_effect.restore();
	d.preset_mgr.restore();
	d.oscillo_mgr.restore();
}

void JXVarnixGui::do_set_ui_level_expert(bool expert_flag)
{
	_data_ptr->gui_effect.set_ui_level_expert(expert_flag);
}

void JXVarnixGui::do_check_tempo_ctrl()
{
	_data_ptr->gui_tempo.check_tempo_ctrl();
}

void JXVarnixGui::do_change_time_unit(mppi::TimeUnit& unit)
{
	_data_ptr->gui_varnix.change_time_unit(unit);
}

mppi::SetupMgr& JXVarnixGui::use_setup_mgr()
{
	return _data_ptr->gui_info.use_setup_mgr();
}

PaneMgrInterface& JXVarnixGui::use_pane_mgr()
{
	return _data_ptr->gui_effect.use_pane_mgr();
}

pengui::CtrlGroupItem& JXVarnixGui::use_main_cgi()
{
	return _data_ptr->gui_layout.use_cgi(JxvGuiLayout::CgiType_TOP_LEFT);
}

pengui::BackgroundItem& JXVarnixGui::use_pane_bki()
{
	return _data_ptr->gui_layout.use_bki(JxvGuiLayout::BkiType_CENTRE);
}

SplDisplayInterface& JXVarnixGui::use_spl_display()
{
	// The cast is to a reference, so a pane manager that is not a GuiPane raises std::bad_cast
	// instead of giving null.
	return dynamic_cast<GuiPane&>(use_pane_mgr()).use_pane_browser();
}

GuiTempo& JXVarnixGui::use_gui_tempo() { return _data_ptr->gui_tempo; }
GuiInfo& JXVarnixGui::use_gui_info() { return _data_ptr->gui_info; }
GuiEdit& JXVarnixGui::use_gui_edit() { return _data_ptr->gui_edit; }
GuiPresets& JXVarnixGui::use_gui_presets() { return _data_ptr->gui_presets; }
GuiEffect& JXVarnixGui::use_gui_effect() { return _data_ptr->gui_effect; }
GuiMod& JXVarnixGui::use_gui_mod() { return _data_ptr->gui_mod; }
GuiOscilloMgr& JXVarnixGui::use_oscillo_mgr() { return _data_ptr->oscillo_mgr; }
GuiMaster& JXVarnixGui::use_gui_master() { return _data_ptr->gui_master; }
GuiVarnix& JXVarnixGui::use_gui_varnix() { return _data_ptr->gui_varnix; }
pengui::MenuList& JXVarnixGui::use_varnix_menu_list() { return _data_ptr->gui_varnix.use_varnix_menu_list(); }
// The header spells this type out as a CtrlBundle because GuiVarnix is only forward-declared
// there; both spellings must stay the same type.
GuiVarnix::KnobBundle& JXVarnixGui::use_varnix_ctrl_mode() { return _data_ptr->gui_varnix.use_bundle_mode(); }
GuiVarnix::KnobBundle& JXVarnixGui::use_varnix_ctrl_offset() { return _data_ptr->gui_varnix.use_bundle_offset(); }
GuiMidi& JXVarnixGui::use_gui_midi() { return _data_ptr->gui_midi; }
JxvGuiLayout& JXVarnixGui::use_gui_layout() { return _data_ptr->gui_layout; }
JxvGuiCtrlSetup& JXVarnixGui::use_ctrl_setup() { return _data_ptr->ctrl_setup; }

} // namespace edition2
