/*
 * Checks how whole banks and single programs move between bank files, the editor's bank and the
 * host, and what the user is told on the way. Apart from the last test, a BrowserRig supplies the
 * temporary folder, the tree that takes the load and save calls, and recorders for host, dialogs
 * and LEDs. A load goes from the file to the editor's bank or the host, a save goes back to the
 * file, and the filter's mask decides which parts keep the target's content. Expectations count
 * the recorded calls, so a rig must be fresh for its case.
 */
#include "app/synth/support/BrowserRig.h"

#include "support/FileSizeLimit.h"
#include "sys/FileOp.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>

using plx_test::BrowserRig;
using plx_test::author_of;
using plx_test::file_bytes;
using plx_test::make_part_bank;
using plx_test::make_part_prog;
using plx_test::parts_follow_mask;
using plx_test::sample_of;

TEST(BankFileStLd, loading_a_bank_stores_it_and_with_select_first_makes_program_0_current)
{
	for (bool first_flag : { true, false })
	{
		SCOPED_TRACE(first_flag);
		// Built anew for both flag values, since the counts below would otherwise include the
		// first pass's calls.
		BrowserRig rig;
		const mppi::BankManager file = make_part_bank(30, "File ");
		const std::string path = rig.save_file("A.jxv", file);
		rig.tree.load_bank(path, first_flag);

		for (int p = 0; p < 12; ++p)
		{
			EXPECT_STREQ(file[p].get_name(), rig.st.bank[p].get_name());
			// The file is given as both the new and the kept source because mask 0 excludes
			// nothing.
			EXPECT_TRUE(parts_follow_mask(rig.st.bank[p], file[p], file[p], 0));
		}
		// The bank is posted once whatever the flag; only the current program, the name box and
		// the LED reset depend on it.
		ASSERT_EQ(1u, rig.st.host._posted.size());
		if (first_flag)
		{
			// Calling back() on an empty vector is undefined, so the test has to stop here if
			// nothing was sent.
			ASSERT_FALSE(rig.st.host._set_programs.empty());
			EXPECT_STREQ("File 0", rig.st.host._set_programs.back().get_name());
			EXPECT_EQ(sample_of(file[0]), sample_of(rig.st.host._set_programs.back()));
			EXPECT_STREQ("File 0", rig.name_tb.get_text());
			EXPECT_EQ(std::vector<int>{ 0 }, rig.led._resets);
		}
		else
		{
			EXPECT_TRUE(rig.st.host._set_programs.empty());
			EXPECT_STREQ("shown", rig.name_tb.get_text());
			EXPECT_EQ(std::vector<int>{ -1 }, rig.led._resets);
		}
		// Loading also makes the file's folder the place where the preset file dialog looks next.
		EXPECT_EQ(rig.dir.path(), rig.bkg.get_lookup_sample_dir(Constants::PresetDirLookup_PRESET));
		EXPECT_TRUE(rig.dialogs.use_seen().empty());
	}
}

TEST(BankFileStLd, loading_under_a_mask_keeps_the_excluded_parts_of_the_current_bank_and_program)
{
	BrowserRig rig;
	const mppi::BankManager before = rig.st.bank;
	const mppi::BankManager file = make_part_bank(30, "File ");
	const std::string path = rig.save_file("A.jxv", file);
	rig.filter.set_exclusion_filter(0x2000);

	rig.tree.load_bank(path, false);
	for (int p = 0; p < 12; ++p)
	{
		EXPECT_TRUE(parts_follow_mask(rig.st.bank[p], file[p], before[p], 0x2000)) << p;
		// With 0x2000 excluded, a whole-bank load keeps the old names, whereas the single-program
		// load below takes the file's name.
		EXPECT_STREQ(before[p].get_name(), rig.st.bank[p].get_name());
	}

	// Copied before the preset load, so the sample comparison uses the engine's program as it
	// stood beforehand.
	const mppi::ProgramSlot engine = rig.st.dsp._cur;
	rig.tree.load_bank_preset(path, 3);
	ASSERT_EQ(1u, rig.st.host._set_programs.size());
	mppi::ProgramSlot const& sent = rig.st.host._set_programs[0];
	// The engine's samples stay; the other parts come from program 3, which
	// is the program named.
	EXPECT_STREQ(file[3].get_name(), sent.get_name());
	EXPECT_STREQ(file[3].get_name(), rig.name_tb.get_text());
	EXPECT_EQ(sample_of(engine), sample_of(sent));
	EXPECT_NE(sample_of(file[3]), sample_of(sent));
	EXPECT_TRUE(rig.interp.is_interpolating());
	// Still the one post from load_bank(): loading a single program sends a program, not a bank.
	EXPECT_EQ(1u, rig.st.host._posted.size());
}

TEST(BankFileStLd, a_short_bank_loads_over_the_programs_it_has)
{
	BrowserRig rig;
	const mppi::BankManager before = rig.st.bank;
	// Five programs, 0 to 4, so slot 4 is the last one replaced and slot 5 the first one kept.
	const mppi::BankManager file = make_part_bank(30, "Five ", 5);
	rig.tree.load_bank(rig.save_file("Five.jxv", file), true);
	EXPECT_STREQ("Five 4", rig.st.bank[4].get_name());
	EXPECT_STREQ(before[5].get_name(), rig.st.bank[5].get_name());
	EXPECT_STREQ("Five 0", rig.name_tb.get_text());

	// A program beyond the file's count, or the tree's placeholder: nothing.
	rig.st.host._set_programs.clear();
	for (int index : { 5, -1 })
	{
		rig.tree.load_bank_preset(rig.dir.file("Five.jxv"), index);
	}
	EXPECT_TRUE(rig.st.host._set_programs.empty());
	EXPECT_STREQ("Five 0", rig.name_tb.get_text());
}

TEST(BankFileStLd, a_file_that_cannot_be_read_shows_its_code_and_changes_nothing_but_the_sample_folder)
{
	struct Case
	{
		char const* what;
		std::string content;   // empty: no file
		int code;
	};
	// The two 12-byte contents carry an explicit length, because a string made from the bare
	// literal would end at its first zero byte.
	const Case case_arr[] = {
		{ "missing", "", -1002 },
		{ "short header", "BTP", -1005 },
		{ "not a bank file", std::string("NOPE\x00\x00\x00\x08\x00\x00\x00\x00", 12), -1010 },
		{ "image cut short", std::string("BTPB\x00\x00\x10\x00\x00\x00\x00\x0C", 12), -1009 },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.what);
		BrowserRig rig;
		const mppi::BankManager before = rig.st.bank;
		// A sub-folder differs from the rig's own folder, so the last check can tell that the
		// lookup folder moved although the load failed. In the "missing" case the sub-folder does
		// not even exist.
		const std::string path = rig.dir.file("sub/Bad.jxv");
		if (! c.content.empty())
		{
			ASSERT_EQ(0, ::mkdir(rig.dir.file("sub").c_str(), 0755));
			std::ofstream(path, std::ios::binary) << c.content;
		}
		rig.tree.load_bank(path, true);
		rig.tree.load_bank_preset(path, 0);
		const std::string box = "Error: Can't load bank file\n" + path + "\n\nCode " + std::to_string(c.code);
		// One box for the bank load and one for the program load, with the same text.
		EXPECT_EQ((std::vector<std::string>{ box, box }), rig.seen());
		EXPECT_TRUE(rig.st.host._posted.empty());
		EXPECT_TRUE(rig.st.host._set_programs.empty());
		EXPECT_TRUE(rig.led._resets.empty());
		EXPECT_STREQ("shown", rig.name_tb.get_text());
		EXPECT_STREQ(before[2].get_name(), rig.st.bank[2].get_name());
		EXPECT_EQ(rig.dir.path() + "/sub", rig.bkg.get_lookup_sample_dir(Constants::PresetDirLookup_PRESET));
	}
}

TEST(BankFileStLd, saving_the_current_program_into_slot_n_after_the_overwrite_question)
{
	BrowserRig rig("Author");
	const mppi::BankManager file = make_part_bank(30, "File ");
	const std::string path = rig.save_file("A.jxv", file);
	rig.st.dsp._cur = make_part_prog(80, "x");
	const mppi::BankManager editor_before = rig.st.bank;

	// Slot 11 is the last of 12, so the count checked below also shows that the file did not grow.
	rig.tree.save_cur_preset(path, 11);
	EXPECT_EQ(std::vector<std::string>{ "Overwrite File?: the bank you are saving to already exists.\n Overwrite?" },
	          rig.seen());
	EXPECT_EQ(0, rig.dialogs.use_seen()[0].default_button);
	const mppi::BankManager saved = rig.read_file(path);
	ASSERT_EQ(12, saved.get_nbr_prog());
	EXPECT_STREQ("Engine", saved[11].get_name());
	// The info part is exempt from the comparison: the save puts the rig's author there, as the
	// next check shows.
	EXPECT_TRUE(parts_follow_mask(saved[11], rig.st.dsp._cur, rig.st.dsp._cur, 0, PresetFltFlag_INFO));
	EXPECT_EQ("Author", author_of(saved[11]));
	for (int p = 0; p < 11; ++p)
	{
		// Values stay; the extra bytes follow the stored program.
		EXPECT_STREQ(file[p].get_name(), saved[p].get_name());
		EXPECT_EQ(file[p].get_param(100), saved[p].get_param(100));
		EXPECT_EQ(sample_of(rig.st.dsp._cur), sample_of(saved[p]));
	}
	// Neither the editor's bank nor the engine changed.
	EXPECT_TRUE(rig.st.host._posted.empty());
	EXPECT_TRUE(rig.st.host._set_programs.empty());
	EXPECT_STREQ(editor_before[0].get_name(), rig.st.bank[0].get_name());
}

TEST(BankFileStLd, saving_the_bank_under_a_mask_keeps_the_file_s_excluded_parts)
{
	// 0x2000 and 0x87FF have no bit in common, yet both keep the file's program names below. Only
	// mask 0 brings in the names of the editor's bank.
	for (long mask : { 0L, 0x2000L, 0x87FFL })
	{
		SCOPED_TRACE(mask);
		BrowserRig rig;
		const mppi::BankManager file = make_part_bank(30, "File ");
		const std::string path = rig.save_file("A.jxv", file);
		rig.filter.set_exclusion_filter(mask);
		rig.tree.save_bank(path);
		const mppi::BankManager saved = rig.read_file(path);
		for (int p = 0; p < 12; ++p)
		{
			EXPECT_TRUE(parts_follow_mask(saved[p], rig.st.bank[p], file[p], mask, PresetFltFlag_INFO)) << p;
			EXPECT_EQ("Me", author_of(saved[p]));
			EXPECT_STREQ((mask == 0 ? rig.st.bank[p] : file[p]).get_name(), saved[p].get_name());
		}
	}
}

TEST(BankFileStLd, a_refused_or_impossible_save_leaves_the_file_as_it_was)
{
	struct Case
	{
		char const* what;
		int answer;       // to the overwrite question
		// -1 and 12 go to save_cur_preset() as they are; valid slots run from 0 to 11.
		int index;        // for save_cur_preset; -2 saves the bank
		bool limit_flag;  // the writer runs out of room
		std::vector<std::string> boxes;
	};
	const std::string q = "Overwrite File?: the bank you are saving to already exists.\n Overwrite?";
	const Case case_arr[] = {
		{ "No to the question, program", 1, 4, false, { q } },
		{ "No to the question, bank", 1, -2, false, { q } },
		{ "the placeholder line", 0, -1, false, {} },
		{ "beyond the file's programs", 0, 12, false, {} },
		{ "the writer fails", 0, -2, true, { q, "Error: Can't save bank file\n%p\n\nCode -1008" } },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.what);
		BrowserRig rig;
		const std::string path = rig.save_file("A.jxv", make_part_bank(30, "File "));
		const std::vector<char> before = file_bytes(path);
		// Queued for all rows, though the two with a bad index expect no question and leave the
		// answer unused.
		rig.dialogs.push({ c.answer, "" });
		{
			// The inner scope lifts the limit before the file is read back and before the next row
			// writes its own file.
			std::unique_ptr<plx_test::FileSizeLimit> limit;
			if (c.limit_flag)
			{
				limit.reset(new plx_test::FileSizeLimit(4096));
			}
			if (c.index == -2)
			{
				rig.tree.save_bank(path);
			}
			else
			{
				rig.tree.save_cur_preset(path, c.index);
			}
		}
		std::vector<std::string> want = c.boxes;
		// The path is known only once the rig exists, so the table holds %p in its place.
		for (std::string& w : want)
		{
			const size_t at = w.find("%p");
			if (at != std::string::npos)
			{
				w.replace(at, 2, path);
			}
		}
		EXPECT_EQ(want, rig.seen());
		// Byte equality covers the failed write too: running out of room must not leave a
		// truncated bank behind.
		EXPECT_EQ(before, file_bytes(path));
	}
}

TEST(BankFileStLd, saving_onto_a_deleted_file_reports_it_writes_nothing_and_the_rescan_drops_the_line)
{
	BrowserRig rig;
	const std::string path = rig.save_file("Gone.jxv", make_part_bank(30, "File "));
	rig.save_file("Kept.jxv", make_part_bank(50, "Kept "));
	ASSERT_EQ(0, rig.tree.set_root_and_rescan(rig.dir.path()));
	ASSERT_EQ(2u, rig.tree.use_bank_file_tree().use_root()->use_child_list().size());
	// Removed after the scan, so the tree still lists a file that is gone from the disk.
	std::remove(path.c_str());

	rig.tree.save_cur_preset(path, 0);
	// The save has to read the existing file first, hence a load error with the code of a missing
	// file, and no overwrite question.
	EXPECT_EQ(std::vector<std::string>{ "Error: Can't load bank file\n" + path + "\n\nCode -1002" }, rig.seen());
	EXPECT_FALSE(sys::FileOp::is_existing(path));
	ASSERT_EQ(1u, rig.tree.use_bank_file_tree().use_root()->use_child_list().size());
	EXPECT_EQ(rig.dir.file("Kept.jxv"), rig.tree.use_bank_file_tree().use_root()->use_child_list()[0]->get_name());
}

TEST(BankFileStLd, a_toolkit_of_another_kind_is_a_bad_cast)
{
	BankFileStLd stld;
	mppi::BankManager bank;
	// No toolkit has been set yet; the second check sets one of the base type. Both must throw
	// rather than touch the bank.
	EXPECT_THROW(stld.do_load_bank(bank, false), std::bad_cast);
	mppi::PresetListenerToolkitBase other;
	stld.set_toolkit(other);
	EXPECT_THROW(stld.do_load_bank(bank, false), std::bad_cast);
}
