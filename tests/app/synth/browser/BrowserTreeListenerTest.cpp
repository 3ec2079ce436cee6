/*
 * Checks how the browser's tree reacts to presses, folding, rescans and a change of root, and how
 * the multi-line text box splits and places its lines. TreeRig builds a folder with a valid and an
 * invalid bank, binds the display boxes and then scans; tests find a line by its text, click it
 * and look at the selection, the displays and the calls recorded by the host. The level given to
 * the rig decides whether a single press loads or just selects.
 */
#include "app/synth/support/BrowserRig.h"

#include "synth/browser/TextBoxMulti.h"

#include "pengui/MouseClick.h"
#include "pengui/TreeView.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <sys/stat.h>

using plx_test::BrowserRig;
using plx_test::make_part_bank;

namespace
{

typedef pengui::MouseClick MC;

MC tree_press(MC::MouseState state = MC::MouseState_LEFT, bool dbl_flag = false)
{
	return MC(pengui::Rect(), pengui::Coord2D(), state, MC::AltKeys_NONE,
	          dbl_flag ? MC::MouseState_LEFT : MC::MouseState_RELEASED);
}

// The browser's tree listener over a root folder with one sub-folder of two
// banks, one of them too short to be valid, and the info displays.
struct TreeRig : BrowserRig
{
	pengui::TreeView view;
	pengui::TextBox root_tb;
	pengui::TextBox info_name_tb;
	pengui::TextBox info_author_tb;
	TextBoxMulti notes { 5 };
	mppi::BankManager pads = make_part_bank(30, "Pad ");

	explicit TreeRig(bool expert_flag)
	{
		EXPECT_EQ(0, ::mkdir(dir.file("Sub").c_str(), 0755));
		save_file("Sub/Pads.jxv", pads);
		// Eleven programs where a valid bank has twelve, so reading it is refused.
		save_file("Sub/Short.jxv", make_part_bank(50, "Short ", 11));
		tree.set_root_tb(root_tb, 51);
		tree.set_info_name_tb(info_name_tb);
		tree.set_info_author_tb(info_author_tb);
		tree.set_info_notes_tbm(notes);
		// Comes after the files are written and the boxes are bound, so that the tree has its
		// banks and the root box gets its text.
		tree.set_tree_view(view, dir.path());
		tree.set_ui_level_expert(expert_flag);
	}

	// Finds a bank by its displayed text or a program by its name, inside the first folder.
	// Programs are found once their bank has been read. A refused bank gets a longer text and no
	// longer matches "Short", so take the reference before clicking it. An unknown line throws,
	// which fails the test at once.
	BankFileNode& node(std::string const& line)
	{
		for (auto const& bank : tree.use_bank_file_tree().use_root()->use_child_list()[0]->use_child_list())
		{
			if (bank->use_disp_node().get_text() == line)
			{
				return *bank;
			}
			for (auto const& prog : bank->use_child_list())
			{
				if (prog->get_name() == line)
				{
					return *prog;
				}
			}
		}
		throw std::runtime_error("no line " + line);
	}

	void click(BankFileNode& n, MC const& c) { tree.click_on_line(n.use_disp_node(), 0, c); }
	// Runs the listener's part alone, which reads the bank. The display line is not expanded by
	// this, so a test about the expanded state has to call expand(true) itself.
	void unfold(BankFileNode& n) { tree.toggle_folding_pre(n.use_disp_node(), 0, tree_press(), true); }
};

}  // namespace

// Loading a bank here also moves to its program 0: the name box shows "Pad 0" and key light 0 is
// lit, where the load button in the expert level passes -1.
TEST(BrowserTreeListener, in_the_basic_level_every_press_on_a_bank_line_loads_it)
{
	TreeRig rig(false);
	BankFileNode& bank = rig.node("Pads");
	rig.click(bank, tree_press());
	EXPECT_TRUE(rig.tree.is_bank_selected());
	EXPECT_EQ(1u, rig.st.host._posted.size());
	EXPECT_STREQ("Pad 0", rig.name_tb.get_text());
	EXPECT_EQ(std::vector<int>{ 0 }, rig.led._resets);
	EXPECT_TRUE(bank.use_disp_node().is_selected());
	EXPECT_STREQ("", rig.info_name_tb.get_text());
	// The author number is the bank's base plus the program index, 30 + 0 here.
	EXPECT_STREQ("author30", rig.info_author_tb.get_text());
	// The basic level lists no programs under a bank, not even a placeholder.
	EXPECT_TRUE(bank.use_child_list().empty());

	// Again on the selected line: loads again and shows it unselected.
	rig.click(bank, tree_press(MC::MouseState_RIGHT));
	// A right press loads just as a left one does.
	EXPECT_EQ(2u, rig.st.host._posted.size());
	EXPECT_FALSE(bank.use_disp_node().is_selected());

	// Releases do nothing; a bank the converter refuses loads nothing.
	rig.click(bank, tree_press(MC::MouseState_RELEASED));
	BankFileNode& shorter = rig.node("Short");
	rig.click(shorter, tree_press());
	// Still 2: neither the release nor the refused bank added a load.
	EXPECT_EQ(2u, rig.st.host._posted.size());
	EXPECT_EQ("Short *** Not a valid bank ***", shorter.use_disp_node().get_text());
	EXPECT_TRUE(rig.dialogs.use_seen().empty());
}

TEST(BrowserTreeListener, in_the_expert_level_a_press_shows_a_program_and_a_double_press_loads_it)
{
	TreeRig rig(true);
	BankFileNode& bank = rig.node("Pads");
	// The single child is the placeholder, which gives way to the twelve programs once the bank is
	// read.
	ASSERT_EQ(1u, bank.use_child_list().size());
	rig.unfold(bank);
	ASSERT_EQ(12u, bank.use_child_list().size());

	BankFileNode& prog = rig.node("Pad 4");
	rig.click(prog, tree_press());
	EXPECT_TRUE(rig.tree.is_preset_selected());
	EXPECT_EQ(4, rig.tree.get_preset_nbr());
	std::string bank_path;
	rig.tree.get_bank_path(bank_path);
	EXPECT_EQ(rig.dir.file("Sub/Pads.jxv"), bank_path);
	EXPECT_STREQ("Pad 4", rig.info_name_tb.get_text());
	EXPECT_STREQ("author34", rig.info_author_tb.get_text());
	// The notes box shows one line of text per row. If the notes hold no line feed, find() gives
	// npos and substr() returns them whole.
	EXPECT_EQ(prog.get_notes().substr(0, prog.get_notes().find('\n')), rig.notes.use_line(0).get_text());
	EXPECT_TRUE(rig.st.host._set_programs.empty());

	rig.click(prog, tree_press(MC::MouseState_LEFT, true));
	ASSERT_EQ(1u, rig.st.host._set_programs.size());
	EXPECT_STREQ("Pad 4", rig.st.host._set_programs[0].get_name());
	// Unlike a second press in the basic level, a double press leaves the line selected.
	EXPECT_TRUE(prog.use_disp_node().is_selected());
	EXPECT_TRUE(rig.st.host._posted.empty());

	// A folder line clears the displays and keeps the selection in force.
	rig.click(*rig.tree.use_bank_file_tree().use_root()->use_child_list()[0], tree_press());
	EXPECT_STREQ("", rig.info_name_tb.get_text());
	EXPECT_STREQ("", rig.info_author_tb.get_text());
	EXPECT_TRUE(rig.tree.is_preset_selected());

	// A rescan keeps it too; a double tree_press on a placeholder loads nothing.
	ASSERT_EQ(0, rig.tree.rescan());
	EXPECT_EQ(4, rig.tree.get_preset_nbr());
	// Fetched after the rescan, as nodes taken earlier may no longer belong to the tree.
	BankFileNode& placeholder = *rig.node("Short").use_child_list()[0];
	rig.click(placeholder, tree_press(MC::MouseState_LEFT, true));
	// The placeholder takes over the selection but stands for no program, hence -1.
	EXPECT_EQ(-1, rig.tree.get_preset_nbr());
	EXPECT_EQ(1u, rig.st.host._set_programs.size());
}

TEST(BrowserTreeListener, the_root_and_its_display)
{
	TreeRig rig(false);
	EXPECT_EQ(rig.dir.path(), rig.tree.get_root());
	EXPECT_LE(std::string(rig.root_tb.get_text()).size(), 51u);
	// Nothing creates this folder: a root that does not exist is accepted, returns 0 and gives an
	// empty tree.
	const std::string far = rig.dir.path() + "/a_rather_long_folder_name/and_another_one_below/Banks";
	ASSERT_EQ(0, rig.tree.set_root_and_rescan(far));
	EXPECT_LE(std::string(rig.root_tb.get_text()).size(), 51u);
	EXPECT_EQ(far, rig.tree.use_bank_file_tree().get_root_path());
	EXPECT_TRUE(rig.tree.use_bank_file_tree().use_root()->use_child_list().empty());
	// Changes the listener's root alone; the tree goes on showing the folder scanned last.
	rig.tree.set_root_no_rescan("/elsewhere");
	EXPECT_EQ("/elsewhere", rig.tree.get_root());
	EXPECT_EQ(far, rig.tree.use_bank_file_tree().get_root_path());
}

// Lines beyond the fifth are dropped, and a final line feed just leads to an empty line.
TEST(TextBoxMulti, splits_its_text_at_line_feeds_over_its_lines)
{
	struct Case
	{
		char const* text;
		std::vector<std::string> lines;
	};
	const Case case_arr[] = {
		{ "", { "", "", "", "", "" } },
		{ "Velo\nPitch", { "Velo", "Pitch", "", "", "" } },
		{ "1\n2\n3\n4\n5\n6\n7", { "1", "2", "3", "4", "5" } },
		{ "a\n", { "a", "", "", "", "" } },
		{ "\n\nc", { "", "", "c", "", "" } },
	};
	TextBoxMulti tbm(5);
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.text);
		// Fills all five lines first, so a line that the next text fails to clear would still show
		// "x".
		tbm.set_text("x\nx\nx\nx\nx");
		tbm.set_text(c.text);
		for (int i = 0; i < 5; ++i)
		{
			EXPECT_EQ(c.lines[size_t(i)], tbm.use_line(i).get_text()) << i;
		}
	}
}

TEST(TextBoxMulti, lines_stay_stacked_at_the_line_height)
{
	TextBoxMulti tbm(3);
	tbm.set_coord(10, 20);
	// The height is that of one line, not of the whole stack: with y = 20 and height 12 the lines
	// start at 20, 32 and 44.
	tbm.set_dimension(100, 12);
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(pengui::Coord2D(10, 20 + 12 * i), tbm.use_line(i).get_rel_coord());
		EXPECT_EQ(pengui::Coord2D(100, 12), tbm.use_line(i).get_frame_size());
		// The box is relative to the line itself, so it starts at 0, 0 whatever the line's
		// position.
		EXPECT_EQ(pengui::Rect(0, 0, 100, 12), tbm.use_line(i).get_box());
	}
}

// A rescan shows the tree as it was: folded folders stay folded, unfolded
// banks unfolded, the selected line selected; a selection whose file is
// gone is dropped.
TEST(BrowserTreeListener, a_rescan_keeps_what_was_folded_unfolded_and_selected)
{
	TreeRig rig(true);
	// The view unfolds the line once the listener has read the bank.
	rig.unfold(rig.node("Pads"));
	rig.node("Pads").use_disp_node().expand(true);
	rig.click(rig.node("Pad 4"), tree_press());
	// Looks the folder up at each call, so the checks after a rescan read the current tree.
	auto sub = [&rig] () -> BankFileNode& { return *rig.tree.use_bank_file_tree().use_root()->use_child_list()[0]; };
	ASSERT_TRUE(sub().use_disp_node().is_expanded());
	sub().use_disp_node().expand(false);

	ASSERT_EQ(0, rig.tree.rescan());
	EXPECT_FALSE(sub().use_disp_node().is_expanded());
	// The bank stays unfolded although the folder around it is folded: each line's state is
	// carried over on its own.
	EXPECT_TRUE(rig.node("Pads").use_disp_node().is_expanded());
	EXPECT_EQ(12u, rig.node("Pads").use_child_list().size());
	EXPECT_FALSE(rig.node("Short").use_disp_node().is_expanded());
	EXPECT_TRUE(rig.node("Pad 4").use_disp_node().is_selected());
	EXPECT_TRUE(rig.tree.is_preset_selected());
	EXPECT_EQ(4, rig.tree.get_preset_nbr());

	ASSERT_EQ(0, std::remove(rig.dir.file("Sub/Pads.jxv").c_str()));
	ASSERT_EQ(0, rig.tree.rescan());
	// Losing a file inside the folder does not disturb the folder's own state.
	EXPECT_FALSE(sub().use_disp_node().is_expanded());
	EXPECT_FALSE(rig.tree.is_preset_selected());
	EXPECT_EQ(-1, rig.tree.get_preset_nbr());
}
