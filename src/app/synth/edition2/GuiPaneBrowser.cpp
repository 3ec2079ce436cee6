#include "synth/edition2/GuiPaneBrowser.h"

#include "synth/presets/BankFileNode.h"
#include "synth/browser/BrowserPresetMgr.h"
#include "synth/browser/browser_pane_fnc.h"
#include "synth/editor/gui_tb_fnc.h"
#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/JXVarnixGui.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

#include "pengui/CtrlGroupItem.h"

namespace edition2
{

namespace
{

// A program's notes fill as many lines as the pane shows; a negative MIDI
// modulation count names no source.
constexpr BankFileNode::InfoRule _info_rule { GuiPaneBrowser::NOTES_TB_N, true };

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
	}
	_pane_layout_ptr = nullptr;
}

int GuiPaneBrowser::init(JXVarnixGui& gui)
{
	set_gui(gui);
	_browser_mgr_ptr = &gui.use_browser_preset_mgr();
	_browser_mgr_ptr->use_tree_listener().use_bank_file_tree().set_info_rule(_info_rule);
	_browser_mgr_ptr->connect_controls(
		_load_pb, _save_pb, _save_as_pb, _autoscan_pb,
		_synth_ff, _sample_ff, _midi_ff, _filter_ff,
		_tree_view, _refresh_pb, _root_tb, ROOT_TB_MAX_LEN,
		_name_tb, _author_tb, _notes_tbm);
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		_spl_ctrl_arr[size_t(osc)]._status_listener.init(gui, GuiPaneOscSplListener::Kind_PIC, osc);
	}
	return 0;
}

int GuiPaneBrowser::build(GuiPaneLayout& layout)
{
	_pane_layout_ptr = &layout;
	JXVarnixGui& gui = *_gui_ptr;
	JxvGuiCtrlSetup& setup = gui.use_ctrl_setup();
	pengui::CtrlGroupItem& group = layout.use_cgi(GuiPaneLayout::CgiType_BROWSER);

	setup.setup_pb_145(_load_pb);
	_load_pb.set_rel_coord(pengui::Coord2D(LOAD_CTRL_X, LOAD_CTRL_Y));
	setup.setup_pb_147(_save_pb);
	_save_pb.set_rel_coord(pengui::Coord2D(SAVE_CTRL_X, SAVE_CTRL_Y));
	setup.setup_pb_146(_save_as_pb);
	_save_as_pb.set_rel_coord(pengui::Coord2D(SAVE_AS_CTRL_X, SAVE_AS_CTRL_Y));
	setup.setup_pb_158(_autoscan_pb);
	_autoscan_pb.set_rel_coord(pengui::Coord2D(AUTOSCAN_CTRL_X, AUTOSCAN_CTRL_Y));
	setup.setup_pb_144(_refresh_pb);
	_refresh_pb.set_rel_coord(pengui::Coord2D(REFRESH_CTRL_X, REFRESH_CTRL_Y));
	setup.setup_ff_04(_synth_ff);
	_synth_ff.set_rel_coord(pengui::Coord2D(SYNTH_FLT_CTRL_X, SYNTH_FLT_CTRL_Y));
	setup.setup_ff_04(_sample_ff);
	_sample_ff.set_rel_coord(pengui::Coord2D(SAMPLE_FLT_CTRL_X, SAMPLE_FLT_CTRL_Y));
	setup.setup_ff_04(_midi_ff);
	_midi_ff.set_rel_coord(pengui::Coord2D(MIDI_FLT_CTRL_X, MIDI_FLT_CTRL_Y));
	setup.setup_ff_04(_filter_ff);
	_filter_ff.set_rel_coord(pengui::Coord2D(FILTER_FLT_CTRL_X, FILTER_FLT_CTRL_Y));

	init_tb(_root_tb, ROOT_TB_W, ROOT_TB_H);
	_root_tb.set_rel_coord(pengui::Coord2D(ROOT_TB_X, ROOT_TB_Y));
	// Set up and filled like the author box, but never shown.
	init_tb(_name_tb, NAME_TB_W, NAME_TB_H);
	_name_tb.set_rel_coord(pengui::Coord2D(NAME_TB_X, NAME_TB_Y));
	init_tb(_author_tb, AUTHOR_TB_W, AUTHOR_TB_H);
	_author_tb.set_rel_coord(pengui::Coord2D(AUTHOR_TB_X, AUTHOR_TB_Y));
	_notes_tbm.set_dimension(NOTES_TB_W, NOTES_TB_H);
	if (pengui::FontInterface const* const font_ptr = gui.get_font(FONT_ID))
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
		browser_pic_at(gui, "sb_01_up_0", -2, 0),
		browser_pic_at(gui, "sb_01_up_1", -2, -1),
		browser_pic_at(gui, "sb_01_dwn_0", -2, 10 - BROWSE_VIEW_H),
		browser_pic_at(gui, "sb_01_dwn_1", -2, 9 - BROWSE_VIEW_H),
		gui.get_pic("sb_01_hnd_0"),
		BROWSE_VIEW_H - 18, pengui::Rect(0, 0, SB_CTRL_W, SB_CTRL_H),
		browser_pic_at(gui, "tv_01_fol", 12, -2), browser_pic_at(gui, "tv_01_exp", 10, -1), 12,
		FONT_ID, TREE_CTRL_LINE_H, TREE_SEL_COLOR,
		pengui::Coord2D(tree_w, BROWSE_VIEW_H - TREE_CTRL_OFFSET_Y),
		pengui::Coord2D(tree_w + 1, -TREE_CTRL_OFFSET_Y),
		pengui::Coord2D(BROWSE_VIEW_X + TREE_CTRL_OFFSET_X, BROWSE_VIEW_Y + TREE_CTRL_OFFSET_Y)
	};
	browser_build_tree_view(gui, _tree_view, group, look);
}

void GuiPaneBrowser::build_sample_ctrl(int osc, pengui::CtrlGroupItem& group)
{
	SampleCtrlBundle& bundle = _spl_ctrl_arr[size_t(osc)];
	_gui_ptr->use_ctrl_setup().setup_pl_02(bundle._status_pl);
	bundle._status_pl.push_back_listener(&bundle._status_listener);
	bundle._status_listener.set_ci(bundle._status_pl);
	bundle._status_pl.set_rel_coord(pengui::Coord2D(OSC_SAMPLE_STATE_CTRL_X_ARR[size_t(osc)], OSC_SAMPLE_STATE_CTRL_Y));
	group.push_back(bundle._status_pl);
}

void GuiPaneBrowser::init_tb(pengui::TextBox& tb, int width, int height)
{
	gui_tb_setup(*_gui_ptr, tb, { FONT_ID, false, 0, FONT_COLOR, "a browser pane tb :" }, width, height);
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
	if (_pane_layout_ptr != nullptr)
	{
		browser_refresh_expert(_pane_layout_ptr->use_cgi(GuiPaneLayout::CgiType_BROWSER), _load_pb, _expert_flag);
	}
}

void GuiPaneBrowser::do_set_osc_status(SplStatus status, int osc)
{
	if (osc >= 0 && osc < NBR_OSC)
	{
		browser_show_spl_status(_spl_ctrl_arr[size_t(osc)]._status_pl, status);
	}
}

void GuiPaneBrowser::tweak_spl_path_for_display(std::string& path) const
{
	browser_tweak_spl_path(*_gui_ptr, path);
}

} // namespace edition2
