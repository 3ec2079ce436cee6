/*
 * Checks how the zenity and kdialog presenters turn a dialog into an argument vector, and the
 * program's exit code and output back into an answer. The make_*_args and map_*_exit functions are
 * compared directly; the present* calls run the whole way, either through a FakeProgram script
 * found by PATH or through a StubRunner that starts nothing. Panels answer 1 for a path taken, 0
 * for cancel and -1 for failure, and the caller's path changes only on 1.
 */
#include "sys/sys_linux/ChildProcess.h"
#include "sys/sys_linux/KdialogPresenter.h"
#include "sys/sys_linux/ZenityPresenter.h"

#include "sys/DirectorySelector.h"
#include "sys/FileSelector.h"
#include "sys/ModalPump.h"
#include "support/EnvVar.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{

using plx_test::EnvVar;

using sys::CommandPresenter;
using sys::FileSelectorImpl;
using B = sys::SimpleMessageBox;
typedef CommandPresenter::ArgList Args;

// A program of that name in a folder of its own that writes its arguments,
// one a line, to args.txt, prints out and exits with code.
class FakeProgram
{
public:
	// The script puts out between single quotes, so out must hold none itself. The arguments are
	// written before the sleep, so they are on disk even when the program is ended early.
	FakeProgram(std::string const& name, std::string const& out, int code, int sleep_s = 0)
	{
		_script = _dir.file(name);
		std::ofstream f(_script);
		f << "#!/bin/sh\n"
		  << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << _dir.file("args.txt") << "'\n";
		if (sleep_s > 0)
		{
			f << "sleep " << sleep_s << "\n";
		}
		f << "printf '%s' '" << out << "'\nexit " << code << "\n";
		// The script must be flushed and closed before it is run: Linux refuses to execute a file
		// that is still open for writing.
		f.close();
		chmod(_script.c_str(), 0755);
	}
	std::string folder() const { return _dir.path(); }
	// Gives back one entry per line, so an argument that holds a line break would come back as
	// several.
	Args read_args() const
	{
		std::ifstream f(_dir.file("args.txt"));
		Args arr;
		for (std::string line; std::getline(f, line); )
		{
			arr.push_back(line);
		}
		return arr;
	}

private:
	plx_test::TempDir _dir;
	std::string _script;
};

// Records the argument vector and answers as told, without a program.
class StubRunner : public CommandPresenter::Runner
{
public:
	int run(Args const& arg_arr, std::string& output) override
	{
		_seen = arg_arr;
		output = _output;
		return _code;
	}
	Args _seen;
	std::string _output;
	int _code = 0;
};

TEST(CommandPresenter, ZenityQuestionsNameTheirButtonsAndDefault)
{
	sys::ZenityPresenter z;
	struct Case { B::Type type; int def; Args expected; };
	// The text carries shell characters, which must come out unchanged in a single argument. Only
	// the case with def 1, the second button, adds --default-cancel.
	Case const case_arr[] = {
		{ B::Type_OK, 0, { "zenity", "--info", "--title=T", "--text=a; $(x)", "--no-markup", "--ok-label=OK" } },
		{ B::Type_OK_CANCEL, 0, { "zenity", "--question", "--title=T", "--text=a; $(x)", "--no-markup",
		                          "--ok-label=OK", "--cancel-label=Cancel" } },
		{ B::Type_OK_CANCEL, 1, { "zenity", "--question", "--title=T", "--text=a; $(x)", "--no-markup",
		                          "--ok-label=OK", "--cancel-label=Cancel", "--default-cancel" } },
		{ B::Type_YES_NO, 0, { "zenity", "--question", "--title=T", "--text=a; $(x)", "--no-markup",
		                       "--ok-label=Yes", "--cancel-label=No" } },
	};
	for (Case const& c : case_arr)
	{
		EXPECT_EQ(z.make_question_args("T", "a; $(x)", c.type, c.def), c.expected) << c.type << " " << c.def;
	}
}

TEST(CommandPresenter, KdialogQuestionsNameTheirButtons)
{
	sys::KdialogPresenter k;
	EXPECT_EQ(k.make_question_args("T", "x", B::Type_OK, 0), (Args { "kdialog", "--title", "T", "--msgbox", "x" }));
	// The default button 1 leaves no trace here: the vector has the same form as the one below,
	// made with 0.
	EXPECT_EQ(k.make_question_args("T", "x", B::Type_OK_CANCEL, 1),
	          (Args { "kdialog", "--title", "T", "--yesno", "x", "--yes-label", "OK", "--no-label", "Cancel" }));
	EXPECT_EQ(k.make_question_args("T", "x", B::Type_YES_NO, 0),
	          (Args { "kdialog", "--title", "T", "--yesno", "x", "--yes-label", "Yes", "--no-label", "No" }));
}

// The active filter comes first (the panels select the first); comma
// lists become the programs' own pattern lists.
TEST(CommandPresenter, FilePanelsStartInTheFolderWithTheActiveFilterFirst)
{
	sys::FileSelector sel;
	sel.set_title("Load Sample File");
	sel.set_filter_list({ sys::FileSelector::Filter("Samples", "*.wav,*.aif"), sys::FileSelector::Filter("All", "*.*") });
	// Index 1 is "All", so it moves ahead of "Samples" in the file vectors below.
	sel.set_active_filter(1);
	sys::ZenityPresenter z;
	// Opening passes the folder alone, closed by a slash, and drops the proposed x.wav; saving
	// joins folder and name into /b/untitled.jxv.
	EXPECT_EQ(z.make_file_args(FileSelectorImpl::Mode_OPEN, sel, "/s p", "x.wav"),
	          (Args { "zenity", "--file-selection", "--title=Load Sample File", "--filename=/s p/",
	                  "--file-filter=All | *.*", "--file-filter=Samples | *.wav *.aif" }));
	EXPECT_EQ(z.make_file_args(FileSelectorImpl::Mode_SAVE, sel, "/b", "untitled.jxv"),
	          (Args { "zenity", "--file-selection", "--title=Load Sample File", "--save", "--filename=/b/untitled.jxv",
	                  "--file-filter=All | *.*", "--file-filter=Samples | *.wav *.aif" }));
	sys::KdialogPresenter k;
	EXPECT_EQ(k.make_file_args(FileSelectorImpl::Mode_SAVE, sel, "/b", "u.jxv"),
	          (Args { "kdialog", "--title", "Load Sample File", "--getsavefilename", "/b/u.jxv",
	                  "*.*|All\n*.wav *.aif|Samples" }));
	// With no folder the panel starts in ".", the current directory, and the name is again left
	// out.
	EXPECT_EQ(k.make_file_args(FileSelectorImpl::Mode_OPEN, sel, "", "u.jxv"),
	          (Args { "kdialog", "--title", "Load Sample File", "--getopenfilename", ".",
	                  "*.*|All\n*.wav *.aif|Samples" }));

	sys::DirectorySelector dir;
	dir.set_title("Select the root directory:");
	dir.set_dir_path("/r");
	EXPECT_EQ(z.make_folder_args(dir), (Args { "zenity", "--file-selection", "--directory",
	                                           "--title=Select the root directory:", "--filename=/r/" }));
	EXPECT_EQ(k.make_folder_args(dir), (Args { "kdialog", "--title", "Select the root directory:",
	                                           "--getexistingdirectory", "/r" }));
}

TEST(CommandPresenter, ExitCodesMapToTheMessageBoxAndPanelAnswers)
{
	struct Case { B::Type type; int code; int answer; };
	// An OK box has one button, so exit codes 0 and 1 both answer 1. The two-button boxes answer 0
	// for the first button and 1 for the second, and CANCELLED counts as the second. Other codes,
	// such as 5, 255 or -1, are failures.
	Case const q_arr[] = {
		{ B::Type_OK, 0, 1 }, { B::Type_OK, 1, 1 }, { B::Type_OK, 5, -1 },
		{ B::Type_OK_CANCEL, 0, 0 }, { B::Type_OK_CANCEL, 1, 1 }, { B::Type_OK_CANCEL, 255, -1 },
		{ B::Type_YES_NO, 0, 0 }, { B::Type_YES_NO, 1, 1 }, { B::Type_YES_NO, -1, -1 },
		{ B::Type_YES_NO, CommandPresenter::CANCELLED, 1 },
	};
	for (Case const& c : q_arr)
	{
		EXPECT_EQ(CommandPresenter::map_question_exit(c.type, c.code), c.answer) << c.type << " " << c.code;
	}
	struct PanelCase { int code; char const* out; int answer; char const* path; };
	// Code 0 needs an absolute path in the first output line: further lines are cut off, and an
	// empty or relative line is a failure. On 1 or CANCELLED the output is ignored and the answer
	// is 0; code 5 fails even with a path printed.
	PanelCase const p_arr[] = {
		{ 0, "/home/u/a b.jxv\n", 1, "/home/u/a b.jxv" },
		{ 0, "/x\nsecond line\n", 1, "/x" },
		{ 0, "", -1, "kept" },
		{ 0, "relative/path\n", -1, "kept" },
		{ 1, "/ignored\n", 0, "kept" },
		{ CommandPresenter::CANCELLED, "", 0, "kept" },
		{ 5, "/late\n", -1, "kept" },
		{ -1, "", -1, "kept" },
	};
	for (PanelCase const& c : p_arr)
	{
		std::string path = "kept";
		EXPECT_EQ(CommandPresenter::map_panel_exit(c.code, c.out, path), c.answer) << c.code << " " << c.out;
		EXPECT_EQ(path, c.path) << c.code;
	}
}

// The real runner with a stand-in program: the arguments arrive one by
// one, untouched by any shell.
TEST(CommandPresenter, AStandInProgramGetsTheArgumentsAndItsAnswerIsTaken)
{
	FakeProgram fake("zenity", "/chosen/x y.jxv\n", 0);
	// The fake's folder comes first, so its zenity wins over an installed one.
	EnvVar path("PATH", (fake.folder() + ":/usr/bin:/bin").c_str());
	sys::FileSelector sel;
	sel.set_title("Save 'it' $(touch /tmp/no) `x`");
	sys::ZenityPresenter z;
	std::string chosen;
	// A shell would run the $(...) and the backquotes in the title; args.txt shows them arriving
	// literally. No filter list was set, and the vector then carries a single "All files" entry.
	EXPECT_EQ(z.present_file(FileSelectorImpl::Mode_SAVE, sel, "/b", "untitled.*", chosen), 1);
	EXPECT_EQ(chosen, "/chosen/x y.jxv");
	EXPECT_EQ(fake.read_args(), (Args { "--file-selection", "--title=Save 'it' $(touch /tmp/no) `x`", "--save",
	                                    "--filename=/b/untitled.*", "--file-filter=All files | *.*" }));
}

TEST(CommandPresenter, AStandInProgramsExitCodeAnswersTheQuestion)
{
	struct Case { int code; B::Type type; int def; int answer; };
	Case const case_arr[] = {
		{ 0, B::Type_YES_NO, 0, 0 }, { 1, B::Type_YES_NO, 0, 1 },
		{ 0, B::Type_OK_CANCEL, 1, 0 }, { 1, B::Type_OK_CANCEL, 1, 1 },
		{ 0, B::Type_OK, 0, 1 }, { 3, B::Type_OK_CANCEL, 0, -1 },
	};
	for (Case const& c : case_arr)
	{
		FakeProgram fake("kdialog", "", c.code);
		EnvVar path("PATH", (fake.folder() + ":/usr/bin:/bin").c_str());
		sys::KdialogPresenter k;
		EXPECT_EQ(k.present("Conflict", "x\nalready exists. Overwrite ?", c.type, c.def), c.answer) << c.code;
	}
}

TEST(CommandPresenter, AMissingProgramFails)
{
	plx_test::TempDir empty;
	// PATH holds nothing but the empty folder, so an installed zenity cannot be found either.
	EnvVar path("PATH", empty.path().c_str());
	EXPECT_TRUE(sys::ChildProcess::find_in_path("zenity").empty());
	sys::ZenityPresenter z;
	EXPECT_EQ(z.present("t", "m", B::Type_OK_CANCEL, 0), -1);
	sys::DirectorySelector dir;
	std::string chosen = "kept";
	EXPECT_EQ(z.present_directory(dir, chosen), -1);
	EXPECT_EQ(chosen, "kept");
}

unsigned closed_g = 0;
int nbr_pumps_g = 0;

// An editor closes every few rounds.
unsigned pump_closing_editor()
{
	// Closes on pumps 5, 10, 15 and so on, so that each dialog of the test sees a close after it
	// has started; a single close would serve only the first.
	if (++nbr_pumps_g % 5 == 0)
	{
		++closed_g;
	}
	return closed_g;
}

TEST(CommandPresenter, AProgramWhoseEditorClosesIsEndedAndCancels)
{
	// The program would sleep 300 seconds before answering. A return with 0 and an untouched
	// chosen show that it was ended and that its late answer was not taken.
	FakeProgram fake("zenity", "/late/answer\n", 0, 300);
	EnvVar path("PATH", (fake.folder() + ":/usr/bin:/bin").c_str());
	nbr_pumps_g = 0;
	sys::ModalPump::set_hook(&pump_closing_editor);
	sys::FileSelector sel;
	sys::ZenityPresenter z;
	std::string chosen = "kept";
	EXPECT_EQ(z.present_file(FileSelectorImpl::Mode_OPEN, sel, "/", "", chosen), 0);
	// For a question the cancel comes out as 1, the second button.
	EXPECT_EQ(z.present("t", "m", B::Type_YES_NO, 0), 1);
	sys::ModalPump::set_hook(nullptr);
	EXPECT_EQ(chosen, "kept");
	EXPECT_GE(nbr_pumps_g, 5);
}

TEST(CommandPresenter, AStubRunnerSeesTheFolderPanelsArguments)
{
	StubRunner runner;
	runner._output = "/m/y\n";
	sys::KdialogPresenter k(&runner);
	sys::DirectorySelector dir;
	dir.set_title("Select your sample directory:");
	std::string chosen;
	EXPECT_EQ(k.present_directory(dir, chosen), 1);
	EXPECT_EQ(chosen, "/m/y");
	EXPECT_EQ(runner._seen, (Args { "kdialog", "--title", "Select your sample directory:", "--getexistingdirectory", "." }));
}

}  // namespace
