/*
 * Checks the input script from its text to its playing: which lines parse into which steps, which
 * are refused, and when the player takes the next step. The parser tests compare get_steps() with
 * steps built by hand, or look for an error that names the line. The player tests parse a short
 * script, give the player a RecordingInjector and a ready test, and call poll() by hand. The
 * return values of poll() and the shared log then show which steps were played and in what order.
 */
#include "brn/zwin/headless/InputPlayer.h"
#include "brn/zwin/headless/InputScript.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "support/TempEnv.h"

#include <fstream>
#include <string>
#include <vector>

using brn::zwin::InputPlayer;
using brn::zwin::InputScript;
typedef InputScript::Step Step;

namespace
{

// The line is fixed at 1 because each script in the table below is a single line.
Step make(InputScript::Op op, int x, int y, int64_t value, std::string const& text = "", uint32_t mods = 0, double t = 0)
{
	Step s;
	s._op = op;
	s._x = x;
	s._y = y;
	s._value = value;
	s._text = text;
	s._modifiers = mods;
	s._time_s = t;
	s._line = 1;
	return s;
}

}  // namespace

TEST(InputScriptTest, each_step_reads_as_its_values)
{
	struct Case
	{
		char const* line;
		std::vector<Step> steps;
	};
	// A click becomes a press and a release at the same place, both with the click count as value.
	// Coordinates reach 16384 either way. After "type" one blank is taken as separator and the
	// rest kept as it is, so a second blank and a trailing one belong to the text. A key's value
	// is its keysym, with the modifiers combined as bits.
	const Case case_arr [] = {
		{ "move 10 -20", { make(InputScript::Op_MOVE, 10, -20, 1) } },
		{ "click 5 6", { make(InputScript::Op_PRESS, 5, 6, 1), make(InputScript::Op_RELEASE, 5, 6, 1) } },
		{ "click 5 6 3", { make(InputScript::Op_PRESS, 5, 6, 3), make(InputScript::Op_RELEASE, 5, 6, 3) } },
		{ "  press 1 2", { make(InputScript::Op_PRESS, 1, 2, 1) } },
		{ "release 16384 -16384", { make(InputScript::Op_RELEASE, 16384, -16384, 1) } },
		{ "wheel 3 4 -2", { make(InputScript::Op_WHEEL, 3, 4, -2) } },
		{ "type Studio one", { make(InputScript::Op_TYPE, 0, 0, 0, "Studio one") } },
		{ "type  two blanks ", { make(InputScript::Op_TYPE, 0, 0, 0, " two blanks ") } },
		{ "type \xC3\xA9t\xC3\xA9", { make(InputScript::Op_TYPE, 0, 0, 0, "\xC3\xA9t\xC3\xA9") } },
		{ "key Tab", { make(InputScript::Op_KEY, 0, 0, XK_Tab) } },
		{ "key shift+Tab", { make(InputScript::Op_KEY, 0, 0, XK_Tab, "", InputScript::MOD_SHIFT) } },
		{ "key ctrl+shift+a", { make(InputScript::Op_KEY, 0, 0, XK_a, "", InputScript::MOD_CTRL | InputScript::MOD_SHIFT) } },
		{ "menu select_all", { make(InputScript::Op_MENU, 0, 0, 0, "select_all") } },
		{ "frame 1.25", { make(InputScript::Op_FRAME, 0, 0, 0, "", 0, 1.25) } },
		{ "snapshot /tmp/page 1.png", {} },
		{ "snapshot page.png", { make(InputScript::Op_SNAPSHOT, 0, 0, 0, "page.png") } },
		{ "close", { make(InputScript::Op_CLOSE, 0, 0, 0) } },
		{ "await /tmp/a b/.c.new-*", { make(InputScript::Op_AWAIT, 0, 0, 0, "/tmp/a b/.c.new-*") } },
		{ "# a comment", {} },
		{ "", {} },
		{ "\v", {} },                         // blank lines of any white space
		{ "\f", {} },
		{ " \f\v\t", {} },
		{ "\f# a comment", {} },
		{ "\vmove 1 2", { make(InputScript::Op_MOVE, 1, 2, 1) } },
	};
	for (Case const& c : case_arr)
	{
		InputScript script;
		std::string err;
		const int ret = script.parse_text(c.line, err);
		// The one line of the table that must fail: the path of a snapshot may not hold a blank,
		// while that of an await may. Its empty list of steps is not compared.
		if (std::string(c.line).find("page 1") != std::string::npos)
		{
			EXPECT_EQ(InputScript::Err_SYNTAX, ret) << c.line;
			continue;
		}
		ASSERT_EQ(InputScript::Err_OK, ret) << c.line << ": " << err;
		EXPECT_EQ(c.steps, script.get_steps()) << c.line;
	}
}

TEST(InputScriptTest, a_bad_line_refuses_the_whole_script_and_names_the_line)
{
	// Several entries sit just outside a limit: 16385 for a coordinate, 0 and 4 for a click count,
	// 0 and 101 for the wheel. Others have a modifier given twice, a control character in the
	// text, or bytes that are not valid UTF-8.
	char const* const bad_arr [] = {
		"move 1", "move 1 2 3", "move a 2", "move 16385 0", "move 1.5 2", "click 1 2 4", "click 1 2 0",
		"wheel 1 2 0", "wheel 1 2 101", "type", "type ", "type a\tb", "type \x80", "type \xC0\xAF",
		"type \xED\xA0\x80", "key", "key NoSuchKey", "key ctrl+", "key ctrl+ctrl+a", "key meta+a", "key +a",
		"menu", "menu a b", "frame", "frame -1", "frame 1e9", "frame nan", "frame 1s", "snapshot",
		"jump 1 2", "close now", "await", "await ", "await a\tb",
	};
	for (char const* bad : bad_arr)
	{
		InputScript script;
		std::string err;
		// The bad line comes third, after a good line and an empty one, so the number in the
		// message shows that empty lines are counted. With good lines on both sides, an empty list
		// proves that nothing of the script was kept.
		EXPECT_NE(InputScript::Err_OK, script.parse_text(std::string("move 1 1\n\n") + bad + "\nmove 2 2\n", err)) << bad;
		EXPECT_TRUE(script.get_steps().empty()) << bad;
		EXPECT_EQ(0u, err.find("line 3: ")) << bad << " -> " << err;
	}
}

TEST(InputScriptTest, limits_of_size_and_length)
{
	InputScript script;
	std::string err;
	// One long comment, which would be a valid script if it were shorter: the size alone refuses
	// it.
	EXPECT_EQ(InputScript::Err_TOO_LARGE, script.parse_text(std::string(InputScript::MAX_FILE_SIZE + 1, '#'), err));
	std::string many;
	// The loop includes MAX_STEPS itself and so writes one step more than is allowed.
	for (size_t k = 0; k <= InputScript::MAX_STEPS; ++k)
	{
		many += "key a\n";
	}
	EXPECT_EQ(InputScript::Err_TOO_LARGE, script.parse_text(many, err));
	// The longest text allowed is still accepted; one character more is not.
	EXPECT_EQ(InputScript::Err_OK, script.parse_text("type " + std::string(InputScript::MAX_TEXT_LEN, 'x'), err));
	EXPECT_NE(InputScript::Err_OK, script.parse_text("type " + std::string(InputScript::MAX_TEXT_LEN + 1, 'x'), err));
	EXPECT_EQ(InputScript::Err_FILE, script.load_file("/nonexistent/input.txt", err));
}

TEST(InputScriptTest, a_script_with_frames_paces_the_video_thread_itself)
{
	InputScript script;
	std::string err;
	ASSERT_EQ(InputScript::Err_OK, script.parse_text("move 1 1\nsnapshot a.png\n", err));
	EXPECT_FALSE(script.has_frames());
	// Parsed into the same object, so the result must follow the new text and not the script
	// before it. A time of 0 counts as a frame step too.
	ASSERT_EQ(InputScript::Err_OK, script.parse_text("move 1 1\nframe 0\n", err));
	EXPECT_TRUE(script.has_frames());
}

namespace
{

// The player owns its injector, so the log is held by reference and belongs to the test. It must
// be declared before the player to outlive it.
class RecordingInjector : public InputPlayer::Injector
{
public:
	explicit RecordingInjector(std::vector<std::string>& log) : _log(log) {}
	int inject(Step const& step) override
	{
		_log.push_back("step " + std::to_string(step._line));
		// Menu steps report failure, which gives the tests a step that fails in the middle of a
		// script.
		return (step._op == InputScript::Op_MENU) ? -1 : 0;
	}
	int snapshot(std::string const& path) override
	{
		_log.push_back("snapshot " + path);
		return 0;
	}
	std::vector<std::string>& _log;
};

}  // namespace

// The user who clicks Cancel while the work goes on: an await holds the
// script until its file is there, then the next line's steps (a click's
// press and release) are played though the application is busy; the line
// after goes back to waiting for it.
TEST(InputScriptTest, after_an_await_the_next_line_is_played_while_the_application_is_busy)
{
	plx_test::TempDir dir;
	InputScript script;
	std::string err;
	ASSERT_EQ(InputScript::Err_OK, script.parse_text("await " + dir.file("copy *") + "\nclick 1 2\nmove 3 3\n", err));
	std::vector<std::string> log;
	InputPlayer player;
	player.set_script(script);
	player.set_injector(std::make_unique<RecordingInjector>(log));
	// Never ready, so whatever is played below is played in spite of that.
	player.set_ready_test([] { return false; });
	EXPECT_FALSE(player.poll());
	// The stream is a temporary and is closed at the end of this statement, so the file is there
	// for the next poll. Its name matches the pattern, with "1" in place of the star.
	std::ofstream(dir.file("copy 1")) << "x";
	EXPECT_TRUE(player.poll());
	EXPECT_TRUE(player.poll());
	EXPECT_TRUE(player.poll());
	EXPECT_FALSE(player.poll());
	EXPECT_EQ((std::vector<std::string> { "step 2", "step 2" }), log);
	EXPECT_FALSE(player.is_done());
}

TEST(InputScriptTest, the_player_takes_a_step_only_while_the_application_waits)
{
	InputScript script;
	std::string err;
	ASSERT_EQ(InputScript::Err_OK, script.parse_text("move 1 1\nmenu nothing\nsnapshot a.png\nframe 2\n", err));
	std::vector<std::string> log;
	InputPlayer player;
	player.set_script(script);
	player.set_injector(std::make_unique<RecordingInjector>(log));
	bool ready_flag = false;
	int nbr_settled = 0;
	// Reads the flag by reference, so that the test can make the application ready between two
	// polls.
	player.set_ready_test([&] { return ready_flag; });
	player.set_settle([&] { ++ nbr_settled; });

	EXPECT_FALSE(player.poll());
	EXPECT_TRUE(log.empty());
	ready_flag = true;
	// One step per poll. The menu step fails in the injector, yet poll() still returns true: a
	// failed step is counted and the script moves on.
	EXPECT_TRUE(player.poll());
	EXPECT_TRUE(player.poll());
	EXPECT_TRUE(player.poll());
	EXPECT_EQ((std::vector<std::string> { "step 1", "step 2", "snapshot a.png" }), log);
	EXPECT_EQ(1, nbr_settled) << "a snapshot waits for the drawing";
	EXPECT_EQ(1, player.get_nbr_failed()) << "the menu item that was not there";
	// A frame step without a manual pacer fails and the script goes on.
	EXPECT_TRUE(player.poll());
	EXPECT_EQ(2, player.get_nbr_failed());
	// The failed frame step was the last one, so the script counts as done and a further poll has
	// nothing to take.
	EXPECT_TRUE(player.is_done());
	EXPECT_FALSE(player.poll());
}
