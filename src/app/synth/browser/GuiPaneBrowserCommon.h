#pragma once

#include "synth/browser/TextBoxMulti.h"
#include "synth/browser/browser_pane_fnc.h"
#include "synth/editor/PaneInterface.h"
#include "synth/editor/SplDisplayInterface.h"

#include "pengui/Coord2D.h"
#include "pengui/FlipFlop.h"
#include "pengui/PushButton.h"
#include "pengui/TextBox.h"
#include "pengui/TreeView.h"

#include <string>

class BrowserPresetMgr;
class GuiPaneLayout;
class JxvGuiHostInterface;

namespace pengui
{
class CtrlGroupItem;
}

// What the preset browser panes of both editions hold and do alike: the
// bank-file tree, the load, save, save-as, refresh and program-change
// autoscan buttons, the four part filters and the root folder, name, author
// and notes displays, all bound to the browser's preset manager; the load
// button is in the pane in the expert level only. The editions give the
// skins, the places, the font and the oscillators' sample displays.
// Main thread.
class GuiPaneBrowserCommon : public PaneInterface, public SplDisplayInterface
{
public:
	// A text display: position in the pane and size of its frame (of one
	// line, for the notes).
	struct Box
	{
		pengui::Coord2D _pos;
		pengui::Coord2D _size;
	};
	// The edition's layout values.
	struct Places
	{
		pengui::Coord2D _load;
		pengui::Coord2D _save;
		pengui::Coord2D _save_as;
		pengui::Coord2D _autoscan;
		pengui::Coord2D _refresh;
		pengui::Coord2D _synth_flt;
		pengui::Coord2D _sample_flt;
		pengui::Coord2D _midi_flt;
		pengui::Coord2D _filter_flt;
		Box _root;
		// Set up and filled like the author box, but never shown.
		Box _name;
		Box _author;
		Box _notes;
	};

	// font_id, font_color: of every text the pane shows.
	GuiPaneBrowserCommon(int nbr_notes_lines, int font_id, long font_color);
	// Takes its controls out of the pane layout's group, which outlives it.
	~GuiPaneBrowserCommon() override;

	// PaneInterface: the centre pane manager shows and hides the panes.
	void show() override {}
	void hide() override {}

	void set_ui_level_expert(bool expert_flag);
	bool is_ui_level_expert() const { return _expert_flag; }
	void refresh_expert_controls();

	// Names the lookup folder the sample lies in rather than its path.
	void tweak_spl_path_for_display(std::string& path) const;
	void init_tb(pengui::TextBox& tb, int width, int height);

	pengui::TreeView& use_tree_view() { return _tree_view; }
	pengui::PushButton& use_load_pb() { return _load_pb; }
	pengui::PushButton& use_save_pb() { return _save_pb; }
	pengui::PushButton& use_save_as_pb() { return _save_as_pb; }
	pengui::PushButton& use_autoscan_pb() { return _autoscan_pb; }
	pengui::PushButton& use_refresh_pb() { return _refresh_pb; }
	pengui::FlipFlop& use_synth_ff() { return _synth_ff; }
	pengui::FlipFlop& use_sample_ff() { return _sample_ff; }
	pengui::FlipFlop& use_midi_ff() { return _midi_ff; }
	pengui::FlipFlop& use_filter_ff() { return _filter_ff; }
	pengui::TextBox& use_root_tb() { return _root_tb; }
	pengui::TextBox& use_name_tb() { return _name_tb; }
	pengui::TextBox& use_author_tb() { return _author_tb; }
	TextBoxMulti& use_notes_tbm() { return _notes_tbm; }
	BrowserPresetMgr* use_browser_mgr() const { return _browser_mgr_ptr; }

protected:
	// The init of both editions: binds the controls to the browser's preset
	// manager, the root box to root_max_len characters.
	void bind_ctrls(JxvGuiHostInterface& gui, int root_max_len);
	// The places an edition's pane gives by its layout constants, which
	// both editions name alike.
	template <class Pane>
	static Places places_of();
	// The build of both editions once the controls have their skins: places
	// them, fills the pane's group in drawing order with the edition's
	// sample displays on top, then starts the browser at its root.
	void place_ctrls(GuiPaneLayout& layout, Places const& places, BrowserTreeLook const& look);
	// The pane's layout and group once built, null before.
	GuiPaneLayout* use_layout_ptr() const { return _pane_layout_ptr; }
	pengui::CtrlGroupItem* use_group_ptr() const;

	pengui::TreeView _tree_view;
	pengui::PushButton _load_pb;
	pengui::PushButton _save_pb;
	pengui::PushButton _save_as_pb;
	pengui::PushButton _autoscan_pb;
	pengui::FlipFlop _synth_ff;
	pengui::FlipFlop _sample_ff;
	pengui::FlipFlop _midi_ff;
	pengui::FlipFlop _filter_ff;
	pengui::PushButton _refresh_pb;
	pengui::TextBox _root_tb;
	pengui::TextBox _name_tb;
	pengui::TextBox _author_tb;
	TextBoxMulti _notes_tbm;
	BrowserPresetMgr* _browser_mgr_ptr = nullptr;

private:
	// The edition's sample displays, the last ones of the group.
	virtual void do_build_sample_ctrls(pengui::CtrlGroupItem& group) = 0;

	void place_tb(pengui::TextBox& tb, Box const& box);
	void remove_controls();

	int const _font_id;
	long const _font_color;
	bool _expert_flag = false;
	JxvGuiHostInterface* _root_ptr = nullptr;
	GuiPaneLayout* _pane_layout_ptr = nullptr;
};

template <class Pane>
GuiPaneBrowserCommon::Places GuiPaneBrowserCommon::places_of()
{
	return Places {
		pengui::Coord2D(Pane::LOAD_CTRL_X, Pane::LOAD_CTRL_Y),
		pengui::Coord2D(Pane::SAVE_CTRL_X, Pane::SAVE_CTRL_Y),
		pengui::Coord2D(Pane::SAVE_AS_CTRL_X, Pane::SAVE_AS_CTRL_Y),
		pengui::Coord2D(Pane::AUTOSCAN_CTRL_X, Pane::AUTOSCAN_CTRL_Y),
		pengui::Coord2D(Pane::REFRESH_CTRL_X, Pane::REFRESH_CTRL_Y),
		pengui::Coord2D(Pane::SYNTH_FLT_CTRL_X, Pane::SYNTH_FLT_CTRL_Y),
		pengui::Coord2D(Pane::SAMPLE_FLT_CTRL_X, Pane::SAMPLE_FLT_CTRL_Y),
		pengui::Coord2D(Pane::MIDI_FLT_CTRL_X, Pane::MIDI_FLT_CTRL_Y),
		pengui::Coord2D(Pane::FILTER_FLT_CTRL_X, Pane::FILTER_FLT_CTRL_Y),
		{ pengui::Coord2D(Pane::ROOT_TB_X, Pane::ROOT_TB_Y), pengui::Coord2D(Pane::ROOT_TB_W, Pane::ROOT_TB_H) },
		{ pengui::Coord2D(Pane::NAME_TB_X, Pane::NAME_TB_Y), pengui::Coord2D(Pane::NAME_TB_W, Pane::NAME_TB_H) },
		{ pengui::Coord2D(Pane::AUTHOR_TB_X, Pane::AUTHOR_TB_Y), pengui::Coord2D(Pane::AUTHOR_TB_W, Pane::AUTHOR_TB_H) },
		{ pengui::Coord2D(Pane::NOTES_TB_X, Pane::NOTES_TB_Y), pengui::Coord2D(Pane::NOTES_TB_W, Pane::NOTES_TB_H) }
	};
}
