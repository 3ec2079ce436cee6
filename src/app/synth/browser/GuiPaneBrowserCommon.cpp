/*
 * Carries the browser controls through their life: bind_ctrls() connects them to the preset
 * manager, place_ctrls() puts them into the layout's browser group and starts the browser at its
 * root, and the destructor takes them out again. The layout pointer doubles as the "built" mark:
 * while it is null, use_group_ptr() gives null, and both removal and the expert refresh do
 * nothing. bind_ctrls() has to come first, as placing, text box setup and path tweaking all
 * dereference the gui pointer it stores.
 */
#include "synth/browser/GuiPaneBrowserCommon.h"

#include "synth/browser/BrowserPresetMgr.h"
#include "synth/editor/GuiPaneLayout.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/gui_tb_fnc.h"

#include "pengui/CtrlGroupItem.h"

GuiPaneBrowserCommon::GuiPaneBrowserCommon(int nbr_notes_lines, int font_id, long font_color)
:	_notes_tbm(nbr_notes_lines)
,	_font_id(font_id)
,	_font_color(font_color)
{
}

GuiPaneBrowserCommon::~GuiPaneBrowserCommon()
{
	remove_controls();
}

void GuiPaneBrowserCommon::remove_controls()
{
	pengui::CtrlGroupItem* const group_ptr = use_group_ptr();
	if (group_ptr == nullptr)
	{
		return;
	}
	_tree_view.remove_from_group();
	// The name box is missing here because place_ctrls() never adds it to the group. The load
	// button is listed whatever the expert flag says.
	pengui::ControlInterface* const ctrl_arr[] = {
		&_load_pb, &_save_pb, &_save_as_pb, &_autoscan_pb, &_synth_ff, &_sample_ff, &_midi_ff, &_filter_ff,
		&_refresh_pb, &_root_tb, &_author_tb
	};
	for (pengui::ControlInterface* ctrl_ptr : ctrl_arr)
	{
		group_ptr->erase(*ctrl_ptr);
	}
	_notes_tbm.remove_from(*group_ptr);
	// Marks the pane as not built, so a second call returns early.
	_pane_layout_ptr = nullptr;
}

pengui::CtrlGroupItem* GuiPaneBrowserCommon::use_group_ptr() const
{
	return (_pane_layout_ptr != nullptr) ? &_pane_layout_ptr->use_cgi(GuiPaneLayout::CgiType_BROWSER) : nullptr;
}

void GuiPaneBrowserCommon::bind_ctrls(JxvGuiHostInterface& gui, int root_max_len)
{
	_root_ptr = &gui;
	_browser_mgr_ptr = &gui.use_browser_preset_mgr();
	_browser_mgr_ptr->connect_controls(
		_load_pb, _save_pb, _save_as_pb, _autoscan_pb,
		_synth_ff, _sample_ff, _midi_ff, _filter_ff,
		_tree_view, _refresh_pb, _root_tb, root_max_len,
		_name_tb, _author_tb, _notes_tbm);
}

void GuiPaneBrowserCommon::place_ctrls(GuiPaneLayout& layout, Places const& places, BrowserTreeLook const& look)
{
	// Set before anything else, because refresh_expert_controls() below finds the group through
	// it.
	_pane_layout_ptr = &layout;
	JxvGuiHostInterface& gui = *_root_ptr;
	pengui::CtrlGroupItem& group = layout.use_cgi(GuiPaneLayout::CgiType_BROWSER);

	_load_pb.set_rel_coord(places._load);
	_save_pb.set_rel_coord(places._save);
	_save_as_pb.set_rel_coord(places._save_as);
	_autoscan_pb.set_rel_coord(places._autoscan);
	_refresh_pb.set_rel_coord(places._refresh);
	_synth_ff.set_rel_coord(places._synth_flt);
	_sample_ff.set_rel_coord(places._sample_flt);
	_midi_ff.set_rel_coord(places._midi_flt);
	_filter_ff.set_rel_coord(places._filter_flt);
	place_tb(_root_tb, places._root);
	// Gets its size and position like the others, but is not added to the group below.
	place_tb(_name_tb, places._name);
	place_tb(_author_tb, places._author);
	_notes_tbm.set_dimension(places._notes._size.x, places._notes._size.y);
	// Without the font the notes keep their earlier text attributes, and the layout goes on.
	if (pengui::FontInterface const* const font_ptr = gui.get_font(_font_id))
	{
		_notes_tbm.set_text_attrib(*font_ptr, _font_color, pengui::TextFrame::Justification(0));
	}
	_notes_tbm.set_coord(places._notes._pos.x, places._notes._pos.y);

	// The group's order is the drawing order: the last one added is on top.
	browser_build_tree_view(gui, _tree_view, group, look);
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
	do_build_sample_ctrls(group);

	// The load button was not added above; this call settles its place in the group from the
	// expert flag, which may have been set before the build.
	refresh_expert_controls();

	browser_start_at_root(gui, *_browser_mgr_ptr);
}

void GuiPaneBrowserCommon::place_tb(pengui::TextBox& tb, Box const& box)
{
	init_tb(tb, box._size.x, box._size.y);
	tb.set_rel_coord(box._pos);
}

void GuiPaneBrowserCommon::init_tb(pengui::TextBox& tb, int width, int height)
{
	gui_tb_setup(*_root_ptr, tb, { _font_id, false, 0, _font_color, "a browser pane tb :" }, width, height);
}

void GuiPaneBrowserCommon::set_ui_level_expert(bool expert_flag)
{
	// Stored even when there is no manager or group yet, so that place_ctrls() can apply it to the
	// load button later.
	_expert_flag = expert_flag;
	if (_browser_mgr_ptr != nullptr)
	{
		_browser_mgr_ptr->set_ui_level_expert(expert_flag);
	}
	refresh_expert_controls();
}

void GuiPaneBrowserCommon::refresh_expert_controls()
{
	if (pengui::CtrlGroupItem* const group_ptr = use_group_ptr())
	{
		browser_refresh_expert(*group_ptr, _load_pb, _expert_flag);
	}
}

void GuiPaneBrowserCommon::tweak_spl_path_for_display(std::string& path) const
{
	browser_tweak_spl_path(*_root_ptr, path);
}
