#include "synth/browser/GuiPaneBrowser.h"

#include "synth/browser/BrowserPresetMgr.h"
#include "synth/editor/GuiConstants.h"
#include "synth/editor/GuiPaneLayout.h"
#include "synth/editor/JXVarnixGui.h"
#include "synth/editor/JxvGuiCtrlSetup.h"
#include "synth/browser/browser_pane_fnc.h"
#include "synth/editor/gui_tb_fnc.h"

#include "basic/str_fnc.h"
#include "pengui/CtrlGroupItem.h"
#include "sys/FileOp.h"

namespace
{

char const _no_sample_0[] = "<No selected sample>";
char const _path_separators_0[] = { sys::FileOp::FILE_DELIMITER, sys::FileOp::FILE_DELIMITER_ALT, '\0' };

}  // namespace

GuiPaneBrowser::GuiPaneBrowser()
:	_notes_tbm(NOTES_TB_N)
{
}

GuiPaneBrowser::~GuiPaneBrowser()
{
	remove_controls();
}

void GuiPaneBrowser::remove_controls()
{
	if (_pane_layout_ptr == nullptr)
	{
		return;
	}
	pengui::CtrlGroupItem& group = _pane_layout_ptr->use_cgi(GuiPaneLayout::CgiType_BROWSER);
	_tree_view.remove_from_group();
	pengui::ControlInterface* const ctrl_arr[] = {
		&_load_pb, &_save_pb, &_save_as_pb, &_autoscan_pb, &_synth_ff, &_sample_ff, &_midi_ff, &_filter_ff,
		&_refresh_pb, &_root_tb, &_author_tb
	};
	for (pengui::ControlInterface* ctrl_ptr : ctrl_arr)
	{
		group.erase(*ctrl_ptr);
	}
	_notes_tbm.remove_from(group);
	for (SampleCtrlBundle& bundle : _spl_ctrl_arr)
	{
		group.erase(bundle._status_pl);
		group.erase(bundle._name_tb);
	}
	_pane_layout_ptr = nullptr;
}

int GuiPaneBrowser::init(JXVarnixGui& gui)
{
	set_gui(gui);
	_browser_mgr_ptr = &gui.use_browser_preset_mgr();
	_browser_mgr_ptr->connect_controls(
		_load_pb, _save_pb, _save_as_pb, _autoscan_pb,
		_synth_ff, _sample_ff, _midi_ff, _filter_ff,
		_tree_view, _refresh_pb, _root_tb, ROOT_TB_MAX_LEN,
		_name_tb, _author_tb, _notes_tbm);
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		SampleCtrlBundle& bundle = _spl_ctrl_arr[size_t(osc)];
		bundle._status_listener.init(gui, GuiPaneOscSplListener::Kind_PIC, osc);
		bundle._name_listener.init(gui, GuiPaneOscSplListener::Kind_TEXT_BOX, osc);
	}
	return 0;
}

int GuiPaneBrowser::build(GuiPaneLayout& layout)
{
	_pane_layout_ptr = &layout;
	JXVarnixGui& gui = *_gui_ptr;
	JxvGuiCtrlSetup& setup = gui.use_ctrl_setup();
	pengui::CtrlGroupItem& group = layout.use_cgi(GuiPaneLayout::CgiType_BROWSER);

	setup.setup_pb_226(_load_pb);
	place(_load_pb, LOAD_CTRL_X, LOAD_CTRL_Y, nullptr);
	setup.setup_pb_228(_save_pb);
	place(_save_pb, SAVE_CTRL_X, SAVE_CTRL_Y, nullptr);
	setup.setup_pb_227(_save_as_pb);
	place(_save_as_pb, SAVE_AS_CTRL_X, SAVE_AS_CTRL_Y, nullptr);
	setup.setup_pb_247(_autoscan_pb);
	place(_autoscan_pb, AUTOSCAN_CTRL_X, AUTOSCAN_CTRL_Y, nullptr);
	setup.setup_pb_197(_refresh_pb);
	place(_refresh_pb, REFRESH_CTRL_X, REFRESH_CTRL_Y, nullptr);
	setup.setup_ff_67(_synth_ff);
	place(_synth_ff, SYNTH_FLT_CTRL_X, SYNTH_FLT_CTRL_Y, nullptr);
	setup.setup_ff_68(_sample_ff);
	place(_sample_ff, SAMPLE_FLT_CTRL_X, SAMPLE_FLT_CTRL_Y, nullptr);
	setup.setup_ff_69(_midi_ff);
	place(_midi_ff, MIDI_FLT_CTRL_X, MIDI_FLT_CTRL_Y, nullptr);
	setup.setup_ff_70(_filter_ff);
	place(_filter_ff, FILTER_FLT_CTRL_X, FILTER_FLT_CTRL_Y, nullptr);
	init_tb(_root_tb, ROOT_TB_W, ROOT_TB_H);
	place(_root_tb, ROOT_TB_X, ROOT_TB_Y, nullptr);
	// Set up and filled like the author box, but never shown.
	init_tb(_name_tb, NAME_TB_W, NAME_TB_H);
	place(_name_tb, NAME_TB_X, NAME_TB_Y, nullptr);
	init_tb(_author_tb, AUTHOR_TB_W, AUTHOR_TB_H);
	place(_author_tb, AUTHOR_TB_X, AUTHOR_TB_Y, nullptr);
	_notes_tbm.set_dimension(NOTES_TB_W, NOTES_TB_H);
	if (pengui::FontInterface const* const font_ptr = gui.get_font(GuiConstants::BROWSER_FONT))
	{
		_notes_tbm.set_text_attrib(*font_ptr, FONT_COLOR, pengui::TextFrame::Justification(0));
	}
	_notes_tbm.set_coord(NOTES_TB_X, NOTES_TB_Y);

	// The group's order is the drawing order: the last one added is on top.
	build_tree_view(group);
	group.push_back(_autoscan_pb);
	group.push_back(_refresh_pb);
	group.push_back(_root_tb);
	group.push_back(_save_as_pb);
	group.push_back(_author_tb);
	_notes_tbm.attach_to(group);
	group.push_back(_synth_ff);
	group.push_back(_sample_ff);
	group.push_back(_midi_ff);
	group.push_back(_filter_ff);
	group.push_back(_save_pb);
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		build_sample_ctrl(osc, group);
	}

	refresh_expert_controls();

	browser_start_at_root(gui, *_browser_mgr_ptr);
	return 0;
}

void GuiPaneBrowser::build_tree_view(pengui::CtrlGroupItem& group)
{
	JXVarnixGui& gui = *_gui_ptr;
	const int tree_w = BROWSE_VIEW_W - SB_CTRL_W - TREE_CTRL_OFFSET_X;
	const BrowserTreeLook look {
		gui.get_pic("sb_02_up_0"), gui.get_pic("sb_02_up_1"), gui.get_pic("sb_02_dwn_0"), gui.get_pic("sb_02_dwn_1"),
		gui.get_pic("sb_02_hnd_0"), 320, pengui::Rect(1, 0, SB_CTRL_W - 1, SB_CTRL_H),
		browser_pic_at(gui, "tv_01_fol", 12, -1), browser_pic_at(gui, "tv_01_exp", 10, 0), 12,
		GuiConstants::BROWSER_FONT, TREE_CTRL_LINE_H, TREE_SEL_COLOR,
		pengui::Coord2D(tree_w, BROWSE_VIEW_H - TREE_CTRL_OFFSET_Y),
		pengui::Coord2D(tree_w + 1, -TREE_CTRL_OFFSET_Y),
		pengui::Coord2D(BROWSE_VIEW_X + TREE_CTRL_OFFSET_X, BROWSE_VIEW_Y + TREE_CTRL_OFFSET_Y)
	};
	browser_build_tree_view(gui, _tree_view, group, look);
}

void GuiPaneBrowser::build_sample_ctrl(int osc, pengui::CtrlGroupItem& group)
{
	SampleCtrlBundle& bundle = _spl_ctrl_arr[size_t(osc)];
	_gui_ptr->use_ctrl_setup().setup_pl_10(bundle._status_pl);
	bundle._status_pl.push_back_listener(&bundle._status_listener);
	bundle._status_listener.set_ci(bundle._status_pl);
	place(bundle._status_pl, OSC_SAMPLE_STATE_CTRL_X, OSC_SAMPLE_STATE_CTRL_Y_ARR[size_t(osc)], &group);

	init_tb(bundle._name_tb, OSC_SAMPLE_STATE_TB_W, OSC_SAMPLE_STATE_TB_H);
	bundle._name_tb.push_back_listener(&bundle._name_listener);
	bundle._name_listener.set_ci(bundle._name_tb);
	place(bundle._name_tb, OSC_SAMPLE_STATE_TB_X, OSC_SAMPLE_STATE_TB_Y_ARR[size_t(osc)], &group);
}

void GuiPaneBrowser::place(pengui::ControlInterface& ctrl, int x, int y, pengui::CtrlGroupItem* group_ptr)
{
	ctrl.set_rel_coord(pengui::Coord2D(x, y));
	if (group_ptr != nullptr)
	{
		group_ptr->push_back(ctrl);
	}
}

void GuiPaneBrowser::init_tb(pengui::TextBox& tb, int width, int height)
{
	gui_tb_setup(*_gui_ptr, tb, { GuiConstants::BROWSER_FONT, false, 0, FONT_COLOR, "a browser pane tb :" }, width, height);
}

void GuiPaneBrowser::set_ui_level_expert(bool expert_flag)
{
	_expert_flag = expert_flag;
	if (_browser_mgr_ptr != nullptr)
	{
		_browser_mgr_ptr->set_ui_level_expert(expert_flag);
	}
	refresh_expert_controls();
}

void GuiPaneBrowser::refresh_expert_controls()
{
	if (_pane_layout_ptr == nullptr)
	{
		return;
	}
	browser_refresh_expert(_pane_layout_ptr->use_cgi(GuiPaneLayout::CgiType_BROWSER), _load_pb, _expert_flag);
}

void GuiPaneBrowser::do_set_osc_status(SplStatus status, int osc)
{
	if (osc >= 0 && osc < NBR_OSC)
	{
		browser_show_spl_status(_spl_ctrl_arr[size_t(osc)]._status_pl, status);
	}
}

void GuiPaneBrowser::do_set_osc_sample_filename(const char* path_0, int osc)
{
	if (osc < 0 || osc >= NBR_OSC)
	{
		return;
	}
	pengui::TextBox& tb = _spl_ctrl_arr[size_t(osc)]._name_tb;
	if (path_0 == nullptr)
	{
		tb.set_text(_no_sample_0);
	}
	else
	{
		std::string path = sys::FileOp::conv_path_port_to_sys(path_0);
		tweak_spl_path_for_display(path);
		path = basic::compact_string_for_display(path, OSC_SAMPLE_NAME_MAX_LEN, _path_separators_0);
		tb.set_text(path.c_str());
	}
	tb.refresh_display();
}

void GuiPaneBrowser::tweak_spl_path_for_display(std::string& path) const
{
	browser_tweak_spl_path(*_gui_ptr, path);
}
