#pragma once

#include "synth/presets/BankConverter.h"
#include "synth/presets/PresetChunkPreformated.h"

#include "basic/SharedPtr.h"
#include "pengui/TreeViewNode.h"

#include <string>
#include <vector>

namespace brn::util
{
class FileDescriptor;
}

namespace mppi
{
class BankManager;
class ProgramSlot;
}

// One line of the preset browser's tree: a folder, a bank file or a program
// of a bank file. A folder lists its whole subtree when it is made and keeps
// only the folders that hold a bank file somewhere below; a bank file is read
// only when its programs or its information are asked for.
//
// The node drives its display node (text, colour, folding) and the display
// node points back to it through its custom pointer, which the node clears
// when it goes, so that a line left on screen never leads to a freed node.
// Main thread only.
class BankFileNode
{
public:
	enum Type
	{
		Type_DIR = 0,
		Type_BANK,
		Type_PRESET
	};

	typedef basic::SharedPtr<BankFileNode> NodeSPtr;
	typedef basic::SharedPtr<pengui::TreeViewNode> DispSPtr;
	typedef std::vector<NodeSPtr> ChildList;

	static constexpr long COLOR_BANK = 0x000000;
	// A grey dark enough to read at 4.5:1 on the list and on its selection.
	static constexpr long COLOR_PRESET = 0x505050;
	// One per note line of the first edition's browser.
	static constexpr int NBR_NOTES_MAX = 5;

	// How a program's information is read for a browser pane: at most
	// _nbr_lines source names, one per note line; the MIDI modulation
	// count read as a signed number (a negative one lists nothing) or as
	// an unsigned one. Every node of a tree reads with its root's rule.
	struct InfoRule
	{
		int _nbr_lines;
		bool _signed_count_flag;
	};
	static constexpr InfoRule _info_rule_first { NBR_NOTES_MAX, false };
	// Folders deeper than this below the root are not listed, so that a
	// rescan ends even on a file system that loops without links.
	static constexpr int MAX_DEPTH = 32;

	static char const _placeholder_name_0[];
	static char const _invalid_bank_suffix_0[];
	static char const _unknown_author_0[];
	static char const _no_midi_mod_0[];

	BankFileNode(bool expert_flag, Type type, DispSPtr const& disp_node_sptr, BankFileNode* parent_ptr,
	             std::string const& name, std::string const& author, int preset_index,
	             InfoRule const& info_rule = _info_rule_first);
	virtual ~BankFileNode();

	BankFileNode(BankFileNode const&) = delete;
	BankFileNode& operator=(BankFileNode const&) = delete;

	void scan_dir();
	void check_and_add_file(brn::util::FileDescriptor const& entry);
	static bool is_regular_file(std::string const& path);
	void build_dummy_bank();
	// Reads the bank file; on failure the line says so and the next request
	// reads it again.
	void scan_bank();
	void scan_bank(mppi::BankManager const& bank);
	bool is_valid_bank();
	// Reads within the program's extra bytes and, for the notes, within
	// the MIDI modulation chunk, at most its 1216 records.
	void get_prog_info(mppi::ProgramSlot const& program, std::string& author, std::string& notes);
	// The same for any program, as a tree that reads with rule shows it.
	static void read_prog_info(PresetChunkPreformated& parser, InfoRule const& rule, mppi::ProgramSlot const& program,
	                           std::string& author, std::string& notes);

	static std::string keep_filename_only(std::string const& path);
	static std::string keep_extension_only(std::string const& name);
	static std::string remove_path(std::string const& path);
	// 0 when the extension matches in any letter case, -1 when it does not,
	// -2 when the comparison failed.
	static int check_filename(std::string const& name, std::string const& extension);

	void set_notes(std::string const& notes) { _notes = notes; }

	bool is_dir() const { return _type == Type_DIR; }
	bool is_bank() const { return _type == Type_BANK; }
	bool is_preset() const { return _type == Type_PRESET; }
	std::string const& get_name() const { return _name; }
	std::string const& get_author() const { return _author; }
	std::string const& get_notes() const { return _notes; }
	int get_preset_index() const { return _preset_index; }
	InfoRule const& get_info_rule() const { return _info_rule; }
	bool has_significant_content() const { return _significant_flag; }
	bool is_data_cached() const { return _data_cached_flag; }
	ChildList& use_child_list() { return _child_list; }
	ChildList const& use_child_list() const { return _child_list; }
	BankFileNode* use_parent() const { return _parent_ptr; }
	pengui::TreeViewNode& use_disp_node() const { return *_disp_node_sptr; }

private:
	void add_child(NodeSPtr const& node_sptr, DispSPtr const& disp_sptr);
	void clear_children();
	int get_depth() const;

	DispSPtr _disp_node_sptr;
	BankFileNode* _parent_ptr;
	Type _type;
	std::string _name;
	std::string _author;
	std::string _notes;
	ChildList _child_list;
	PresetChunkPreformated _parser;
	BankConverter _converter;
	int _preset_index;
	InfoRule _info_rule;
	bool _significant_flag = false;
	bool _data_cached_flag;
	bool _expert_flag;
};
