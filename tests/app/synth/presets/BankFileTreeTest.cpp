/*
 * Builds small trees of bank files in a temporary folder, scans them with BankFileTree and checks
 * the nodes and display lines that come out. A scan lists folders and files without reading a
 * bank; a request on a node, such as is_valid_bank(), then reads the file and may change the
 * node's text and children. Nodes are looked up by that displayed text, so a lookup after a failed
 * read needs the marked text. The BankFileNode tests at the end check the name rules and the
 * program information directly, with no scan.
 */
#include "app/synth/support/PresetStLdRig.h"

#include "synth/presets/BankFileNode.h"
#include "synth/presets/BankFileTree.h"
#include "synth/presets/PresetChunk.h"

#include "mppi/host/BtpbFileOp.h"
#include "pengui/TreeViewNode.h"
#include "support/LogCapture.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>

using plx_test::TempDir;
using plx_test::make_part_bank;

namespace
{

// A program whose MIDI modulation entries use the given sources.
mppi::ProgramSlot make_src_prog(std::vector<int> const& src_arr, std::string const& name = "P")
{
	JxvPreset p;
	p.set_nbr_midi_mod(int(src_arr.size()));
	for (size_t m = 0; m < src_arr.size(); ++m)
	{
		// Entries get different parameters (1, 2, 3...), so a source given twice still makes two
		// separate entries.
		p.get_midi_mod(int(m)).set_param(int(m) + 1);
		p.get_midi_mod(int(m)).set_src(src_arr[m]);
	}
	p.set_auth_name("Someone");
	mppi::ProgramSlot prog;
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(p, prog);
	// Set after the conversion, so that this name stands whatever the codec puts in the slot.
	prog.set_name(name);
	return prog;
}

// Makes one level only, so callers create parents first. A failed ASSERT_EQ leaves this helper
// alone: the failure is recorded, but the calling test goes on.
void make_dir(std::string const& path)
{
	ASSERT_EQ(0, ::mkdir(path.c_str(), 0755)) << path;
}

void write_text(std::string const& path, std::string const& text)
{
	// The temporary stream is closed at the end of the statement, so the text is in the file
	// before the next step.
	std::ofstream(path) << text;
}

void save(std::string const& path, mppi::BankManager const& bank)
{
	ASSERT_EQ(0, mppi::BtpbFileOp::save_bank(path.c_str(), bank)) << path;
}

// Lines as "depth text", siblings sorted: the file system decides their order.
std::vector<std::string> lines_of(pengui::TreeViewNode const& disp, int depth = 0)
{
	// One group per child: its own line followed by all lines below it. Sorting whole groups
	// instead of single lines keeps descendants under their parent, so "1 Pads" stays below "0
	// Banks" and does not drift past "0 Deep".
	std::vector<std::vector<std::string>> groups;
	for (auto const& child : disp.use_child_list())
	{
		std::vector<std::string> group = { std::to_string(depth) + " " + child->get_text() };
		const std::vector<std::string> sub = lines_of(*child, depth + 1);
		group.insert(group.end(), sub.begin(), sub.end());
		groups.push_back(group);
	}
	std::sort(groups.begin(), groups.end());
	std::vector<std::string> lines;
	for (auto const& g : groups)
	{
		lines.insert(lines.end(), g.begin(), g.end());
	}
	return lines;
}

// Searches depth first and returns the first node whose displayed text matches, or null. It
// compares the line's text, not get_name(), which holds the full path for a bank file. The tree
// keeps ownership, and a rescan frees the nodes, so the result must not be used after one.
BankFileNode* find_node(BankFileNode& node, std::string const& text)
{
	if (node.use_disp_node().get_text() == text)
	{
		return &node;
	}
	for (auto const& child : node.use_child_list())
	{
		if (BankFileNode* found = find_node(*child, text))
		{
			return found;
		}
	}
	return nullptr;
}

// Banks, an invalid bank, mixed-case extensions, a hidden twin, an empty
// folder, a folder of text only, a deep bank and a link back to the root.
struct BrowserFolder
{
	// Declared before root, whose initialiser reads dir.path(): members are initialised in the
	// order of their declaration.
	TempDir dir;
	std::string root = dir.path() + "/Root";

	BrowserFolder()
	{
		make_dir(root);
		make_dir(root + "/Banks");
		mppi::BankManager pads = make_part_bank(0, "Pad ");
		// Only program 0 is replaced, so its author is "Someone" while the others keep the authors
		// make_part_bank() gives them.
		pads[0] = make_src_prog({ 1, 6, 3 }, "Pad 0");
		save(root + "/Banks/Pads.jxv", pads);
		save(root + "/Banks/Keys.JXV", make_part_bank(20, "Key "));
		// A valid bank whose last extension is "old": it must stay out of the listing.
		save(root + "/Banks/Keys.jxv.old", make_part_bank(20, "Key "));
		write_text(root + "/Banks/notes.txt", "text");
		// Has the right extension but not the content: it is listed, and refused only when it is
		// read.
		write_text(root + "/Banks/._Keys.jxv", "not a bank");
		make_dir(root + "/Empty");
		make_dir(root + "/Text");
		write_text(root + "/Text/readme.txt", "text");
		make_dir(root + "/Deep");
		make_dir(root + "/Deep/a");
		make_dir(root + "/Deep/a/b");
		save(root + "/Deep/a/b/My Bank.jxv", make_part_bank(40, "Deep "));
		// With 11 as last argument the bank is refused on reading; saved again without it, the
		// file gives 12 programs.
		save(root + "/Short.jxv", make_part_bank(60, "Short ", 11));
		// EXPECT_EQ because a fatal assertion cannot be used in a constructor. A scan that
		// followed this link would enter Root again without end.
		EXPECT_EQ(0, ::symlink(root.c_str(), (root + "/Loop").c_str()));
		EXPECT_EQ(0, ::symlink(root.c_str(), (root + "/Deep/a/Up").c_str()));
	}
};

}  // namespace

TEST(BankFileTree, lists_the_folders_that_hold_banks_and_the_bank_files_by_extension)
{
	BrowserFolder folder;
	BankFileTree tree;
	ASSERT_EQ(0, tree.set_root_and_rescan(folder.root));
	// In the sorted order of lines_of(). Empty and Text hold no bank, Loop and Up lead back to the
	// root, and notes.txt and Keys.jxv.old have other extensions, so none of them has a line.
	const std::vector<std::string> want = {
		"0 Banks", "1 ._Keys", "1 Keys", "1 Pads",
		"0 Deep", "1 a", "2 b", "3 My Bank",
		"0 Short",
	};
	EXPECT_EQ(want, lines_of(*tree.use_disp_root()));
	EXPECT_EQ("Root", tree.use_disp_root()->get_text());
	EXPECT_EQ(0x3E3E3E, tree.use_disp_root()->get_color());

	BankFileNode* pads = find_node(*tree.use_root(), "Pads");
	ASSERT_NE(nullptr, pads);
	EXPECT_TRUE(pads->is_bank());
	EXPECT_EQ(folder.root + "/Banks/Pads.jxv", pads->get_name());
	EXPECT_EQ(folder.root + "/Banks", pads->use_parent()->get_name());
	EXPECT_EQ(0x000000, pads->use_disp_node().get_color());
	EXPECT_FALSE(pads->use_disp_node().is_expanded());
	EXPECT_FALSE(pads->is_data_cached());
	// 0 is also the index before any read; a refused bank changes to -1.
	EXPECT_EQ(0, pads->get_preset_index());
	// Out of expert mode a bank line never has children.
	EXPECT_TRUE(pads->use_child_list().empty());
	// The custom pointer is the way from a line on screen back to its node.
	EXPECT_EQ(pads, pads->use_disp_node().get_custom_ptr());
}

// Folders and bank files come in name order, letter case aside, whatever
// order the file system lists them in.
TEST(BankFileTree, lines_follow_the_names_letter_case_aside)
{
	TempDir dir;
	std::string const root = dir.path() + "/Root";
	make_dir(root);
	for (char const* name : { "zeta", "Beta", "alpha", "Gamma", "beta" })
	{
		save(root + "/" + name + ".jxv", make_part_bank(0, "P "));
	}
	make_dir(root + "/Delta");
	save(root + "/Delta/x.jxv", make_part_bank(0, "P "));
	BankFileTree tree;
	ASSERT_EQ(0, tree.set_root_and_rescan(root));
	std::vector<std::string> shown;
	// Read directly, since lines_of() sorts and would hide a wrong order.
	for (auto const& child : tree.use_disp_root()->use_child_list())
	{
		shown.push_back(child->get_text());
	}
	// Plain byte order would put "Beta", "Delta" and "Gamma" before "alpha". The Delta folder
	// stands among the files by its name, not ahead of them, and "Beta" precedes "beta" when only
	// the case differs.
	std::vector<std::string> const want { "alpha", "Beta", "beta", "Delta", "Gamma", "zeta" };
	EXPECT_EQ(shown, want);
}

TEST(BankFileTree, reading_a_bank_gives_author_and_notes_of_program_0_and_in_expert_mode_one_line_per_program)
{
	for (bool expert_flag : { false, true })
	{
		SCOPED_TRACE(expert_flag);
		BrowserFolder folder;
		BankFileTree tree;
		tree.set_ui_level_expert(expert_flag);
		ASSERT_EQ(0, tree.set_root_and_rescan(folder.root));
		BankFileNode* pads = find_node(*tree.use_root(), "Pads");
		ASSERT_NE(nullptr, pads);
		if (expert_flag)
		{
			// Until the bank is read, a single placeholder child with index -1 stands in for its
			// programs.
			ASSERT_EQ(1u, pads->use_child_list().size());
			EXPECT_EQ("*** Not a valid preset ***", pads->use_child_list()[0]->get_name());
			EXPECT_EQ(-1, pads->use_child_list()[0]->get_preset_index());
		}
		// This request reads the file; the author, the notes and the program lines checked below
		// depend on it.
		EXPECT_TRUE(pads->is_valid_bank());
		EXPECT_TRUE(pads->is_data_cached());
		EXPECT_EQ("Someone", pads->get_author());
		EXPECT_EQ("Mod Wheel\nVelo\nPitch", pads->get_notes());
		if (! expert_flag)
		{
			EXPECT_TRUE(pads->use_child_list().empty());
			EXPECT_TRUE(pads->use_disp_node().use_child_list().empty());
			continue;
		}
		// The placeholder is gone, and nodes and display lines must match in number, since the
		// loop below pairs them by index.
		ASSERT_EQ(12u, pads->use_child_list().size());
		ASSERT_EQ(12u, pads->use_disp_node().use_child_list().size());
		for (int p = 0; p < 12; ++p)
		{
			BankFileNode const& prog = *pads->use_child_list()[size_t(p)];
			EXPECT_TRUE(prog.is_preset());
			EXPECT_EQ(p, prog.get_preset_index());
			EXPECT_EQ("Pad " + std::to_string(p), prog.get_name());
			EXPECT_EQ("Pad " + std::to_string(p), pads->use_disp_node().use_child_list()[size_t(p)]->get_text());
			EXPECT_EQ(BankFileNode::COLOR_PRESET, prog.use_disp_node().get_color());
			// No request was made on the program itself: reading the bank fills all its programs
			// at once.
			EXPECT_TRUE(prog.is_data_cached());
		}
		// Program 1 comes from make_part_bank(), which shows that each line carries its own author
		// and not that of program 0.
		EXPECT_EQ("author1", pads->use_child_list()[1]->get_author());
	}
}

TEST(BankFileTree, a_bank_the_converter_refuses_is_marked_and_read_again_at_the_next_request)
{
	BrowserFolder folder;
	BankFileTree tree;
	tree.set_ui_level_expert(true);
	ASSERT_EQ(0, tree.set_root_and_rescan(folder.root));
	for (std::string const& name : { std::string("Short"), std::string("._Keys") })
	{
		SCOPED_TRACE(name);
		BankFileNode* node = find_node(*tree.use_root(), name);
		ASSERT_NE(nullptr, node);
		EXPECT_FALSE(node->is_valid_bank());
		EXPECT_EQ(-1, node->get_preset_index());
		EXPECT_EQ(name + " *** Not a valid bank ***", node->use_disp_node().get_text());
		// A failed read is not cached, and that is what makes the next request open the file
		// again.
		EXPECT_FALSE(node->is_data_cached());
		ASSERT_EQ(1u, node->use_child_list().size());
		EXPECT_EQ(-1, node->use_child_list()[0]->get_preset_index());
	}
	// Mended on disk: the next request reads it and drops the mark.
	BankFileNode* shorter = find_node(*tree.use_root(), "Short *** Not a valid bank ***");
	// The mark is now part of the displayed text, so plain "Short" would not find the node.
	ASSERT_NE(nullptr, shorter);
	// The file is replaced with no rescan, so the same node has to notice the change.
	save(folder.root + "/Short.jxv", make_part_bank(60, "Short "));
	EXPECT_TRUE(shorter->is_valid_bank());
	EXPECT_EQ("Short", shorter->use_disp_node().get_text());
	EXPECT_EQ(12u, shorter->use_child_list().size());
}

TEST(BankFileTree, rescans_end_on_links_and_deep_trees_and_a_lost_root_gives_an_empty_tree)
{
	BrowserFolder folder;
	// Deeper than the listing goes: the bank at the bottom is not reached.
	std::string deep = folder.dir.path() + "/Tall";
	make_dir(deep);
	// Tall lies beside Root, so these levels do not disturb the Root listing checked further down.
	for (int d = 0; d < BankFileNode::MAX_DEPTH + 3; ++d)
	{
		deep += "/d";
		make_dir(deep);
	}
	save(deep + "/Far.jxv", make_part_bank(0, "Far "));
	BankFileTree tall;
	ASSERT_EQ(0, tall.set_root_and_rescan(folder.dir.path() + "/Tall"));
	// With the bank out of reach, the folders above it count as holding none and are dropped too.
	EXPECT_TRUE(tall.use_root()->use_child_list().empty());

	BankFileTree tree;
	ASSERT_EQ(0, tree.set_root_and_rescan(folder.root));
	EXPECT_EQ(3u, tree.use_root()->use_child_list().size());
	// Holds the old display lines across the rescan, as a view still showing them would.
	const basic::SharedPtr<pengui::TreeViewNode> shown = tree.use_disp_root();

	// rm removes the links Loop and Up themselves and does not follow them.
	ASSERT_EQ(0, std::system(("rm -rf '" + folder.root + "'").c_str()));
	ASSERT_EQ(0, tree.rescan());
	EXPECT_TRUE(tree.use_root()->use_child_list().empty());
	EXPECT_TRUE(tree.use_disp_root()->use_child_list().empty());
	// The lines still on screen no longer lead to the freed nodes.
	EXPECT_EQ(nullptr, shown->get_custom_ptr());
	// The old root line must still have its children here, although the tree's current root has
	// none.
	EXPECT_EQ(nullptr, shown->use_child_list()[0]->get_custom_ptr());

	// No root: nothing is listed, not the whole disk.
	BankFileTree none;
	ASSERT_EQ(0, none.rescan());
	EXPECT_TRUE(none.use_root()->use_child_list().empty());
}

// The shared bank folder before an install: an empty tree, and nothing in
// the log that a user would take for a fault.
TEST(BankFileTree, a_root_not_made_yet_gives_an_empty_tree_and_logs_no_error)
{
	plx_test::TempDir dir;
	BankFileTree tree;
	// Made before the scan, so that messages from the scan are caught.
	plx_test::LogCapture log;
	ASSERT_EQ(0, tree.set_root_and_rescan(dir.file("Brantel/Plexivo")));
	EXPECT_TRUE(tree.use_root()->use_child_list().empty());
	for (auto const& line : log.lines())
	{
		EXPECT_NE(line.level, brn::zlog::Debugger::Level_ERROR) << line.msg;
	}
}

// A pipe, a link to a folder and a link to nothing, all named like banks, are
// not listed; a link to a bank file is. Loading the pipe by path is refused
// at once instead of waiting for a writer.
TEST(BankFileTree, only_regular_files_are_listed_and_read_as_banks)
{
	BrowserFolder folder;
	const std::string banks = folder.root + "/Banks";
	// The owner may read the pipe, so a refusal comes from its kind and not from its permissions.
	ASSERT_EQ(0, ::mkfifo((banks + "/Pipe.jxv").c_str(), 0600));
	ASSERT_EQ(0, ::symlink(banks.c_str(), (banks + "/Folder.jxv").c_str()));
	ASSERT_EQ(0, ::symlink((banks + "/none").c_str(), (banks + "/Nowhere.jxv").c_str()));
	ASSERT_EQ(0, ::symlink((banks + "/Pads.jxv").c_str(), (banks + "/Linked.jxv").c_str()));
	BankFileTree tree;
	ASSERT_EQ(0, tree.set_root_and_rescan(folder.root));
	const std::vector<std::string> want = {
		"0 Banks", "1 ._Keys", "1 Keys", "1 Linked", "1 Pads",
		"0 Deep", "1 a", "2 b", "3 My Bank",
		"0 Short",
	};
	EXPECT_EQ(want, lines_of(*tree.use_disp_root()));
	BankFileNode* linked = find_node(*tree.use_root(), "Linked");
	ASSERT_NE(nullptr, linked);
	linked->scan_bank();
	// A refused bank would have -1 here, so 0 after the scan means the linked file was accepted.
	EXPECT_EQ(0, linked->get_preset_index());

	// Filled beforehand to show that a refused load leaves the caller's bank as it was.
	mppi::BankManager bank = make_part_bank(0, "Mine ");
	for (char const* name : { "/Pipe.jxv", "/Folder.jxv", "/Nowhere.jxv" })
	{
		EXPECT_EQ(mppi::BtpbFileOp::Err_OPEN, mppi::BtpbFileOp::load_bank((banks + name).c_str(), bank, nullptr, false)) << name;
	}
	EXPECT_STREQ("Mine 0", bank[0].get_name());
}

TEST(BankFileNode, file_name_rules)
{
	struct Case
	{
		char const* path;
		int check;          // check_filename(name, "jxv")
		char const* line;   // keep_filename_only
	};
	// Only the last extension counts and is cut: "Bank.jxv.old" is refused and shown as
	// "Bank.jxv". A name without a dot, such as "jxv", has no extension, while ".jxv" passes with
	// an empty line text.
	const Case case_arr[] = {
		{ "/a/Bank.jxv", 0, "Bank" },
		{ "/a/Bank.JXV", 0, "Bank" },
		{ "/a/a.b.Jxv", 0, "a.b" },
		{ "/a/My Bank.jxv", 0, "My Bank" },
		{ "/a/.jxv", 0, "" },
		{ "/a/Bank.jxv.old", -1, "Bank.jxv" },
		{ "/a/jxv", -1, "jxv" },
		{ "/a/Bank.", -1, "Bank" },
		{ "/a/", -1, "" },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.path);
		// check_filename() gets the bare name, while keep_filename_only() takes the whole path.
		const std::string name = BankFileNode::remove_path(c.path);
		EXPECT_EQ(c.check, BankFileNode::check_filename(name, "jxv"));
		EXPECT_EQ(c.line, BankFileNode::keep_filename_only(c.path));
	}
	EXPECT_EQ("", BankFileNode::keep_extension_only("Bank"));
	EXPECT_EQ("old", BankFileNode::keep_extension_only("Bank.jxv.old"));
}

TEST(BankFileNode, program_information_from_the_author_and_midi_modulation_chunks)
{
	struct Case
	{
		char const* what;
		std::function<mppi::ProgramSlot()> make;
		char const* author;
		char const* notes;
	};
	// The notes name at most five sources, in the order of the reader's table and not of the
	// entries. A repeated source is named once, and unknown numbers are skipped. "<None>" means
	// the chunk was not found; an empty text means it was found without entries.
	const Case case_arr[] = {
		{ "sources 1, 6, 3", [] { return make_src_prog({ 1, 6, 3 }); }, "Someone", "Mod Wheel\nVelo\nPitch" },
		{ "seven listed sources: the first five in table order",
		  [] { return make_src_prog({ 0, 17, 16, 14, 6, 3, 4 }); }, "Someone",
		  "Mod Wheel\nVelo\nAftertouch\nSnd Var\nAttack" },
		{ "twice the same, and sources outside the table",
		  [] { return make_src_prog({ 19, 19, 20, -1, 100 }); }, "Someone", "Tremolo" },
		{ "no entries", [] { return make_src_prog({}); }, "Someone", "" },
		{ "no author chunk", []
		  {
			  mppi::ProgramSlot prog = make_src_prog({ 8 });
			  // Cuts the extra bytes where the author chunk starts; the modulation entries lie
			  // before that point and are still read.
			  prog.set_extra_byte_size(PresetChunk::OFS_AUTHOR_NAME);
			  return prog;
		  }, "<Unknown>", "Foot Pedal" },
		{ "no MIDI modulation chunk", []
		  {
			  mppi::ProgramSlot prog = make_src_prog({ 8 });
			  // Overwrites the first four bytes of the chunk, so it is no longer recognised, while
			  // the author stays readable.
			  std::memcpy(prog.use_extra_byte_buf() + PresetChunk::OFS_MIDI_MOD_SET, "XXXX", 4);
			  return prog;
		  }, "Someone", "<None>" },
		{ "an author filling its field", []
		  {
			  mppi::ProgramSlot prog = make_src_prog({ 7 });
			  // Skips the 8 bytes at the start of the chunk and leaves no zero in the 64 that
			  // follow, so the reader has to stop at the field's length.
			  std::memset(prog.use_extra_byte_buf() + PresetChunk::OFS_AUTHOR_NAME + 8, 'z', 64);
			  return prog;
		  }, "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", "Breath" },
		{ "a count beyond the entries", []
		  {
			  mppi::ProgramSlot prog = make_src_prog({ 5 });
			  // Makes the count 0xFFFFFFFF, or -1 if read as signed 32 bits. The reader has to
			  // limit it to the stored entries; "Pitch" comes from entries after the one set here.
			  std::memset(prog.use_extra_byte_buf() + PresetChunk::OFS_MIDI_MOD_SET + 8, 0xFF, 4);
			  return prog;
		  }, "Someone", "Ch. Pressure\nPitch" },
		{ "no extra bytes", [] { return mppi::ProgramSlot(); }, "<Unknown>", "<None>" },
	};
	BankFileNode::DispSPtr disp(new pengui::TreeViewNode);
	BankFileNode node(true, BankFileNode::Type_PRESET, disp, nullptr, "x", "", 0);
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.what);
		// Both start as "old", so a result left unwritten fails even where the expected text is
		// empty.
		std::string author = "old";
		std::string notes = "old";
		node.get_prog_info(c.make(), author, notes);
		EXPECT_EQ(c.author, author);
		EXPECT_EQ(c.notes, notes);
	}
}
