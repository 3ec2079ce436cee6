#include "WidgetTestKit.h"

#include "brn/pinst/PrimButton.h"
#include "brn/pinst/WidgetButton.h"
#include "brn/pinst/WidgetFlipFlop.h"
#include "brn/pinst/WidgetWindow.h"
#include "brn/zgeo/Size.h"
#include "brn/task/RunLoopGui.h"
#include "brn/zlog/Debugger.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/headless/WindowImpl.h"
#include "brn/zwin/headless/NativeEvent.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using brn::pinst::Engine;
using brn::pinst::PrimButton;
using brn::pinst::WidgetButton;
using brn::pinst::WidgetFlipFlop;
using brn::zwin::NativeEvent;
using pinst_test::WidgetTest;

namespace
{

constexpr uint32_t BUTTON_RED = 0xFFDC1E1E;
constexpr uint32_t BUTTON_GREEN = 0xFF1EA01E;
constexpr uint32_t BUTTON_BLUE = 0xFF1E1EC8;
constexpr uint32_t BUTTON_YELLOW = 0xFFF0C800;
constexpr uint32_t BUTTON_WHITE = 0xFFFFFF;

// One step of the mouse at a point of the window.
struct Step
{
	char what;  // m move, d down, g drag, u up, l input lost
	float x;
	float y;
	uint32_t button = 1;
};

typedef std::deque<std::string> Replies;

// A window with a button or a flip-flop at (30, 20) whose pictures are all
// 20 x 10 (over a white background), and mouse steps played to it.
class PictureWidgetTest : public WidgetTest
{
protected:
	void SetUp() override
	{
		WidgetTest::SetUp();
		create_window(200, 100);
	}

	std::string wait() { return cmd(Engine::EventType_GUI_WAIT_SIGNAL); }

	void play(Step const& s)
	{
		switch (s.what)
		{
		case 'm': send_mouse(NativeEvent::Kind_MOUSE_MOVED, s.x, s.y, 0); break;
		case 'd': send_mouse(NativeEvent::Kind_MOUSE_DOWN, s.x, s.y, s.button); break;
		case 'g': send_mouse(NativeEvent::Kind_MOUSE_DRAGGED, s.x, s.y, s.button); break;
		case 'u': send_mouse(NativeEvent::Kind_MOUSE_UP, s.x, s.y, s.button); break;
		default: lose_input(); break;
		}
	}

	// The capture taken away, as when the window goes to the background.
	void lose_input()
	{
		window().use_zwin_window().use_impl().user_input_lost();
		brn::task::RunLoopGui::use_instance().req_process();
	}

	uint32_t rgb(float x, float y) { return pixel(x, y) & 0xFFFFFF; }
};

class WidgetButtonTest : public PictureWidgetTest
{
protected:
	int32_t make_button(std::string const& name, int x, int y)
	{
		return std::stoi(cmd(Engine::EventType_GUI_CREATE_BUTTON, { "rsrc://" + name, int32_t(x), int32_t(y) }));
	}
};

// The state after each step, as a letter: o off, n on, v over.
std::string states(PrimButton::State s)
{
	return std::string(1, "onv" [int(s)]);
}

}  // namespace

// The path names three pictures; the clickable area is the largest width by
// the largest height, and each picture is drawn from the button's origin.
TEST_F(WidgetButtonTest, ThePathNamesThreePicturesDrawnFromTheOrigin)
{
	add_png("ui/ok.on.png", 24, 6, BUTTON_GREEN);
	add_png("ui/ok.off.png", 10, 14, BUTTON_RED);
	add_png("ui/ok.over.png", 16, 8, BUTTON_BLUE);
	const int32_t ref = make_button("ui/ok", 30, 20);
	WidgetButton* const button = find<WidgetButton>(ref);
	ASSERT_NE(nullptr, button);
	EXPECT_EQ(brn::zgeo::Size(24, 14), button->use_frame().get_bounds());
	sync();
	frame();
	EXPECT_TRUE(pinst_test::near_rgb(BUTTON_RED, pixel(30, 20)));
	EXPECT_TRUE(pinst_test::near_rgb(BUTTON_RED, pixel(39, 33)));
	EXPECT_EQ(BUTTON_WHITE, rgb(40, 20));

	play({ 'm', 50, 21 });  // inside the area, outside the off picture
	frame();
	EXPECT_TRUE(pinst_test::near_rgb(BUTTON_BLUE, pixel(45, 27)));
	EXPECT_EQ(BUTTON_WHITE, rgb(46, 20));
	play({ 'd', 50, 21 });
	frame();
	EXPECT_TRUE(pinst_test::near_rgb(BUTTON_GREEN, pixel(53, 25)));
	EXPECT_EQ(BUTTON_WHITE, rgb(30, 26));
}

// What the pointer and the primary button do to the state, and which
// releases reach the engine.
TEST_F(WidgetButtonTest, HoverPressAndReleaseSequences)
{
	add_png("b.on.png", 20, 10, BUTTON_GREEN);
	add_png("b.off.png", 20, 10, BUTTON_RED);
	add_png("b.over.png", 20, 10, BUTTON_BLUE);
	struct Case
	{
		char const* name_0;
		std::vector<Step> steps;
		std::string states;
		int nbr_signals;
	};
	const Case cases [] = {
		{ "hover in and out", { { 'm', 35, 25 }, { 'm', 100, 80 } }, "vo", 0 },
		{ "click", { { 'm', 35, 25 }, { 'd', 35, 25 }, { 'u', 35, 25 } }, "vnv", 1 },
		{ "click without a move first", { { 'd', 35, 25 }, { 'u', 35, 25 } }, "nv", 1 },
		{ "drag out, back in, release", { { 'd', 35, 25 }, { 'g', 100, 80 }, { 'g', 36, 26 }, { 'u', 36, 26 } }, "nonv", 1 },
		{ "drag out, release outside", { { 'd', 35, 25 }, { 'g', 100, 80 }, { 'u', 100, 80 } }, "noo", 0 },
		// Dragged in from a press elsewhere: hovered, never pressed.
		{ "press outside", { { 'd', 100, 80 }, { 'g', 35, 25 }, { 'u', 35, 25 } }, "ovv", 0 },
		{ "secondary button", { { 'd', 35, 25, 2 }, { 'u', 35, 25, 2 } }, "oo", 0 },
		{ "input lost while pressed", { { 'd', 35, 25 }, { 'l', 0, 0 }, { 'u', 100, 80 } }, "noo", 0 },
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.name_0);
		const int32_t ref = make_button("b", 30, 20);
		WidgetButton* const button = find<WidgetButton>(ref);
		ASSERT_NE(nullptr, button);
		sync();
		std::string got;
		int nbr_signals = 0;
		for (Step const& s : c.steps)
		{
			wait();
			play(s);
			got += states(button->get_state());
			nbr_signals += int(_engine->_replies.size());
			for (std::string const& r : _engine->_replies)
			{
				EXPECT_EQ(std::to_string(ref), r);
			}
			_engine->_replies.clear();
		}
		EXPECT_EQ(c.states, got);
		EXPECT_EQ(c.nbr_signals, nbr_signals);
		// A wait left armed is armed again by the next case's first step.
		play({ 'm', 150, 90 });
		cmd(Engine::EventType_GUI_RELEASE, { ref });
		sync();
	}
}

// A click changes the pictures whether or not a script waits; only a wait
// armed before it takes the reference, and a double click is two clicks.
TEST_F(WidgetButtonTest, AClickWithNoWaitIsLostAndTheNextWaitWaitsAnew)
{
	add_png("b.on.png", 20, 10, BUTTON_GREEN);
	add_png("b.off.png", 20, 10, BUTTON_RED);
	add_png("b.over.png", 20, 10, BUTTON_BLUE);
	const int32_t ref = make_button("b", 30, 20);
	sync();
	click(35, 25);
	EXPECT_EQ(PrimButton::State_OVER, find<WidgetButton>(ref)->get_state());
	EXPECT_TRUE(_engine->_replies.empty());
	wait();
	EXPECT_TRUE(_engine->_replies.empty());
	click(35, 25, 1);
	click(35, 25, 2);
	EXPECT_EQ((Replies { std::to_string(ref) }), _engine->_replies);
}

// The frame takes input from creation: before the synchronize the button is
// invisible and can already be clicked.
TEST_F(WidgetButtonTest, ABuiltButNotShownButtonIsInvisibleAndClickable)
{
	sync();
	add_png("b.off.png", 20, 10, BUTTON_RED);
	const int32_t ref = make_button("b", 30, 20);
	frame();
	EXPECT_EQ(BUTTON_WHITE, rgb(35, 25));
	wait();
	click(35, 25);
	EXPECT_EQ((Replies { std::to_string(ref) }), _engine->_replies);
	sync();
	play({ 'm', 150, 90 });
	frame();
	EXPECT_TRUE(pinst_test::near_rgb(BUTTON_RED, pixel(35, 25)));
}

// A released button leaves the screen and takes no more clicks.
TEST_F(WidgetButtonTest, AReleasedButtonIsGoneFromScreenAndInput)
{
	add_png("b.off.png", 20, 10, BUTTON_RED);
	add_png("b.over.png", 20, 10, BUTTON_BLUE);
	const int32_t ref = make_button("b", 30, 20);
	sync();
	play({ 'm', 35, 25 });
	frame();
	EXPECT_TRUE(pinst_test::near_rgb(BUTTON_BLUE, pixel(35, 25)));
	cmd(Engine::EventType_GUI_RELEASE, { ref });
	sync();
	frame();
	EXPECT_EQ(BUTTON_WHITE, rgb(35, 25));
	wait();
	click(35, 25);
	EXPECT_TRUE(_engine->_replies.empty());
}

// A picture that cannot be read gets a plain face, logged: a button that
// takes clicks never turns invisible. A button with no picture at all has
// no area and cannot be clicked.
TEST_F(WidgetButtonTest, AMissingPictureShowsAPlainFaceAndNoPictureMeansNoArea)
{
	add_png("half.on.png", 20, 10, BUTTON_GREEN);
	add_png("half.off.png", 20, 10, BUTTON_RED);
	const int32_t half = make_button("half", 30, 20);
	const int32_t none = make_button("none", 100, 20);
	EXPECT_EQ(brn::zgeo::Size(0, 0), find<WidgetButton>(none)->use_frame().get_bounds());
	sync();
	play({ 'm', 35, 25 });
	EXPECT_EQ(PrimButton::State_OVER, find<WidgetButton>(half)->get_state());
	frame();
	EXPECT_NE(BUTTON_WHITE, rgb(35, 25)) << "the over state shows a face";
	EXPECT_FALSE(pinst_test::near_rgb(BUTTON_RED, pixel(35, 25))) << "a face of its own";
	EXPECT_TRUE(_log.has(brn::zlog::Debugger::Level_ERROR, "The picture rsrc://half.over.png is missing, damaged or not a PNG file: a plain face stands in for it. Download the installer again."));
	wait();
	click(100, 20);
	EXPECT_TRUE(_engine->_replies.empty());
}

namespace
{

class WidgetFlipFlopTest : public PictureWidgetTest
{
protected:
	void SetUp() override
	{
		PictureWidgetTest::SetUp();
		add_png("opt.off.png", 20, 10, BUTTON_RED);
		add_png("opt.off.over.png", 20, 10, BUTTON_YELLOW);
		add_png("opt.on.png", 20, 10, BUTTON_GREEN);
		add_png("opt.on.over.png", 20, 10, BUTTON_BLUE);
		_ref = std::stoi(cmd(Engine::EventType_GUI_CREATE_FLIP_FLOP, { "rsrc://opt", int32_t(30), int32_t(20) }));
		_ff = find<WidgetFlipFlop>(_ref);
		ASSERT_NE(nullptr, _ff);
		sync();
	}

	// Value, on flag and over flag as three letters (t or f).
	std::string flags() const
	{
		auto l = [](bool b) { return b ? 't' : 'f'; };
		return { l(_ff->get_value()), l(_ff->get_on_flag()), l(_ff->get_over_flag()) };
	}

	int32_t _ref = 0;
	WidgetFlipFlop* _ff = nullptr;
};

}  // namespace

// Each combination of the two flags shows its own picture.
TEST_F(WidgetFlipFlopTest, FourPicturesFollowTheOnAndOverFlags)
{
	struct Case
	{
		std::vector<Step> steps;
		uint32_t argb;
	};
	const Case cases [] = {
		{ {}, BUTTON_RED },
		{ { { 'm', 35, 25 } }, BUTTON_YELLOW },
		{ { { 'd', 35, 25 } }, BUTTON_GREEN },      // preview of the toggled value
		{ { { 'u', 35, 25 } }, BUTTON_BLUE },       // on, pointer over
		{ { { 'm', 150, 90 } }, BUTTON_GREEN },
	};
	for (Case const& c : cases)
	{
		for (Step const& s : c.steps)
		{
			play(s);
		}
		frame();
		EXPECT_TRUE(pinst_test::near_rgb(c.argb, pixel(35, 25))) << flags();
	}
}

TEST_F(WidgetFlipFlopTest, PressPreviewsTheToggleAndAReleaseInsideMakesIt)
{
	struct Case
	{
		char const* name_0;
		std::vector<Step> steps;
		std::vector<std::string> flags;  // after each step
		int nbr_signals;
	};
	const Case cases [] = {
		{ "hover", { { 'm', 35, 25 }, { 'm', 150, 90 } }, { "fft", "fff" }, 0 },
		{ "click", { { 'm', 35, 25 }, { 'd', 35, 25 }, { 'u', 35, 25 } }, { "fft", "ftf", "ttt" }, 1 },
		{ "click back", { { 'd', 35, 25 }, { 'u', 35, 25 } }, { "tff", "fft" }, 1 },
		{ "drag out and back in", { { 'd', 35, 25 }, { 'g', 150, 90 }, { 'g', 36, 26 }, { 'u', 36, 26 } },
		  { "ftf", "fff", "ftf", "ttt" }, 1 },
		{ "release outside", { { 'd', 35, 25 }, { 'g', 150, 90 }, { 'u', 150, 90 } }, { "tff", "ttf", "ttf" }, 0 },
		{ "input lost", { { 'd', 35, 25 }, { 'l', 0, 0 } }, { "tff", "ttf" }, 0 },
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.name_0);
		std::vector<std::string> got;
		int nbr_signals = 0;
		for (Step const& s : c.steps)
		{
			wait();
			play(s);
			got.push_back(flags());
			nbr_signals += int(_engine->_replies.size());
			_engine->_replies.clear();
		}
		EXPECT_EQ(c.flags, got);
		EXPECT_EQ(c.nbr_signals, nbr_signals);
		play({ 'u', 150, 90 });
		play({ 'm', 150, 90 });
	}
}

// Two clicks give the first value back and deliver the reference twice when
// each is waited for; without a wait the toggle still happens.
TEST_F(WidgetFlipFlopTest, ClicksToggleWhetherOrNotAScriptWaits)
{
	const std::string ref = std::to_string(_ref);
	wait();
	click(35, 25);
	wait();
	click(35, 25);
	EXPECT_EQ((Replies { ref, ref }), _engine->_replies);
	EXPECT_FALSE(_ff->get_value());
	_engine->_replies.clear();
	click(35, 25);
	EXPECT_TRUE(_ff->get_value());
	EXPECT_TRUE(_engine->_replies.empty());
	// A double click is two clicks: the value comes back, one wait gets one.
	wait();
	click(35, 25, 1);
	click(35, 25, 2);
	EXPECT_TRUE(_ff->get_value());
	EXPECT_EQ((Replies { ref }), _engine->_replies);
}

// set_flip_flop sets the value without a signal, also in the middle of a
// press: the release toggles from the value set.
TEST_F(WidgetFlipFlopTest, SetChangesTheValueSilentlyEvenDuringAPress)
{
	wait();
	cmd(Engine::EventType_GUI_SET_FLIP_FLOP, { _ref, true });
	EXPECT_EQ("ttf", flags());
	cmd(Engine::EventType_GUI_SET_FLIP_FLOP, { _ref, true });
	EXPECT_EQ("ttf", flags());
	play({ 'd', 35, 25 });
	EXPECT_EQ("tff", flags()) << "preview of off";
	cmd(Engine::EventType_GUI_SET_FLIP_FLOP, { _ref, false });
	EXPECT_EQ("fff", flags()) << "the set value replaces the preview";
	play({ 'u', 35, 25 });
	EXPECT_EQ("ttt", flags());
	EXPECT_EQ((Replies { std::to_string(_ref) }), _engine->_replies);
}
