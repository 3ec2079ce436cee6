#pragma once

#include "synth/browser/BankFileStLd.h"
#include "synth/presets/BankFileTree.h"

#include "pengui/TreeViewListenerInterface.h"

#include <set>
#include <string>
#include <vector>

namespace mppi
{
class ProgramSlot;
}

namespace pengui
{
class TextBox;
class TreeView;
}

class TextBoxMulti;

// Turns presses and folding in the browser's tree view into selection, the
// name, author and notes display, and loading; owns the bank-file tree. In
// the basic level every press on a bank or program line loads it; in the
// expert level a press selects and a double press loads. Main thread.
class BrowserTreeListener
:	public pengui::TreeViewListenerInterface
,	public BankFileStLd
{
public:
	enum Sel
	{
		Sel_NONE = 0,
		Sel_BANK,
		Sel_PRESET
	};

	BrowserTreeListener() = default;
	~BrowserTreeListener() override = default;

	// Rescans from root, or from default_root when no root is set.
	void set_tree_view(pengui::TreeView& tree_view, std::string const& default_root);
	int rescan();
	int set_root_and_rescan(std::string const& path);
	int set_root_no_rescan(std::string const& path);
	std::string get_root() const { return _root; }
	bool is_root_set() const { return ! _root.empty(); }
	void get_bank_path(std::string& path) const { path = _bank_path; }
	bool is_bank_selected() const { return _sel == Sel_BANK; }
	bool is_preset_selected() const { return _sel == Sel_PRESET; }
	int get_preset_nbr() const { return _preset_nbr; }
	void set_ui_level_expert(bool expert_flag);
	bool is_ui_level_expert() const { return _expert_flag; }

	// The program's name, author and notes in the info displays, as its
	// line in the tree shows them; the author is that of the first source
	// that names one.
	void show_program_info(mppi::ProgramSlot const& program, std::vector<mppi::ProgramSlot const*> const& source_arr);

	void update_tree_view_after_rescan();
	void update_tree_name_display();
	void clear_tree_selection();

	void set_root_tb(pengui::TextBox& tb, int max_len);
	void set_info_name_tb(pengui::TextBox& tb) { _name_tb_ptr = &tb; }
	void set_info_author_tb(pengui::TextBox& tb) { _author_tb_ptr = &tb; }
	void set_info_notes_tbm(TextBoxMulti& tbm) { _notes_tbm_ptr = &tbm; }

	BankFileTree& use_bank_file_tree() { return _tree; }

protected:
	// pengui::TreeViewListenerInterface
	void do_click_on_line(pengui::TreeViewNode& node, long pos, pengui::MouseClick const& click) override;
	void do_toggle_folding_pre(pengui::TreeViewNode& node, long pos, pengui::MouseClick const& click,
	                           bool new_flag) override;
	int do_key_pressed(pengui::KeyPressed& msg) override;

private:
	// What the user made of the tree: folders folded, banks unfolded, the
	// line selected. A rescan builds a new tree and gives it the same look
	// where its lines still exist.
	class Look
	{
	public:
		std::set<std::string> _folded_dir_set;
		std::set<std::string> _open_bank_set;
		std::string _sel_bank;
		int _sel_preset = -1;
		bool _sel_shown_flag = false;
	};

	int rescan_keeping_look();
	Look read_look() const;
	void apply_look(Look const& look);
	BankFileNode* find_bank(std::string const& path) const;
	void load_selection(BankFileNode& bfn);
	void show_info(std::string const& name, std::string const& author, std::string const& notes);

	pengui::TreeView* _tree_view_ptr = nullptr;
	pengui::TextBox* _root_tb_ptr = nullptr;
	pengui::TextBox* _name_tb_ptr = nullptr;
	pengui::TextBox* _author_tb_ptr = nullptr;
	TextBoxMulti* _notes_tbm_ptr = nullptr;
	std::string _root;
	std::string _bank_path;
	int _preset_nbr = -1;
	int _root_tb_max_len = 0;
	Sel _sel = Sel_NONE;
	BankFileTree _tree;
	PresetChunkPreformated _info_parser;
	bool _expert_flag = false;
};
