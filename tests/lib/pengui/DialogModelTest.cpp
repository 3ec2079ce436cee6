// The project's own dialog, apart from its window: the answers of its
// questions and how its chooser walks folders, filters names and hands back
// paths.

#include "pengui/x11/DialogModel.h"

#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using pengui::x11::DialogModel;
typedef DialogModel M;

TEST(DialogModel, QuestionsAnswerWithTheButtonsOfTheirSet)
{
	struct Case { int type; int def; std::vector<M::Key> keys; int answer; };
	Case const case_arr[] = {
		{ 0, 0, { M::Key_RETURN }, 1 },
		{ 0, 0, { M::Key_ESCAPE }, 1 },
		{ 1, 0, { M::Key_RETURN }, 0 },
		{ 1, 1, { M::Key_RETURN }, 1 },
		{ 1, 1, { M::Key_LEFT, M::Key_RETURN }, 0 },
		{ 1, 0, { M::Key_TAB, M::Key_RETURN }, 1 },
		{ 1, 0, { M::Key_ESCAPE }, 1 },
		{ 2, 0, { M::Key_RETURN }, 0 },
		{ 2, 1, { M::Key_RETURN }, 1 },
		{ 2, 0, { M::Key_RIGHT, M::Key_RETURN }, 1 },
		{ 2, 0, { M::Key_ESCAPE }, 1 },
	};
	for (Case const& c : case_arr)
	{
		DialogModel m;
		m.set_message("text", c.type, c.def);
		for (M::Key k : c.keys)
		{
			m.key(k);
		}
		EXPECT_TRUE(m.is_done());
		EXPECT_EQ(m.get_answer(), c.answer) << c.type << " " << c.def;
	}
	DialogModel m;
	m.set_message("x", 2, 0);
	EXPECT_EQ(m.use_button_labels(), (std::vector<std::string> { "Yes", "No" }));
	m.click_button(1);
	EXPECT_EQ(m.get_answer(), 1);
}

class DialogChooser : public ::testing::Test
{
protected:
	void SetUp() override
	{
		namespace fs = std::filesystem;
		fs::create_directories(_dir.file("Banks/Old"));
		fs::create_directories(_dir.file("alpha"));
		fs::create_directories(_dir.file(".hidden"));
		for (char const* name : { "b.jxv", "A.JXV", "notes.txt", ".secret.jxv", "Banks/in.jxv" })
		{
			std::ofstream(_dir.file(name)) << "x";
		}
	}
	static bool is_bank(std::string const& name)
	{
		return name.size() > 4 && (name.substr(name.size() - 4) == ".jxv" || name.substr(name.size() - 4) == ".JXV");
	}
	plx_test::TempDir _dir;
};

TEST_F(DialogChooser, ListsShowSubFoldersAndTheFilesTheFilterTakes)
{
	DialogModel m;
	m.set_chooser(M::Kind_OPEN, _dir.path(), "", &is_bank);
	EXPECT_EQ(m.get_folder(), _dir.path());
	// Hidden folders after the others; hidden files not at all.
	EXPECT_EQ(m.use_folders(), (std::vector<std::string> { "..", "alpha", "Banks", ".hidden" }));
	EXPECT_EQ(m.use_files(), (std::vector<std::string> { "A.JXV", "b.jxv" }));

	DialogModel f;
	f.set_chooser(M::Kind_FOLDER, _dir.path() + "/", "", nullptr);
	EXPECT_EQ(f.get_folder(), _dir.path());
	EXPECT_TRUE(f.use_files().empty());

	DialogModel missing;
	missing.set_chooser(M::Kind_OPEN, _dir.file("nowhere"), "", nullptr);
	EXPECT_EQ(missing.get_folder(), std::string(std::getenv("HOME")));
}

TEST_F(DialogChooser, KeysWalkIntoFoldersAndBackAndOpenAFile)
{
	DialogModel m;
	m.set_chooser(M::Kind_OPEN, _dir.path(), "", &is_bank);
	EXPECT_EQ(m.get_focus(), M::Focus_FILES);
	m.key(M::Key_BACKTAB);
	for (M::Key k : { M::Key_DOWN, M::Key_DOWN, M::Key_DOWN, M::Key_RETURN })
	{
		m.key(k);
	}
	EXPECT_EQ(m.get_folder(), _dir.file("Banks"));
	EXPECT_EQ(m.use_files(), (std::vector<std::string> { "in.jxv" }));
	m.key(M::Key_BACKSPACE);
	EXPECT_EQ(m.get_folder(), _dir.path());
	m.click_folder(2, true);
	m.key(M::Key_TAB);
	m.key(M::Key_DOWN);
	m.key(M::Key_RETURN);
	ASSERT_TRUE(m.is_done());
	EXPECT_EQ(m.get_answer(), 1);
	EXPECT_EQ(m.get_path(), _dir.file("Banks/in.jxv"));
}

TEST_F(DialogChooser, SavingTakesTheTypedNameInTheShownFolder)
{
	DialogModel m;
	m.set_chooser(M::Kind_SAVE, _dir.path(), "untitled.jxv", &is_bank);
	EXPECT_EQ(m.get_focus(), M::Focus_NAME);
	for (int i = 0; i < 12; ++i)
	{
		m.key(M::Key_BACKSPACE);
	}
	EXPECT_EQ(m.get_name(), "");
	// Nothing to save to: the dialog stays.
	m.key(M::Key_RETURN);
	EXPECT_FALSE(m.is_done());
	m.type_text("../x.jxv");
	m.click_button(0);
	EXPECT_FALSE(m.is_done());
	m.click_name();
	for (int i = 0; i < 8; ++i)
	{
		m.key(M::Key_BACKSPACE);
	}
	EXPECT_EQ(m.get_name(), "");
	m.click_folder(2, true);
	m.type_text("n\xC3\xA9w.jxv");
	m.key(M::Key_BACKSPACE);
	m.key(M::Key_BACKSPACE);
	m.type_text("xv");
	m.key(M::Key_RETURN);
	ASSERT_TRUE(m.is_done());
	EXPECT_EQ(m.get_path(), _dir.file("Banks/n\xC3\xA9w.jxv"));

	// Picking a file proposes its name.
	DialogModel p;
	p.set_chooser(M::Kind_SAVE, _dir.path(), "u.jxv", &is_bank);
	p.click_file(1, false);
	EXPECT_EQ(p.get_name(), "b.jxv");
	p.click_button(0);
	EXPECT_EQ(p.get_path(), _dir.file("b.jxv"));
}

// Control+A selects the whole name, whatever has the focus: BackSpace or
// typing replaces it, any other key or a click leaves it whole.
TEST_F(DialogChooser, SelectAllMakesTheNextEditReplaceTheWholeName)
{
	struct Case
	{
		M::Kind kind;
		std::vector<M::Key> keys;
		char const* typed;
		char const* name;
	};
	Case const cases[] = {
		{ M::Kind_SAVE, { M::Key_SELECT_ALL, M::Key_BACKSPACE }, "zeta bank.jxv", "zeta bank.jxv" },
		{ M::Kind_SAVE, { M::Key_SELECT_ALL }, "zeta bank.jxv", "zeta bank.jxv" },
		{ M::Kind_SAVE, { M::Key_TAB, M::Key_SELECT_ALL }, "z.jxv", "z.jxv" },
		{ M::Kind_SAVE, { M::Key_SELECT_ALL, M::Key_TAB, M::Key_BACKTAB }, "z", "untitled.jxvz" },
		{ M::Kind_SAVE, {}, "z", "untitled.jxvz" },
		{ M::Kind_FOLDER, { M::Key_SELECT_ALL }, "studio", "studio" },
	};
	for (Case const& c : cases)
	{
		DialogModel m;
		m.set_chooser(c.kind, _dir.path(), (c.kind == M::Kind_SAVE) ? "untitled.jxv" : "old", &is_bank);
		for (M::Key k : c.keys)
		{
			m.key(k);
		}
		EXPECT_EQ(m.is_name_selected(), !c.keys.empty() && c.keys.back() == M::Key_SELECT_ALL) << c.name;
		m.type_text(c.typed);
		EXPECT_EQ(m.get_name(), c.name);
		EXPECT_FALSE(m.is_name_selected());
	}
	DialogModel clicked;
	clicked.set_chooser(M::Kind_SAVE, _dir.path(), "untitled.jxv", &is_bank);
	clicked.key(M::Key_SELECT_ALL);
	clicked.click_name();
	clicked.key(M::Key_BACKSPACE);
	EXPECT_EQ(clicked.get_name(), "untitled.jx");
	// A question has no name to select.
	DialogModel q;
	q.set_message("m", 0, 0);
	q.key(M::Key_SELECT_ALL);
	EXPECT_FALSE(q.is_name_selected());
}

TEST_F(DialogChooser, FolderChoiceIsTheSelectedSubFolderElseTheShownOne)
{
	DialogModel m;
	m.set_chooser(M::Kind_FOLDER, _dir.path(), "", nullptr);
	m.click_button(0);
	EXPECT_EQ(m.get_path(), _dir.path());
	DialogModel s;
	s.set_chooser(M::Kind_FOLDER, _dir.path(), "", nullptr);
	s.click_folder(1, false);
	s.click_button(0);
	EXPECT_EQ(s.get_path(), _dir.file("alpha"));
	DialogModel up;
	up.set_chooser(M::Kind_FOLDER, _dir.path(), "", nullptr);
	up.click_folder(0, false);
	up.click_button(0);
	EXPECT_EQ(up.get_path(), _dir.path());
}

// Where the user's own banks live: the data folder inside the hidden
// ".local" of the home folder, walked to from the home folder by clicks.
TEST_F(DialogChooser, TheFolderChooserReachesTheUsersDataFolder)
{
	std::filesystem::create_directories(_dir.file(".local/share/Brantel/Plexivo"));
	DialogModel m;
	m.set_chooser(M::Kind_FOLDER, _dir.path(), "", nullptr);
	for (char const* name : { ".local", "share", "Brantel", "Plexivo" })
	{
		auto const& arr = m.use_folders();
		auto const it = std::find(arr.begin(), arr.end(), name);
		ASSERT_NE(it, arr.end()) << name << " is not listed in " << m.get_folder();
		m.click_folder(int(it - arr.begin()), true);
	}
	m.click_button(0);
	ASSERT_TRUE(m.is_done());
	EXPECT_EQ(m.get_answer(), 1);
	EXPECT_EQ(m.get_path(), _dir.file(".local/share/Brantel/Plexivo"));
}

// The folder chooser makes a folder where it stands, selects it for OK,
// and says in the dialog why one cannot be made.
TEST_F(DialogChooser, TheFolderChooserMakesANewFolderAndChoosesIt)
{
	DialogModel m;
	m.set_chooser(M::Kind_FOLDER, _dir.path(), "", nullptr);
	EXPECT_EQ(m.use_button_labels(), (std::vector<std::string> { "OK", "Cancel", "New folder" }));
	m.type_text("Studio");
	EXPECT_EQ(m.get_focus(), M::Focus_NAME);
	m.key(M::Key_RETURN);
	EXPECT_FALSE(m.is_done()) << "Return in the field makes the folder, and chooses nothing yet";
	EXPECT_TRUE(std::filesystem::is_directory(_dir.file("Studio")));
	EXPECT_EQ(m.use_folders(), (std::vector<std::string> { "..", "alpha", "Banks", "Studio", ".hidden" }));
	EXPECT_EQ(m.get_folder_sel(), 3);
	EXPECT_EQ(m.get_name(), "");
	EXPECT_EQ(m.get_focus(), M::Focus_BUTTON_0);
	m.key(M::Key_RETURN);
	EXPECT_EQ(m.get_answer(), 1);
	EXPECT_EQ(m.get_path(), _dir.file("Studio"));

	// Tab reaches the field and the button after OK and Cancel; no name, a
	// name taken, a name with a slash.
	DialogModel n;
	n.set_chooser(M::Kind_FOLDER, _dir.path(), "", nullptr);
	std::vector<M::Focus> ring;
	for (int k = 0; k < 5; ++k)
	{
		n.key(M::Key_TAB);
		ring.push_back(n.get_focus());
	}
	EXPECT_EQ(ring, (std::vector<M::Focus> { M::Focus_BUTTON_0, M::Focus_BUTTON_1, M::Focus_NAME, M::Focus_BUTTON_2,
	                                         M::Focus_FOLDERS }));
	n.key(M::Key_BACKTAB);
	EXPECT_EQ(n.get_focus(), M::Focus_BUTTON_2);
	n.key(M::Key_RETURN);
	EXPECT_EQ(n.get_note(), "Type the name of the new folder first.");
	EXPECT_EQ(n.get_focus(), M::Focus_NAME);
	n.type_text("alpha");
	n.click_button(2);
	EXPECT_EQ(n.get_note(), "The folder alpha cannot be made: File exists.");
	n.key(M::Key_BACKSPACE);
	n.type_text("/x");
	n.click_button(2);
	EXPECT_EQ(n.get_note(), "Type the name of the new folder first.");
	EXPECT_FALSE(std::filesystem::exists(_dir.file("alph/x")));
	n.click_folder(1, true);
	EXPECT_EQ(n.get_note(), "") << "going on clears it";
	EXPECT_FALSE(n.is_done());

	// Other choosers have no such button.
	DialogModel o;
	o.set_chooser(M::Kind_OPEN, _dir.path(), "", &is_bank);
	EXPECT_EQ(o.use_button_labels().size(), 2u);
}

// A chooser held inside a folder: it opens there when asked for one outside,
// lists no way up at its top and does not go above it, by key or by name;
// below the top it walks as any other. Its new folders follow the rule it
// was given: a name the rule refuses is said with the rule and not made.
TEST_F(DialogChooser, AChooserHeldInsideAFolderNeverLeavesItAndKeepsItsNameRule)
{
	const std::string top = _dir.file("Banks");
	DialogModel m;
	m.set_root(top + "/");
	m.set_new_folder_rule([] (std::string const& name) { return name.find('!') == std::string::npos; }, "No '!'.");
	m.set_chooser(M::Kind_FOLDER, _dir.path(), "", nullptr);
	EXPECT_EQ(m.get_folder(), top) << "outside the top it opens at the top";
	EXPECT_EQ(m.use_folders(), (std::vector<std::string> { "Old" }));
	m.key(M::Key_BACKSPACE);
	EXPECT_EQ(m.get_folder(), top);
	m.key(M::Key_DOWN);
	m.key(M::Key_RETURN);
	EXPECT_EQ(m.get_folder(), top + "/Old");
	EXPECT_EQ(m.use_folders(), (std::vector<std::string> { ".." }));
	m.key(M::Key_BACKSPACE);
	EXPECT_EQ(m.get_folder(), top);
	m.key(M::Key_BACKSPACE);
	EXPECT_EQ(m.get_folder(), top);

	m.type_text("Zz!");
	m.key(M::Key_RETURN);
	EXPECT_EQ(m.get_note(), "No '!'.");
	EXPECT_FALSE(std::filesystem::exists(top + "/Zz!"));
	for (int k = 0; k < 3; ++k)
	{
		m.key(M::Key_BACKSPACE);
	}
	m.type_text("Zz \xC3\xBC");
	m.key(M::Key_RETURN);
	EXPECT_EQ(m.get_note(), "");
	EXPECT_TRUE(std::filesystem::is_directory(top + "/Zz \xC3\xBC"));
	m.key(M::Key_RETURN);
	EXPECT_EQ(m.get_answer(), 1);
	EXPECT_EQ(m.get_path(), top + "/Zz \xC3\xBC");

	// Without a top, the whole tree as before.
	DialogModel free_model;
	free_model.set_chooser(M::Kind_FOLDER, top, "", nullptr);
	EXPECT_EQ(free_model.use_folders().front(), "..");
}

TEST_F(DialogChooser, CancelAnswersZeroWithoutAPath)
{
	for (M::Kind kind : { M::Kind_OPEN, M::Kind_SAVE, M::Kind_FOLDER })
	{
		DialogModel m;
		m.set_chooser(kind, _dir.path(), "a.jxv", &is_bank);
		m.click_file(0, false);
		m.key(M::Key_ESCAPE);
		EXPECT_TRUE(m.is_done());
		EXPECT_EQ(m.get_answer(), 0);
		EXPECT_EQ(m.get_path(), "");
		DialogModel c;
		c.set_chooser(kind, _dir.path(), "a.jxv", &is_bank);
		c.click_button(1);
		EXPECT_EQ(c.get_answer(), 0);
	}
}

}  // namespace
