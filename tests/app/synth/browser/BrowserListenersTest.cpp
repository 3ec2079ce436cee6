/*
 * Drives the browser's button listeners against a real bank file on disk. ButtonRig writes the
 * bank, wires five listeners to one toolkit and lets the tree find the file; a test then selects a
 * line through the tree, sends an event to one listener and checks what reached the host, the
 * dialogs, the tree and the file. Dialog answers have to be queued before the event that asks for
 * them. The table-driven tests build a new rig for each row, so no selection, file or recorded
 * call carries over.
 */
#include "app/synth/support/BrowserRig.h"
#include "support/FileSizeLimit.h"

#include "synth/browser/BrowserRootTbListener.h"
#include "synth/browser/BrowserTreeRefreshListener.h"
#include "synth/browser/PresetFilterListener.h"
#include "synth/browser/PresetLoadListener.h"
#include "synth/browser/PresetSaveAsListener.h"
#include "synth/browser/PresetSaveListener.h"

#include "pengui/MouseClick.h"
#include "pengui/TreeView.h"
#include "sys/FileOp.h"
#include "sys/FileSelector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sys/stat.h>

using plx_test::BrowserRig;
using plx_test::file_bytes;
using plx_test::make_part_bank;
using plx_test::make_part_prog;
using plx_test::parts_follow_mask;

namespace
{

typedef pengui::MouseClick MC;

// A LEFT state in the last argument makes it a double press, RELEASED a single one. The rectangle
// and position stay at their defaults because the tests name the line by its node.
MC press(bool dbl_flag = false)
{
	return MC(pengui::Rect(), pengui::Coord2D(), MC::MouseState_LEFT, MC::AltKeys_NONE,
	          dbl_flag ? MC::MouseState_LEFT : MC::MouseState_RELEASED);
}

// The browser's buttons over a root folder with one bank in a sub-folder,
// in the expert level, where a press only selects.
struct ButtonRig : BrowserRig
{
	pengui::TreeView view;
	sys::FileSelector selector;
	PresetLoadListener load;
	PresetSaveListener save;
	// Takes the selector as a constructor argument, so the selector has to be declared above it:
	// members are built in the order of declaration.
	PresetSaveAsListener save_as { selector };
	BrowserTreeRefreshListener refresh;
	BrowserRootTbListener root;
	// The same programs as in the file, kept in memory so that a test can compare what was loaded
	// or saved with them.
	mppi::BankManager pads = make_part_bank(30, "Pad ");
	std::string pads_path;

	ButtonRig()
	{
		// The sub-folder has to exist before the bank can be written into it.
		EXPECT_EQ(0, ::mkdir(dir.file("Sub").c_str(), 0755));
		pads_path = save_file("Sub/Pads.jxv", pads);
		for (mppi::PresetListenerBase* l : std::initializer_list<mppi::PresetListenerBase*> {
			&load, &save, &save_as, &refresh, &root })
		{
			l->set_toolkit(toolkit);
		}
		load.set_cur_preset_name_tb(name_tb);
		save.set_cur_preset_name_tb(name_tb);
		toolkit.set_save_as_listener(save_as);
		// The bank file must be on disk by now: the rig asks for no later scan, and bank_node()
		// indexes straight into the tree.
		tree.set_tree_view(view, dir.path());
		tree.set_ui_level_expert(true);
	}

	// The root's first child is the folder Sub and that folder's first child is the bank. The node
	// is looked up at each call instead of being kept, since a rescan builds a new display tree.
	BankFileNode& bank_node() { return *tree.use_bank_file_tree().use_root()->use_child_list()[0]->use_child_list()[0]; }
	void select_bank() { tree.click_on_line(bank_node().use_disp_node(), 0, press()); }
	// Clicks the line of program n, from 0 to 11. A bank that has not been read has a single
	// placeholder child, so the bank is read first; indexing the list before that would run past
	// its end for n above 0.
	void select_program(int n)
	{
		BankFileNode& bank = bank_node();
		if (! bank.is_data_cached())
		{
			tree.toggle_folding_pre(bank.use_disp_node(), 0, press(), true);
		}
		tree.click_on_line(bank.use_child_list()[size_t(n)]->use_disp_node(), 0, press());
	}
	// Takes child 0 without unfolding the bank, which is the placeholder as long as the bank has
	// not been read. After select_program() the same index would be program 0.
	void select_placeholder()
	{
		tree.click_on_line(bank_node().use_child_list()[0]->use_disp_node(), 0, press());
	}
};

}  // namespace

// A bank load is seen as a post to the host, a program load as a program set on the host, and no
// row may cause both.
TEST(PresetLoadListener, loads_the_selected_bank_or_program_and_nothing_else)
{
	struct Case
	{
		char const* what;
		int sel;        // 0 nothing, 1 the bank, 2 program 5, 3 the placeholder
		// Event code 0 is the press for this button. The last row sends 1 with program 5 selected
		// and expects no load.
		long code;
		bool bank_flag;
		bool prog_flag;
	};
	const Case case_arr[] = {
		{ "nothing selected", 0, 0, false, false },
		{ "a bank", 1, 0, true, false },
		{ "a program", 2, 0, false, true },
		{ "the placeholder line", 3, 0, false, false },
		{ "not a press", 2, 1, false, false },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.what);
		ButtonRig rig;
		switch (c.sel)
		{
		case 1: rig.select_bank(); break;
		case 2: rig.select_program(5); break;
		case 3: rig.select_placeholder(); break;
		default: break;
		}
		// Copied before the event, so that rows without a bank load can show that the editor's
		// bank kept its names.
		const mppi::BankManager before = rig.st.bank;
		rig.load.send_custom_event(c.code, nullptr);

		EXPECT_EQ(c.bank_flag ? 1u : 0u, rig.st.host._posted.size());
		EXPECT_STREQ((c.bank_flag ? rig.pads : before)[3].get_name(), rig.st.bank[3].get_name());
		// A bank keeps the current program and puts every key light out.
		EXPECT_EQ(c.bank_flag ? std::vector<int>{ -1 } : std::vector<int>{}, rig.led._resets);
		// Has to stop the test on a wrong count, because element 0 is read below.
		ASSERT_EQ(c.prog_flag ? 1u : 0u, rig.st.host._set_programs.size());
		// A bank load leaves the name box at "shown" as well, since the current program stays.
		EXPECT_STREQ(c.prog_flag ? "Pad 5" : "shown", rig.name_tb.get_text());
		if (c.prog_flag)
		{
			EXPECT_STREQ("Pad 5", rig.st.host._set_programs[0].get_name());
		}
		// Pressing the button without a loadable selection is silent: no message appears.
		EXPECT_TRUE(rig.dialogs.use_seen().empty());
	}
}

// A bank file gone since the scan: loading it says so; once a rescan no
// longer lists it, it is no selection any more and loads nothing.
TEST(PresetLoadListener, a_bank_file_gone_since_the_scan_shows_the_load_error_until_a_rescan_drops_it)
{
	ButtonRig rig;
	// This also reads the bank into the tree, yet the load below still fails once the file is
	// gone: it goes back to the disk and does not use what the tree holds.
	rig.select_program(2);
	ASSERT_EQ(0, std::remove(rig.pads_path.c_str()));
	rig.load.send_custom_event(0, nullptr);
	EXPECT_EQ(std::vector<std::string>{ "Error: Can't load bank file\n" + rig.pads_path + "\n\nCode -1002" }, rig.seen());
	EXPECT_TRUE(rig.st.host._set_programs.empty());
	// A failed load does not drop the selection; the rescan does.
	EXPECT_TRUE(rig.tree.is_preset_selected());
	EXPECT_EQ(2, rig.tree.get_preset_nbr());

	ASSERT_EQ(0, rig.tree.rescan());
	EXPECT_FALSE(rig.tree.is_preset_selected());
	rig.load.send_custom_event(0, nullptr);
	// Still the one message from the first attempt, so the second press raised no error.
	EXPECT_EQ(1u, rig.seen().size());
	EXPECT_TRUE(rig.st.host._set_programs.empty());
}

// What is written depends on the selection: with a program selected, the engine's current program
// goes into that slot of the file; with the bank selected, the editor's whole bank replaces the
// file's content.
TEST(PresetSaveListener, saves_the_current_program_into_the_selected_slot_or_the_bank_into_the_selected_file)
{
	const std::string q = "Overwrite File?: the bank you are saving to already exists.\n Overwrite?";
	struct Case
	{
		char const* what;
		int sel;         // 0 nothing, 1 the bank, 2 program 7, 3 the placeholder
		// 0 is Yes and 1 is No.
		int answer;      // to the overwrite question
		bool asked_flag;
		bool written_flag;
	};
	const Case case_arr[] = {
		{ "nothing selected", 0, 0, false, false },
		{ "program 7, Yes", 2, 0, true, true },
		{ "program 7, No", 2, 1, true, false },
		{ "the bank, Yes", 1, 0, true, true },
		{ "the bank, No", 1, 1, true, false },
		{ "the placeholder line", 3, 0, false, false },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.what);
		ButtonRig rig;
		switch (c.sel)
		{
		case 1: rig.select_bank(); break;
		case 2: rig.select_program(7); break;
		case 3: rig.select_placeholder(); break;
		default: break;
		}
		// Gives the engine a current program that comes neither from the file nor from the
		// editor's bank, so its arrival in slot 7 can be recognised.
		rig.st.dsp._cur = make_part_prog(80, "x");
		const mppi::BankManager editor_before = rig.st.bank;
		const std::vector<char> before = file_bytes(rig.pads_path);
		// Holding the old display root keeps it alive, so a new root cannot get the same address
		// and pass for the old one.
		const basic::SharedPtr<pengui::TreeViewNode> shown = rig.tree.use_bank_file_tree().use_disp_root();
		// Queued in every row; where nothing savable is selected the answer is simply not used.
		rig.dialogs.push({ c.answer, "" });
		rig.save.send_custom_event(0, nullptr);

		EXPECT_EQ(c.asked_flag ? std::vector<std::string>{ q } : std::vector<std::string>{}, rig.seen());
		if (! c.written_flag)
		{
			EXPECT_EQ(before, file_bytes(rig.pads_path));
		}
		else
		{
			const mppi::BankManager saved = rig.read_file(rig.pads_path);
			for (int p = 0; p < 12; ++p)
			{
				// With program 7 selected, p = 7 expects the engine's program and p = 6 the file's
				// former slot 6, so the other eleven slots must come through unchanged. With the
				// bank selected, all twelve come from the editor.
				mppi::ProgramSlot const& want =
					(c.sel == 1) ? editor_before[p] : (p == 7) ? rig.st.dsp._cur : rig.pads[p];
				EXPECT_EQ(want.get_param(100), saved[p].get_param(100)) << p;
			}
			EXPECT_STREQ((c.sel == 1) ? editor_before[0].get_name() : "Pad 0", saved[0].get_name());
		}
		// The editor's bank and the engine are not touched by a save.
		EXPECT_TRUE(rig.st.host._posted.empty());
		EXPECT_TRUE(rig.st.host._set_programs.empty());
		EXPECT_STREQ(editor_before[7].get_name(), rig.st.bank[7].get_name());
		// A save that got as far as the file scans the tree again.
		const bool rescanned_flag = rig.tree.use_bank_file_tree().use_disp_root() != shown;
		// Compared with asked_flag, not written_flag: answering No leaves the bytes alone but
		// still rescans.
		EXPECT_EQ(c.asked_flag, rescanned_flag);
	}
}

// Two dialogs may follow one press: the save panel, then the conflict question if the chosen path
// exists. The whole bank is written although a single program is selected and a filter is set.
TEST(PresetSaveAsListener, writes_the_whole_bank_after_the_conflict_question)
{
	struct Case
	{
		char const* what;
		char const* name;   // in the root folder
		int panel;          // 1 chosen, 0 cancelled
		int answer;         // to "Conflict", -1 none queued: its default
		bool asked_flag;
		bool written_flag;
	};
	const Case case_arr[] = {
		{ "a new file", "New.jxv", 1, -1, false, true },
		{ "over a file, OK", "Sub/Pads.jxv", 1, 0, true, true },
		{ "over a file, Cancel", "Sub/Pads.jxv", 1, 1, true, false },
		{ "over a file, the default", "Sub/Pads.jxv", 1, -1, true, false },
		{ "the panel cancelled", "Sub/Pads.jxv", 0, 0, false, false },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.what);
		ButtonRig rig;
		rig.select_program(3);
		// Every part goes, whatever the filter says.
		rig.filter.set_exclusion_filter(0x87FF | 0x2000);
		const std::string path = rig.dir.file(c.name);
		const std::vector<char> before = file_bytes(path);
		const basic::SharedPtr<pengui::TreeViewNode> shown = rig.tree.use_bank_file_tree().use_disp_root();
		// Answers are taken in order, so the panel's has to be queued before the one to the
		// conflict question.
		rig.dialogs.push({ c.panel, path });
		// With -1 nothing is queued and the question falls back on its default button, 1, which is
		// Cancel; the file then stays as it was.
		if (c.answer >= 0)
		{
			rig.dialogs.push({ c.answer, "" });
		}
		rig.save_as.send_custom_event(0, nullptr);

		auto const& seen = rig.dialogs.use_seen();
		ASSERT_LE(1u, seen.size());
		EXPECT_EQ("save", seen[0].kind);
		EXPECT_EQ("Save preset bank", seen[0].title);
		ASSERT_EQ(c.asked_flag ? 2u : 1u, seen.size());
		if (c.asked_flag)
		{
			EXPECT_EQ("Conflict", seen[1].title);
			EXPECT_EQ(path + "\nalready exists. Overwrite ?", seen[1].text);
			EXPECT_EQ(sys::SimpleMessageBox::Type_OK_CANCEL, seen[1].type);
			EXPECT_EQ(1, seen[1].default_button);
		}
		if (c.written_flag)
		{
			const mppi::BankManager saved = rig.read_file(path);
			ASSERT_EQ(rig.st.bank.get_nbr_prog(), saved.get_nbr_prog());
			for (int p = 0; p < saved.get_nbr_prog(); ++p)
			{
				// Both reference programs are the editor's slot p and the mask is 0, not the
				// 0xA7FF (0x87FF | 0x2000) set in the filter above.
				EXPECT_TRUE(parts_follow_mask(saved[p], rig.st.bank[p], rig.st.bank[p], 0)) << p;
				EXPECT_STREQ(rig.st.bank[p].get_name(), saved[p].get_name());
			}
			EXPECT_NE(shown, rig.tree.use_bank_file_tree().use_disp_root());
		}
		else
		{
			// Cancelling here leaves the tree unscanned too, unlike a No to PresetSaveListener.
			EXPECT_EQ(before, file_bytes(path));
			EXPECT_EQ(shown, rig.tree.use_bank_file_tree().use_disp_root());
		}
		// The selection survives.
		EXPECT_EQ(3, rig.tree.get_preset_nbr());
		EXPECT_TRUE(rig.st.host._posted.empty());
	}
}

TEST(PresetSaveAsListener, a_file_that_cannot_be_written_shows_its_code)
{
	struct Case
	{
		char const* what;
		char const* name;
		bool limit_flag;   // the writer runs out of room
		int code;
	};
	const Case case_arr[] = {
		{ "no such folder", "No/Such/Folder.jxv", false, -1002 },
		{ "the disk full", "Full.jxv", true, -1008 },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.what);
		ButtonRig rig;
		const std::string path = rig.dir.file(c.name);
		// One answer is enough: neither path exists, so there is no conflict question.
		rig.dialogs.push({ 1, path });
		{
			// The inner block lifts the size limit before the checks and before the next row's rig
			// writes its own bank file.
			std::unique_ptr<plx_test::FileSizeLimit> limit;
			if (c.limit_flag)
			{
				limit.reset(new plx_test::FileSizeLimit(4096));
			}
			rig.save_as.send_custom_event(0, nullptr);
		}
		// The save panel comes first, then the error message.
		ASSERT_EQ(2u, rig.seen().size());
		EXPECT_EQ("Error: Can't save bank file\n" + path + "\n\nCode " + std::to_string(c.code), rig.seen()[1]);
		// Written through a temporary file: nothing is left at the path.
		EXPECT_FALSE(sys::FileOp::is_existing(path));
	}
}

// The two masks share no bit, so each listener can be switched without disturbing the other:
// 0x87FF | 0x1000 gives 0x97FF, and clearing 0x87FF from that leaves 0x1000.
TEST(PresetFilterListener, each_flip_flop_sets_and_clears_its_own_bits)
{
	PresetFilterListener synth;
	PresetFilterListener midi;
	BrowserRig rig;
	synth.set_toolkit(rig.toolkit);
	midi.set_toolkit(rig.toolkit);
	synth.set_filter_flag(0x87FF);
	midi.set_filter_flag(0x1000);

	// The value comes back unchanged; just the filter bits follow it. Below, 0.5 counts as on and
	// 0.25 as off.
	EXPECT_EQ(1.0, synth.change_num_val(1.0, 0));
	EXPECT_EQ(0x87FF, rig.filter.get_exclusion_filter());
	midi.change_num_val(0.5, 0);
	EXPECT_EQ(0x97FF, rig.filter.get_exclusion_filter());
	EXPECT_EQ(0.25, synth.change_num_val(0.25, 0));
	EXPECT_EQ(0x1000, rig.filter.get_exclusion_filter());
	// Not a number counts as on.
	EXPECT_TRUE(std::isnan(synth.change_num_val(std::nan(""), 0)));
	EXPECT_EQ(0x97FF, rig.filter.get_exclusion_filter());
	midi.change_num_val(0.0, 0);
	synth.change_num_val(0.0, 0);
	EXPECT_EQ(0, rig.filter.get_exclusion_filter());
}

TEST(BrowserTreeRefreshListener, a_press_shows_files_added_since_and_keeps_the_selection)
{
	ButtonRig rig;
	// Selected before the new file appears, so the refresh has a selection to carry over.
	rig.select_program(4);
	rig.save_file("Late.jxv", make_part_bank(60, "Late "));
	// Code 1 is not a press for this button, so the new file stays unseen and the root still has
	// one child.
	rig.refresh.send_custom_event(1, nullptr);
	EXPECT_EQ(1u, rig.tree.use_bank_file_tree().use_root()->use_child_list().size());
	rig.refresh.send_custom_event(0, nullptr);
	EXPECT_EQ(2u, rig.tree.use_bank_file_tree().use_root()->use_child_list().size());
	// The display tree has to gain the new line together with the file tree.
	EXPECT_EQ(rig.tree.use_bank_file_tree().use_disp_root()->use_child_list().size(),
	          rig.tree.use_bank_file_tree().use_root()->use_child_list().size());
	EXPECT_EQ(4, rig.tree.get_preset_nbr());
	std::string bank_path;
	rig.tree.get_bank_path(bank_path);
	EXPECT_EQ(rig.pads_path, bank_path);
}

TEST(BrowserRootTbListener, a_chosen_folder_becomes_the_root_and_a_cancelled_one_changes_nothing)
{
	ButtonRig rig;
	pengui::TextBox root_tb;
	rig.tree.set_root_tb(root_tb, 51);
	const std::string sub = rig.dir.file("Sub");

	// Not a press on the box: no question.
	rig.root.send_custom_event(0, nullptr);
	EXPECT_TRUE(rig.dialogs.use_seen().empty());

	// A path comes with the cancelled answer too, so the test shows that the result code decides,
	// not the path.
	rig.dialogs.push({ 0, sub });
	// For this text box the press is code 1, whereas the buttons above take 0.
	rig.root.send_custom_event(1, nullptr);
	ASSERT_EQ(1u, rig.dialogs.use_seen().size());
	EXPECT_EQ("folder", rig.dialogs.use_seen()[0].kind);
	EXPECT_EQ("Select the root directory:", rig.dialogs.use_seen()[0].title);
	// The chooser opens on the current root.
	EXPECT_EQ(rig.dir.path(), rig.dialogs.use_seen()[0].folder);
	EXPECT_EQ(rig.dir.path(), rig.tree.get_root());
	// The listener's root and the root of the scanned tree are held apart, so both are checked.
	EXPECT_EQ(rig.dir.path(), rig.tree.use_bank_file_tree().get_root_path());

	rig.dialogs.push({ 1, sub });
	rig.root.send_custom_event(1, nullptr);
	EXPECT_EQ(sub, rig.tree.get_root());
	EXPECT_EQ(sub, rig.tree.use_bank_file_tree().get_root_path());
	// The bank now lies right under the root.
	ASSERT_EQ(1u, rig.tree.use_bank_file_tree().use_root()->use_child_list().size());
	EXPECT_TRUE(rig.tree.use_bank_file_tree().use_root()->use_child_list()[0]->is_bank());
	// The box may shorten a path longer than 51 characters, so then the last 20 are compared: for
	// a 60-character path, those from index 40 on. A shorter path has to match in full.
	EXPECT_EQ(sub.substr(sub.size() > 51 ? sub.size() - 20 : 0),
	          std::string(root_tb.get_text()).substr(sub.size() > 51 ? std::string(root_tb.get_text()).size() - 20 : 0));
}
