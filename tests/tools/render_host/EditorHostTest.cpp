// The render host as a window host: its editor script, and the test
// plug-in's knob editor opened in an X11 window on a private X server,
// turned by a scripted drag and compared with the headless window.

#include "EditorScript.h"
#include "KnobEditor.h"
#include "PngRgb.h"
#include "RunRenderHost.h"
#include "lib/brn/zwin/XvfbServer.h"

#include "pengui/headless/WindowImpl.h"
#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using render_host::EditorScript;
using Cmd = EditorScript::Command;

// Pins the shorthand expansion: a click is a press and release of button 1, a turn of the wheel to
// the left is a press and release of button 6, and a key line is a key down and a key up. Comments
// and empty lines leave no command.
TEST(EditorScript, CommandsExpandIntoPlainInput)
{
	EditorScript script;
	std::string err;
	ASSERT_EQ(script.parse_text("# comment\n\nmove 3 -4  # trailing\nclick\ndown 3\nwheel left\n"
	                            "drag 0 0 10 -20 2\nkey Return\nwait 250\nsnapshot a.png\n"
	                            "moveby 0 -7\nsettle 1\nsnapshot b.png 10 20 30 40\n", err),
	          EditorScript::Err_OK) << err;
	// The fourth field carries the button for presses, the milliseconds for a wait and the count
	// for settle. The drag shows the interpolation: from 0,0 to 10,-20 in 2 steps gives a move to
	// the start, a press, moves to 5,-10 and 10,-20, then the release. Only the snapshot with an
	// area fills the two trailing fields; elsewhere they keep their defaults.
	std::vector<Cmd> const expected {
		{ EditorScript::Op_MOVE, 3, -4, 0, "" },
		{ EditorScript::Op_DOWN, 0, 0, 1, "" }, { EditorScript::Op_UP, 0, 0, 1, "" },
		{ EditorScript::Op_DOWN, 0, 0, 3, "" },
		{ EditorScript::Op_DOWN, 0, 0, 6, "" }, { EditorScript::Op_UP, 0, 0, 6, "" },
		{ EditorScript::Op_MOVE, 0, 0, 0, "" }, { EditorScript::Op_DOWN, 0, 0, 1, "" },
		{ EditorScript::Op_MOVE, 5, -10, 0, "" }, { EditorScript::Op_MOVE, 10, -20, 0, "" },
		{ EditorScript::Op_UP, 0, 0, 1, "" },
		{ EditorScript::Op_KEY_DOWN, 0, 0, 0, "Return" }, { EditorScript::Op_KEY_UP, 0, 0, 0, "Return" },
		{ EditorScript::Op_WAIT, 0, 0, 250, "" },
		{ EditorScript::Op_SNAPSHOT, 0, 0, 0, "a.png" },
		{ EditorScript::Op_MOVE_BY, 0, -7, 0, "" },
		{ EditorScript::Op_SETTLE, 0, 0, 1, "" },
		{ EditorScript::Op_SNAPSHOT, 10, 20, 0, "b.png", 30, 40 },
	};
	EXPECT_EQ(script.commands(), expected);
}

TEST(EditorScript, BadLinesAreRefusedWithTheirNumberAndNothingKept)
{
	struct Case
	{
		char const* text;
		int code;
		char const* msg_start;
	};
	// Some rows put valid or blank lines before the bad one: the reported number counts lines of
	// text, not commands, so three blank lines make the fourth the culprit.
	Case const case_arr[] = {
		{ "move 1\n", EditorScript::Err_SYNTAX, "line 1:" },
		{ "move 1 2 3\n", EditorScript::Err_SYNTAX, "line 1:" },
		{ "click\nmove 1 99999\n", EditorScript::Err_SYNTAX, "line 2:" },
		{ "down 8\n", EditorScript::Err_RANGE, "line 1:" },
		{ "down 1x\n", EditorScript::Err_RANGE, "line 1:" },
		{ "drag 0 0 1 1 0\n", EditorScript::Err_SYNTAX, "line 1:" },
		{ "drag 0 0 1 1 1001\n", EditorScript::Err_SYNTAX, "line 1:" },
		{ "wheel sideways\n", EditorScript::Err_SYNTAX, "line 1:" },
		{ "wait -1\n", EditorScript::Err_RANGE, "line 1:" },
		{ "wait 60001\n", EditorScript::Err_RANGE, "line 1:" },
		{ "snapshot\n", EditorScript::Err_SYNTAX, "line 1:" },
		{ "snapshot a.png 1 2 3\n", EditorScript::Err_SYNTAX, "line 1:" },
		{ "snapshot a.png 1 2 0 4\n", EditorScript::Err_SYNTAX, "line 1:" },
		{ "moveby 3\n", EditorScript::Err_SYNTAX, "line 1:" },
		{ "settle 61\n", EditorScript::Err_RANGE, "line 1:" },
		{ "key\n", EditorScript::Err_SYNTAX, "line 1:" },
		{ "\n\n\nfly 1 2\n", EditorScript::Err_SYNTAX, "line 4:" },
	};
	for (Case const& c : case_arr)
	{
		EditorScript script;
		// Fills the command list first; on a new script the emptiness check below would pass even
		// if a failed parse left old commands in place. The temporary string lives until the call
		// ends, and its message is not needed.
		ASSERT_EQ(script.parse_text("click\n", *std::make_unique<std::string>()), EditorScript::Err_OK);
		std::string err;
		EXPECT_EQ(script.parse_text(c.text, err), c.code) << c.text;
		// Searching backwards from position 0 can match only at the start, so this is a prefix
		// test.
		EXPECT_EQ(err.rfind(c.msg_start, 0), 0u) << c.text << " -> " << err;
		EXPECT_TRUE(script.commands().empty()) << c.text;
	}
	// Long scripts stop at the limit instead of growing without end.
	std::string big;
	// Each line expands to 103 commands: the move to the start, the press, 100 steps and the
	// release. A hundredth of the limit in lines therefore comes to about 1.03 times the limit.
	for (size_t i = 0; i < EditorScript::MAX_COMMANDS / 100; ++i)
	{
		big += "drag 0 0 10 10 100\n";
	}
	EditorScript script;
	std::string err;
	EXPECT_EQ(script.parse_text(big, err), EditorScript::Err_TOO_LARGE);
	EXPECT_TRUE(script.commands().empty());
	EXPECT_EQ(script.load_file("/nonexistent/script.txt", err), EditorScript::Err_FILE);
}

// Pixels of the snapshot that differ from the headless framebuffer.
int count_differences(std::string const& path, pengui::headless::WindowImpl const& win)
{
	int w = 0;
	int h = 0;
	std::vector<std::uint8_t> const rgb = plx_test::read_png_rgb(path, w, h);
	// An unreadable image or one of another size gives -1, so callers that expect 0 fail instead
	// of passing with nothing compared.
	if (rgb.empty() || w != plx_test::KnobEditor::WIDTH || h != plx_test::KnobEditor::HEIGHT)
	{
		return -1;
	}
	int nbr = 0;
	for (int y = 0; y < h; ++y)
	{
		for (int x = 0; x < w; ++x)
		{
			pengui::AlphaRGB const p = win.get_pixel(x, y);
			// Rows are packed without padding, three bytes a pixel: in an image 100 wide, pixel
			// 2,1 starts at byte 306. Alpha is not compared.
			std::uint8_t const* q = &rgb[std::size_t(y * w + x) * 3];
			nbr += (p.r != q[0] || p.g != q[1] || p.b != q[2]) ? 1 : 0;
		}
	}
	return nbr;
}

TEST(EditorHost, AScriptedDragOnTheKnobAutomatesAndTheWindowShowsWhatHeadlessDraws)
{
	plx_test::XvfbServer server;
	if (!server.start())
	{
		GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): the editor host test is skipped.";
	}
	setenv("DISPLAY", server.get_name().c_str(), 1);
	plx_test::TempDir dir;
	std::string const before = dir.file("before.png");
	std::string const after = dir.file("after.png");
	std::string const script = dir.file("drag.txt");
	{
		// The inner block closes the stream, so the whole script is on disk before the host reads
		// it.
		std::ofstream out(script);
		// The drag goes 40 pixels up in 8 steps of 5, with one snapshot before it and one after
		// the wait.
		out << "snapshot " << before << "\n"
		    << "drag " << plx_test::KnobEditor::KNOB_X << " " << plx_test::KnobEditor::KNOB_Y << " "
		    << plx_test::KnobEditor::KNOB_X << " " << plx_test::KnobEditor::KNOB_Y - 40 << " 8\n"
		    << "wait 50\n"
		    << "snapshot " << after << "\n";
	}
	std::string const out_path = dir.file("out.txt");
	ASSERT_EQ(plx_test::run_render_host({ PLX_EDITOR_PLUGIN, "--editor", script, "--bench" }, out_path), 0);

	std::ifstream in(out_path);
	std::string line;
	float last_val = -1;
	int nbr_automate = 0;
	// The wait is told apart thread by thread, the host's two by their roles.
	bool host_flag = false;
	bool audio_flag = false;
	while (std::getline(in, line))
	{
		host_flag = host_flag || line.rfind("wait thread: host ", 0) == 0;
		audio_flag = audio_flag || line.rfind("wait thread: audio ", 0) == 0;
		int index = -1;
		float val = 0;
		// Both numbers must be read for a line to count, so other output is passed over. The last
		// value wins, being the one the second snapshot should show.
		if (std::sscanf(line.c_str(), "automate: %d %f", &index, &val) == 2)
		{
			EXPECT_EQ(index, plx_test::KnobEditor::PARAM_INDEX);
			last_val = val;
			++nbr_automate;
		}
	}
	ASSERT_GT(nbr_automate, 0) << "the drag reached no parameter";
	EXPECT_TRUE(host_flag && audio_flag);
	EXPECT_GT(last_val, 0.0f);

	// The same editor, drawn by the headless window at the same values.
	auto win_ptr = std::make_unique<pengui::headless::WindowImpl>(
		pengui::Coord2D(plx_test::KnobEditor::WIDTH, plx_test::KnobEditor::HEIGHT));
	// Declared after the window it points to, so it is destroyed first.
	plx_test::KnobEditor gui;
	gui.set_msg_mgr_ptr(win_ptr.get());
	// The first snapshot precedes the drag, so it is compared with the knob at 0.
	gui.set_param(plx_test::KnobEditor::PARAM_INDEX, 0.0f, 0);
	ASSERT_EQ(gui.open(nullptr), 0);
	// The framebuffer is read directly, so pending drawing has to be carried out before each
	// comparison.
	win_ptr->redraw_pending();
	EXPECT_EQ(count_differences(before, *win_ptr), 0);
	// This value went through the host's printed text, so its rounding must not change a single
	// pixel.
	gui.set_param(plx_test::KnobEditor::PARAM_INDEX, last_val, 0);
	win_ptr->redraw_pending();
	EXPECT_EQ(count_differences(after, *win_ptr), 0);
	gui.close();
}

// Without audio a wait times the idle calls alone: no audio thread runs and
// none of the process's time is put on it.
TEST(EditorHost, WithoutAudioAWaitShowsTheIdleCallsAlone)
{
	plx_test::XvfbServer server;
	if (!server.start())
	{
		GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): the editor host test is skipped.";
	}
	setenv("DISPLAY", server.get_name().c_str(), 1);
	plx_test::TempDir dir;
	std::string const script = dir.file("wait.txt");
	// The temporary stream closes at the end of the statement, which flushes the script before the
	// run.
	std::ofstream(script) << "wait 200\n";
	std::string const out_path = dir.file("out.txt");
	ASSERT_EQ(plx_test::run_render_host({ PLX_EDITOR_PLUGIN, "--editor", script, "--bench", "--editor-no-audio" },
	                                    out_path), 0);
	std::ifstream in(out_path);
	std::string line;
	bool host_flag = false;
	bool audio_flag = false;
	long nbr_idle = 0;
	// Stays at -1 if no matching wait line turns up, which makes the final check for 0 fail.
	double audio_pct = -1;
	while (std::getline(in, line))
	{
		host_flag = host_flag || line.rfind("wait thread: host ", 0) == 0;
		audio_flag = audio_flag || line.rfind("wait thread: audio ", 0) == 0 || line.rfind("wait audio:", 0) == 0;
		std::size_t const pos = line.find(" idle calls of ");
		if (line.rfind("editor wait: ", 0) == 0 && pos != std::string::npos)
		{
			// Steps back from the blank after the count to the blank before it. In "editor wait:
			// 12 idle calls of " these are at 15 and 12, so the number is read from 13.
			nbr_idle = std::atol(line.c_str() + line.rfind(' ', pos - 1) + 1);
			std::size_t const a = line.find("silent audio ");
			ASSERT_NE(a, std::string::npos) << line;
			// 13 is the length of the label searched for; the conversion stops at the first
			// character that is not part of the number.
			audio_pct = std::atof(line.c_str() + a + 13);
		}
	}
	EXPECT_TRUE(host_flag);
	EXPECT_FALSE(audio_flag);
	EXPECT_GT(nbr_idle, 0);
	EXPECT_EQ(audio_pct, 0.0);
}

TEST(EditorHost, WithoutADisplayTheEditorModeFailsClearly)
{
	plx_test::TempDir dir;
	std::string const script = dir.file("s.txt");
	std::ofstream(script) << "click\n";
	// Copied at once, because setenv may invalidate the pointer getenv returned.
	std::string const display_save = (std::getenv("DISPLAY") != nullptr) ? std::getenv("DISPLAY") : "";
	setenv("DISPLAY", ":9999", 1);
	EXPECT_EQ(plx_test::run_render_host({ PLX_EDITOR_PLUGIN, "--editor", script }, dir.file("out.txt")), 5);
	// A plug-in without an editor is refused too.
	EXPECT_EQ(plx_test::run_render_host({ PLX_TEST_PLUGIN, "--editor", script }, dir.file("out2.txt")), 5);
	// A bad script is refused before anything opens.
	std::ofstream(script) << "fly\n";
	// The display is still unreachable here, so getting 3 rather than 5 shows that the script is
	// checked before the display is tried.
	EXPECT_EQ(plx_test::run_render_host({ PLX_EDITOR_PLUGIN, "--editor", script }, dir.file("out3.txt")), 3);
	// Puts the variable back for later tests in this process; an empty saved value counts as
	// unset.
	if (display_save.empty())
	{
		unsetenv("DISPLAY");
	}
	else
	{
		setenv("DISPLAY", display_save.c_str(), 1);
	}
}

}  // namespace
