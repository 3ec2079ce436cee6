/*
 * Checks the file and folder selectors, the message box and the modal hook without a real dialog.
 * While a DialogScript object lives it receives the dialogs, answers with what was pushed and
 * keeps each request in use_seen(). It must therefore be created before the call under test. With
 * no script alive the plain presenter cancels the selectors.
 */
#include "sys/DialogScript.h"
#include "sys/DirectorySelector.h"
#include "sys/FileSelector.h"
#include "sys/ModalScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using sys::DialogScript;
using sys::FileSelector;

// The hook receives nothing but the flag, so its log has to be global. A test must clear it before
// use.
std::vector<bool> modal_log_g;

void record_modal(bool flag)
{
	modal_log_g.push_back(flag);
}

TEST(FileSelector, NewSelectorHasOneCatchAllFilter)
{
	FileSelector sel;
	EXPECT_EQ(sel.get_filename(), "");
	EXPECT_EQ(sel.get_title(), "");
	EXPECT_EQ(sel.get_active_filter(), 0);
	ASSERT_EQ(sel.get_filter_list().size(), 1u);
	EXPECT_EQ(sel.get_filter_list()[0]._name, "All files");
	EXPECT_EQ(sel.get_filter_list()[0]._pattern, "*.*");
}

TEST(FileSelector, ShorterFilterListLowersTheActiveFilter)
{
	FileSelector sel;
	// The index is lowered to the last filter of the new list: 5 becomes 1 with two filters. An
	// empty list gives 0, not -1.
	sel.set_active_filter(5);
	sel.set_filter_list({ { "Wave", "*.wav" }, { "AIFF", "*.aif" } });
	EXPECT_EQ(sel.get_active_filter(), 1);
	sel.set_filter_list({});
	EXPECT_EQ(sel.get_active_filter(), 0);
}

TEST(FileSelector, NamesPassWhenAnyFilterMatches)
{
	FileSelector sel;
	sel.set_filter_list({ { "Wave", "*.wav" }, { "AIFF", "*.aif" } });
	// The active filter does not narrow the check: an .aif name passes while "*.wav" is active.
	// With no filter at all, no name passes.
	sel.set_active_filter(0);
	EXPECT_TRUE(sel.is_name_valid("/s/a.aif"));
	EXPECT_TRUE(sel.is_name_valid("/s/a.wav"));
	EXPECT_FALSE(sel.is_name_valid("/s/a.mp3"));
	sel.set_filter_list({});
	EXPECT_FALSE(sel.is_name_valid("/s/a.wav"));
}

TEST(FileSelector, FolderAndProposalFollowTheFileName)
{
	// The path is cut at its last delimiter. Without one the whole text is the folder, as "Banks"
	// shows. Only saving fills in a missing name: "untitled" plus the extension of the filter, so
	// "*.bank" gives "untitled.bank" and the default "*.*" gives "untitled.*". A name already
	// there keeps its extension even when the filter has another.
	const struct { const char* filename; bool save; std::vector<FileSelector::Filter> filters;
	               const char* folder; const char* proposal; } cases[] = {
		{ "/Users/me/Banks/x.bank", false, {}, "/Users/me/Banks", "x.bank" },
		{ "/Users/me/Banks/", false, {}, "/Users/me/Banks", "" },
		{ "/Users/me/Banks/", true, {}, "/Users/me/Banks", "untitled.*" },
		{ "", true, {}, "", "untitled.*" },
		{ "Banks", true, { { "Bank", "*.bank" } }, "Banks", "untitled.bank" },
		{ "/a/b.cfg", true, { { "Settings", "*.txt" } }, "/a", "b.cfg" },
	};
	for (auto const& c : cases)
	{
		DialogScript script;
		FileSelector sel;
		if (!c.filters.empty())
		{
			sel.set_filter_list(c.filters);
		}
		sel.set_title("T");
		sel.set_filename(c.filename);
		// No answer was pushed, so the dialog counts as cancelled: the code is 1 and the file name
		// stays as it was.
		EXPECT_EQ(c.save ? sel.select_file_for_saving() : sel.select_file_for_opening(), 1);
		ASSERT_EQ(script.use_seen().size(), 1u);
		EXPECT_EQ(script.use_seen()[0].kind, c.save ? "save" : "open");
		EXPECT_EQ(script.use_seen()[0].folder, c.folder) << c.filename;
		EXPECT_EQ(script.use_seen()[0].text, c.proposal) << c.filename;
		EXPECT_EQ(script.use_seen()[0].title, "T");
		EXPECT_EQ(sel.get_filename(), c.filename);
	}
}

TEST(FileSelector, PanelAnswersGiveTheReturnCodes)
{
	// Panel code 1 with a path is the one success. Code 0 is a cancel and gives 1, even if a path
	// comes with it. Any other code, or an accepted but empty path, is an error and gives -1. The
	// old name is replaced only on success.
	const struct { int panel; const char* path; int ret; const char* kept; } cases[] = {
		{ 1, "/s/new.bank", 0, "/s/new.bank" },
		{ 0, "", 1, "/s/old.bank" },
		{ 0, "/s/ignored", 1, "/s/old.bank" },
		{ 5, "/s/new.bank", -1, "/s/old.bank" },
		{ 1, "", -1, "/s/old.bank" },
	};
	for (bool save : { false, true })
	{
		for (auto const& c : cases)
		{
			DialogScript script;
			script.push({ c.panel, c.path });
			FileSelector sel;
			sel.set_filename("/s/old.bank");
			EXPECT_EQ(save ? sel.select_file_for_saving() : sel.select_file_for_opening(), c.ret);
			EXPECT_EQ(sel.get_filename(), c.kept);
		}
	}
}

TEST(DirectorySelector, PanelAnswersGiveTheReturnCodes)
{
	// Unlike the file selector, a cancelled folder panel is not told apart from an error: both
	// give -1.
	const struct { int panel; const char* path; int ret; const char* kept; } cases[] = {
		{ 1, "/new", 0, "/new" },
		{ 0, "", -1, "/old" },
		{ 2, "/new", -1, "/old" },
		{ 1, "", -1, "/old" },
	};
	for (auto const& c : cases)
	{
		DialogScript script;
		script.push({ c.panel, c.path });
		sys::DirectorySelector sel;
		sel.set_dir_path("/old");
		sel.set_title("Samples");
		EXPECT_EQ(sel.select_directory(), c.ret);
		EXPECT_EQ(sel.get_dir_path(), c.kept);
		EXPECT_EQ(script.use_seen()[0].folder, "/old");
		EXPECT_EQ(script.use_seen()[0].title, "Samples");
	}
}

TEST(DirectorySelector, PlainPresenterCancelsEveryDialog)
{
	FileSelector file_sel;
	file_sel.set_filename("/a/b");
	EXPECT_EQ(file_sel.select_file_for_opening(), 1);
	EXPECT_EQ(file_sel.select_file_for_saving(), 1);
	sys::DirectorySelector dir_sel;
	EXPECT_EQ(dir_sel.select_directory(), -1);
	EXPECT_EQ(file_sel.get_filename(), "/a/b");
}

TEST(DirectorySelector, ModalFlagIsRaisedExactlyWhileADialogRuns)
{
	modal_log_g.clear();
	sys::ModalScope::set_hook(&record_modal);
	{
		DialogScript script;
		FileSelector file_sel;
		file_sel.select_file_for_saving();
		sys::DirectorySelector dir_sel;
		dir_sel.select_directory();
		sys::SimpleMessageBox::ask("t", "m", sys::SimpleMessageBox::Type_OK, 0);
		// A type outside the enumeration opens no dialog, so the four calls leave three pairs of
		// true and false.
		sys::SimpleMessageBox::ask("t", "m", sys::SimpleMessageBox::Type(3), 0);
	}
	// Removed so that dialogs of later tests do not write to this log.
	sys::ModalScope::set_hook(nullptr);
	EXPECT_EQ(modal_log_g, (std::vector<bool> { true, false, true, false, true, false }));
}

TEST(SimpleMessageBoxScript, ButtonsAndMessagesPassUnchanged)
{
	using B = sys::SimpleMessageBox;
	DialogScript script;
	// One answer for four questions: the first gets 0, the next two fall back to the default
	// answer, and the last is refused before it reaches the script, hence three requests seen.
	script.push({ 0, "" });
	EXPECT_EQ(B::ask("Overwrite", "100%s done %d", B::Type_OK_CANCEL, 1), 0);
	EXPECT_EQ(B::ask("About", "x", B::Type_OK, 0), 1);
	EXPECT_EQ(B::ask("Q", "y", B::Type_YES_NO, 1), 1);
	EXPECT_EQ(B::ask("Q", "y", B::Type(3), 0), -1);
	ASSERT_EQ(script.use_seen().size(), 3u);
	// The percent signs must come through as typed: the message is not a format string.
	EXPECT_EQ(script.use_seen()[0].text, "100%s done %d");
	EXPECT_EQ(script.use_seen()[0].default_button, 1);
	EXPECT_EQ(script.use_seen()[0].type, int(B::Type_OK_CANCEL));
}

}  // namespace
