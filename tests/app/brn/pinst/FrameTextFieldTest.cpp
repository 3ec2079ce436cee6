/*
 * Drives two text fields in a headless window with clicks, keys, typed text and menu commands, and
 * compares the text, the anchor and caret positions and the events that come out. The stage passes
 * input to the window's view. A field edits the text its wrapper holds and sends events, which the
 * wrapper turns into lines of a shared log. A test acts, then takes the log, which also empties
 * it, so lines left by preparation must be taken or cleared before the step under test. The menu
 * bar and the pasteboard belong to the process and outlive a single test.
 */
#include "FrameStage.h"

#include "brn/pinst/FrameTextField.h"
#include "brn/zwin/Application.h"
#include "brn/zwin/AutoFramePtr.h"
#include "brn/zwin/CursorManager.h"
#include "brn/zwin/Data.h"
#include "brn/zwin/ImageLoader.h"
#include "brn/zwin/MenuBar.h"
#include "brn/zwin/MenuEvent.h"
#include "brn/zwin/MenuItem.h"
#include "brn/zwin/MenuRoot.h"
#include "brn/zwin/Scripture.h"
#include "brn/zwin/freetype/FontManager.h"
#include "brn/zwin/headless/MenuBarImpl.h"
#include "brn/zwin/headless/NativeEvent.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

using brn::pinst::FrameTextField;
using brn::zgeo::Point;
using brn::zgeo::Size;
using Lines = std::vector<std::string>;

namespace
{

// Portable key codes.
enum : int32_t
{
	// These numbers go to set_key_code. The letters passed to Key's constructor further down are
	// numbered differently: 21 is Page Up here but the V of Control+V there, so the two must not
	// be mixed.
	K_RETURN = 0, K_ESCAPE = 1, K_TAB = 2, K_SPACE = 3, K_BACKSPACE = 4, K_DELETE = 5,
	K_PAGE_UP = 21, K_HOME = 23, K_END = 24, K_LEFT = 25, K_RIGHT = 26, K_DOWN = 27, K_UP = 28,
	K_F1 = 29, K_A = 61
};

// The Edit menu as the window adds it, once per process, with its Control
// shortcuts.
void ensure_edit_menu()
{
	brn::zwin::MenuRoot& root = brn::zwin::MenuBar::use_instance().use_root();
	// The menu bar is shared by the whole process while this runs before each test, so finding Cut
	// means the menu already stands. Without the return, every test would add another Edit menu.
	if (root.find_item_recursive(brn::zwin::MenuStdId_CUT) != nullptr)
	{
		return;
	}
	brn::zwin::MenuItem& edit = root.insert_menu_item(root.end());
	edit.set_title("Edit");
	struct Desc { char const* id; brn::zwin::MenuStdId std_id; brn::zwin::KeyChar letter; };
	// The letter is what later ties a keystroke to its item: a test builds Control+V from the same
	// 21 and expects the menu bar to run Paste. The standard id is what run_menu searches by.
	for (Desc const& d : { Desc { "cut", brn::zwin::MenuStdId_CUT, 23 }, Desc { "copy", brn::zwin::MenuStdId_COPY, 2 },
		Desc { "paste", brn::zwin::MenuStdId_PASTE, 21 }, Desc { "select_all", brn::zwin::MenuStdId_SELECT_ALL, 0 } })
	{
		brn::zwin::MenuItem& item = edit.insert_menu_item(edit.end());
		item.set_title(d.id);
		item.set_identifier(d.id);
		item.set_std_id(d.std_id);
		brn::zwin::Key key(d.letter);
		key.set_command_modifier(true);
		item.set_keystroke(key);
	}
	brn::zwin::MenuBar::use_instance().update();
}

// A field's text with its frame, which writes every event it sends as a line.
class Field
{
public:
	// The frame is built on _text and edits it in place, which is why text() can read the result
	// straight from the member. _text must therefore stay declared before _frame: it is then built
	// first and destroyed last.
	Field(char const* name, Lines& log, brn::zwin::Frame& parent, Point const& origin)
	:	_name(name), _log(log), _frame(new FrameTextField(_text))
	{
		// Font and size are fixed because the mouse tests depend on them: where a line wraps
		// within 200 and how far down the second line lies both follow from the glyphs. The font
		// is pushed before the frame gets its bounds.
		brn::zwin::Font* const font_ptr = brn::zwin::FontManager::use_instance().get_font("DejaVuSans", 12);
		EXPECT_NE(nullptr, font_ptr);
		if (font_ptr != nullptr)
		{
			_text.push_state_font(*font_ptr);
		}
		brn::util::Delegate d;
		// Events come back to this very object, so a Field has to stay at its address while its
		// frame lives. The fixture holds its fields by pointer for that.
		d.set<Field, FrameTextField::Event, &Field::take>(*this);
		_frame->set_delegate(d);
		_frame->set_origin(origin);
		_frame->set_bounds(Size(200, 40));
		parent.insert_top(*_frame);
	}

	void take(FrameTextField::Event& e)
	{
		// Indexed by the event's type, so the order here must be that of the enum in
		// FrameTextField, and a type added there needs its name here at the same place.
		static char const* const names [] = { "begin", "valid", "abort", "end", "text", "sel", "enter", "exit" };
		std::string line = _name + " " + names [e._type];
		// For these three the positions are part of what is checked, as in "A sel 0,5" or "A valid
		// 0,3". The others log the bare name, as in "A begin".
		if (e._type == FrameTextField::Event::Type_TEXT_CHANGED || e._type == FrameTextField::Event::Type_SELECTION_CHANGED
		||  e._type == FrameTextField::Event::Type_VALIDATED)
		{
			line += " " + std::to_string(e._anchor_pos) + "," + std::to_string(e._caret_pos);
		}
		_log.push_back(line);
	}

	FrameTextField& frame() { return *_frame; }
	std::string text() const { return _text.get_utf8_str(); }
	// Anchor first, caret second, in characters. "0,5" is a selection made forwards, "5,0" the
	// same one made backwards, and equal numbers mean a plain caret.
	std::string positions() const { return std::to_string(_frame->get_anchor_pos()) + "," + std::to_string(_frame->get_caret_pos()); }

	std::string _name;
	Lines& _log;
	brn::zwin::Scripture _text;
	brn::zwin::AutoFramePtr<FrameTextField> _frame;
};

// Fields A at (10, 10) and B at (10, 100), 200 x 40 each; crossings are
// left out of the log.
class FrameTextFieldTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Comes first because run_menu uses the item it finds without a null check.
		ensure_edit_menu();
		_a = std::make_unique<Field>("A", _log, _stage.root(), Point(10, 10));
		_b = std::make_unique<Field>("B", _log, _stage.root(), Point(10, 100));
		// Parks the pointer on empty ground: A covers x 10 to 210 and y 10 to 50, B the same x and
		// y 100 to 140. The tests use (300, 280) as the place outside both fields.
		_stage.move(300, 280);
	}

	void TearDown() override
	{
		// The fields go while the stage and its GUI loop still stand, and the pump then runs what
		// they postponed and empties the frame bin.
		_a.reset();
		_b.reset();
		_stage.pump();
	}

	// Returns what was logged since the last call and empties the log. Called without using the
	// result, it discards the lines of a preparing step. Crossings are dropped because nearly
	// every click moves the pointer into or out of a field.
	Lines take()
	{
		Lines res;
		for (std::string const& line : _log)
		{
			if (line.find(" enter") == std::string::npos && line.find(" exit") == std::string::npos)
			{
				res.push_back(line);
			}
		}
		_log.clear();
		return res;
	}

	// A edits "hello" with everything selected.
	void edit_hello()
	{
		// Ends an edit left by an earlier case. Were the field still editing, the click inside it
		// would place the caret instead of selecting everything, and the positions would not start
		// at 0,5.
		_stage.click(300, 280);
		_a->frame().set("hello");
		_stage.click(20, 20);
		_stage.move(300, 280);
		ASSERT_TRUE(_a->frame().is_editing());
		_log.clear();
	}

	// Signals the item's delegate directly, without a keystroke. The result tells whether the
	// editing field took the command: Copy with nothing selected gives false, Paste with nothing
	// to paste still gives true.
	bool run_menu(brn::zwin::MenuStdId std_id)
	{
		brn::zwin::MenuEvent event;
		brn::zwin::MenuBar::use_instance().use_root().find_item_recursive(std_id)->use_std_id_delegate().signal(event);
		return event._handled_flag;
	}

	pinst_test::FrameStage _stage;
	Lines _log;
	std::unique_ptr<Field> _a;
	std::unique_ptr<Field> _b;
};

}  // namespace

TEST_F(FrameTextFieldTest, SetReplacesTheTextAnywhereAndPutsTheCaretAtItsEnd)
{
	struct Case
	{
		std::string utf8;
		std::string text;
	};
	// The literal with \xFF is split because c and d are hex digits and would be read as part of
	// the escape. The one with a NUL needs its length of 3, or the string would end at the x
	// before the field saw it.
	const Case cases [] = {
		{ "hello", "hello" },
		{ "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC" },
		{ "", "" },
		{ "ab\xFF" "cd", "ab" },               // stops at a bad sequence
		{ std::string("x\0y", 3), "x" },        // and at a NUL
		{ "a\tb\x01", "a\tb\x01" },             // control characters are text
	};
	for (Case const& c : cases)
	{
		_a->frame().set(c.utf8);
		EXPECT_EQ(c.text, _a->text());
		// The end counts characters, not bytes: the second case holds 9 bytes but 6 characters, so
		// its event reads "A text 6,6". The empty text is reported too, as "A text 0,0".
		const std::string end = std::to_string(_a->_text.size());
		EXPECT_EQ((Lines { "A text " + end + "," + end }), take()) << c.text;
	}
}

TEST_F(FrameTextFieldTest, AFirstPressSelectsAllAndStartsEditingALaterOnePlacesTheCaret)
{
	// Empty: editing begins with the caret at 0 and no selection event.
	_stage.click(20, 20);
	EXPECT_TRUE(_a->frame().is_editing());
	EXPECT_EQ((Lines { "A begin" }), take());
	EXPECT_EQ(&_a->frame(), _stage.view().get_keyboard_focus_frame_ptr());
	_stage.click(300, 280);
	take();

	_a->frame().set("hello");
	take();
	// Pressed and released in two steps, to show that the selection is made by the press and that
	// letting go adds nothing. The selection is reported on both sides of "begin".
	_stage.press(20, 20);
	EXPECT_EQ((Lines { "A sel 0,5", "A begin", "A sel 0,5" }), take());
	_stage.release();
	EXPECT_EQ(Lines {}, take()) << "no drag selection on the first press";

	struct Case
	{
		char const* name;
		float x_from;
		float x_to;
		int clicks;
		char const* positions;
	};
	const Case cases [] = {
		{ "press at the left edge", 10, 10, 1, "0,0" },
		{ "press past the end", 200, 200, 1, "5,5" },
		{ "drag from the end to the start", 200, 10, 1, "5,0" },
		{ "double click selects all", 200, 200, 2, "0,5" },
		{ "a triple click counts as one", 10, 10, 3, "0,0" },
	};
	for (Case const& c : cases)
	{
		// The field keeps editing from case to case, so none of these is a first press any more.
		// Both x values lie inside the field: 10 is its left edge, 200 is beyond the end of
		// "hello" but short of the right edge at 210.
		_stage.press(c.x_from, 25, c.clicks);
		_stage.move(c.x_to, 25);
		_stage.release();
		EXPECT_EQ(c.positions, _a->positions()) << c.name;
		EXPECT_TRUE(_a->frame().is_editing()) << c.name;
		EXPECT_FALSE(_a->frame().is_selecting()) << c.name;
	}
}

TEST_F(FrameTextFieldTest, KeysMoveTheCaretAndEditTheTextWithShiftExtendingOnlyTheCaret)
{
	struct Case
	{
		char const* name;
		std::vector<std::pair<int32_t, bool>> keys;  // code, shift
		std::string text;
		char const* positions;
		Lines events;
	};
	// Each case starts at 0,5 with "hello" selected. Shift+Left takes the caret from 5 to 4 and
	// leaves the anchor, giving 0,4; plain Left collapses to 0,0 without a further step. Erasing a
	// selection reports the text twice, and erasing nothing at either end still reports it once.
	// Shift makes no difference to Backspace.
	const Case cases [] = {
		{ "left collapses the selection to its start", { { K_LEFT, false } }, "hello", "0,0", { "A sel 0,0" } },
		{ "right collapses it to its end", { { K_RIGHT, false } }, "hello", "5,5", { "A sel 5,5" } },
		{ "shift left moves only the caret", { { K_LEFT, true } }, "hello", "0,4", { "A sel 0,4" } },
		{ "left then left again", { { K_LEFT, false }, { K_RIGHT, false }, { K_LEFT, false } }, "hello", "0,0",
		  { "A sel 0,0", "A sel 1,1", "A sel 0,0" } },
		{ "home and up go to 0", { { K_END, false }, { K_UP, false } }, "hello", "0,0", { "A sel 5,5", "A sel 0,0" } },
		{ "end and down go to the end", { { K_HOME, false }, { K_DOWN, false } }, "hello", "5,5", { "A sel 0,0", "A sel 5,5" } },
		{ "shift home keeps the anchor", { { K_END, false }, { K_LEFT, false }, { K_HOME, true } }, "hello", "4,0",
		  { "A sel 5,5", "A sel 4,4", "A sel 4,0" } },
		{ "shift end", { { K_HOME, false }, { K_RIGHT, false }, { K_END, true } }, "hello", "1,5",
		  { "A sel 0,0", "A sel 1,1", "A sel 1,5" } },
		{ "backspace on a selection reports the text twice", { { K_BACKSPACE, false } }, "", "0,0", { "A text 0,0", "A text 0,0" } },
		{ "backspace at 0 erases nothing and still reports", { { K_HOME, false }, { K_BACKSPACE, false } }, "hello", "0,0",
		  { "A sel 0,0", "A text 0,0" } },
		{ "backspace before the end", { { K_END, false }, { K_BACKSPACE, true } }, "hell", "4,4", { "A sel 5,5", "A text 4,4" } },
		{ "forward delete at the end erases nothing", { { K_END, false }, { K_DELETE, false } }, "hello", "5,5",
		  { "A sel 5,5", "A text 5,5" } },
		{ "forward delete at the start", { { K_HOME, false }, { K_DELETE, false } }, "ello", "0,0", { "A sel 0,0", "A text 0,0" } },
		{ "forward delete on a selection", { { K_DELETE, false } }, "", "0,0", { "A text 0,0", "A text 0,0" } },
	};
	for (Case const& c : cases)
	{
		edit_hello();
		for (auto const& [code, shift_flag] : c.keys)
		{
			EXPECT_TRUE(_stage.key(code, shift_flag)) << c.name << ": handled keys are blocked";
		}
		EXPECT_EQ(c.text, _a->text()) << c.name;
		EXPECT_EQ(c.positions, _a->positions()) << c.name;
		EXPECT_EQ(c.events, take()) << c.name;
		EXPECT_TRUE(_a->frame().is_editing()) << c.name;
	}

	// Other keys are left to the window, whatever the modifiers.
	edit_hello();
	for (int32_t code : { K_RETURN, K_ESCAPE, K_SPACE, K_PAGE_UP, K_F1, K_A })
	{
		// False means the view did not block the key, so the window may use it. This holds for the
		// letter key as well: its text arrives separately, through characters_typed.
		EXPECT_FALSE(_stage.key(code)) << code;
		EXPECT_FALSE(_stage.key(code, true, true)) << code;
	}
	EXPECT_EQ("hello", _a->text());
	EXPECT_EQ(Lines {}, take());
}

TEST_F(FrameTextFieldTest, TypedTextReplacesTheSelectionUpToABadSequenceUnlessCommandIsDown)
{
	edit_hello();
	EXPECT_TRUE(_stage.type("ab"));
	EXPECT_EQ("ab", _a->text());
	// The selection 0,5 goes first, leaving the caret at 0, then two characters move it to 2.
	EXPECT_EQ((Lines { "A text 0,0", "A text 2,2" }), take()) << "erased, then inserted";

	EXPECT_TRUE(_stage.type("\xC3\xA9\r "));
	EXPECT_TRUE(_stage.type("c\xC0\xAF" "d"));
	EXPECT_TRUE(_stage.type(std::string("e\0f", 3)));
	// What got through: the accented letter, the carriage return and the space whole, then c up to
	// the overlong sequence, then e up to the NUL. With "ab" before them that makes 7 characters,
	// hence 7,7.
	EXPECT_EQ("ab\xC3\xA9\r ce", _a->text());
	EXPECT_EQ("7,7", _a->positions());
	take();

	// The text of a Control shortcut is the menu's, not the field's.
	brn::zwin::Key control_v(21);
	control_v.set_command_modifier(true);
	// Sent to the view directly so that the key stays down while the text arrives. The stage's
	// key() would release it first, and it takes key codes, not letters.
	_stage.view().key_pressed(control_v);
	EXPECT_FALSE(_stage.type("v"));
	EXPECT_EQ("ab\xC3\xA9\r ce", _a->text());
	EXPECT_EQ(Lines {}, take());
}

TEST_F(FrameTextFieldTest, TheEditMenuCutsCopiesPastesAndSelectsAllWhileTheFieldEdits)
{
	brn::zwin::Application& app = brn::zwin::Application::use_instance();
	auto pasteboard_text = [&app] {
		brn::zwin::Data data;
		app.get_pasteboard(data);
		// An empty pasteboard has no first item to look into, so that is tested first. "(none)"
		// keeps a missing text apart from an empty one.
		if (data.empty() || data.get_items().front().count("text/plain") == 0)
		{
			return std::string("(none)");
		}
		auto const& bytes = data.get_items().front().at("text/plain");
		return std::string(bytes.begin(), bytes.end());
	};
	auto set_pasteboard = [&app](char const* type, std::string const& text) {
		brn::zwin::Data data;
		data.add_item() [type] = brn::zwin::Data::Bytes(text.begin(), text.end());
		app.set_pasteboard(data);
	};

	edit_hello();
	_a->frame().set("h\xC3\xA9llo");
	_stage.key(K_HOME);
	// From 0, two steps of the caret select the h and the accented letter: 2 positions, but 3
	// bytes on the pasteboard.
	_stage.key(K_RIGHT, true);
	_stage.key(K_RIGHT, true);
	take();
	EXPECT_TRUE(run_menu(brn::zwin::MenuStdId_COPY));
	EXPECT_EQ("h\xC3\xA9", pasteboard_text());
	EXPECT_TRUE(run_menu(brn::zwin::MenuStdId_CUT));
	EXPECT_EQ("llo", _a->text());
	// Cut reports the change once, where Backspace on a selection reports it twice.
	EXPECT_EQ((Lines { "A text 0,0" }), take());

	// Nothing selected: copy and cut leave the pasteboard and the item alone.
	set_pasteboard("text/plain", "kept");
	EXPECT_FALSE(run_menu(brn::zwin::MenuStdId_COPY));
	EXPECT_FALSE(run_menu(brn::zwin::MenuStdId_CUT));
	EXPECT_EQ("kept", pasteboard_text());
	EXPECT_EQ("llo", _a->text());

	// Paste replaces the selection; Control+V reaches it through the menu.
	EXPECT_TRUE(run_menu(brn::zwin::MenuStdId_SELECT_ALL));
	EXPECT_EQ("0,3", _a->positions());
	EXPECT_TRUE(run_menu(brn::zwin::MenuStdId_PASTE));
	EXPECT_EQ("kept", _a->text());
	brn::zwin::Key control_v(21);
	control_v.set_command_modifier(true);
	EXPECT_EQ(brn::zwin::NativeEvent::Result_HANDLED, brn::zwin::MenuBarImpl::use_instance().handle_key(control_v, true));
	// The first paste left the caret at 4, behind "kept", with nothing selected, so the second
	// inserts there and replaces nothing.
	EXPECT_EQ("keptkept", _a->text());
	set_pasteboard("text/plain", "x\xFFy");
	EXPECT_TRUE(run_menu(brn::zwin::MenuStdId_PASTE));
	EXPECT_EQ("keptkeptx", _a->text());

	// A pasteboard without plain text, or empty, pastes nothing but is handled.
	set_pasteboard("image/png", "png");
	take();
	EXPECT_TRUE(run_menu(brn::zwin::MenuStdId_PASTE));
	app.set_pasteboard(brn::zwin::Data());
	EXPECT_TRUE(run_menu(brn::zwin::MenuStdId_PASTE));
	EXPECT_EQ("keptkeptx", _a->text());
	EXPECT_EQ(Lines {}, take());

	// Select All on an empty field changes nothing and is handled.
	_a->frame().set("");
	take();
	EXPECT_TRUE(run_menu(brn::zwin::MenuStdId_SELECT_ALL));
	EXPECT_EQ(Lines {}, take());

	// The items follow the field that edits.
	_b->frame().set("other");
	// A first press on B: it ends A's edit and selects "other" whole, so the Cut below must empty
	// B and leave A alone.
	_stage.click(20, 110);
	ASSERT_TRUE(_b->frame().is_editing());
	EXPECT_FALSE(_a->frame().is_editing());
	EXPECT_TRUE(run_menu(brn::zwin::MenuStdId_CUT));
	EXPECT_EQ("", _b->text());
	EXPECT_EQ("other", pasteboard_text());
}

TEST_F(FrameTextFieldTest, TabHandsTheFocusAlongTheChainAndAPressElsewhereEndsEditingInTheSameEvent)
{
	_a->frame().set("one");
	_b->frame().set("two");
	// The two bindings form a ring, so Tab from either field leads to the other.
	_a->frame().bind_next_keyboard_focus(_b->frame());
	_b->frame().bind_next_keyboard_focus(_a->frame());
	_stage.click(20, 20);
	take();

	EXPECT_TRUE(_stage.key(K_TAB));
	// The old field finishes, with "end" before "valid", ahead of the new one's first line. B then
	// starts as after a first press, with its whole text selected. The stage's key() pumps, so a
	// postponed hand-over is done by the time the log is read.
	EXPECT_EQ((Lines { "A end", "A valid 0,3", "B sel 0,3", "B begin", "B sel 0,3" }), take());
	EXPECT_FALSE(_a->frame().is_editing());
	EXPECT_TRUE(_b->frame().is_editing());
	EXPECT_EQ("0,3", _a->positions()) << "ending an edit keeps the positions";
	EXPECT_EQ(&_b->frame(), _stage.view().get_keyboard_focus_frame_ptr());

	EXPECT_TRUE(_stage.key(K_TAB)) << "the chain wraps";
	EXPECT_TRUE(_a->frame().is_editing());
	// Shift+Tab follows the chain backwards; in a ring of two, the step back from A also arrives
	// at B.
	EXPECT_TRUE(_stage.key(K_TAB, true));
	EXPECT_TRUE(_b->frame().is_editing());
	take();

	// A press on A while B edits: B validates, A takes the same press.
	_stage.click(20, 20);
	EXPECT_EQ((Lines { "B end", "B valid 0,3", "A sel 0,3", "A begin", "A sel 0,3" }), take());
	EXPECT_EQ(&_a->frame(), _stage.view().get_keyboard_focus_frame_ptr());

	// Without a chain, Tab ends editing and nobody gets the focus; the key
	// is left to the window, which moves on to its next control.
	Lines log2;
	// C keeps a log of its own, declared before it because a Field holds only a reference to its
	// log. It lies at y 200 to 240, clear of A and B, and no chain is bound to it.
	Field lone("C", log2, _stage.root(), Point(10, 200));
	_stage.click(20, 210);
	ASSERT_TRUE(lone.frame().is_editing());
	EXPECT_FALSE(_stage.key(K_TAB));
	EXPECT_FALSE(lone.frame().is_editing());
	EXPECT_EQ(nullptr, _stage.view().get_keyboard_focus_frame_ptr());
	EXPECT_FALSE(_a->frame().is_editing());
	lone._frame.reset();
}

TEST_F(FrameTextFieldTest, LosingTheFocusToAnotherFrameOrLosingInputAbandonsTheEdit)
{
	edit_hello();
	_stage.key(K_HOME);
	take();
	// Given away by the window system, not by the user.
	_stage.view().give_keyboard_focus(_b->frame());
	// An edit ended by Tab or by a press elsewhere also sends "valid"; one whose focus is taken
	// away does not. The caret, at 0 after Home, goes to the end of "hello", hence 5,5.
	EXPECT_EQ((Lines { "A sel 5,5", "A end" }), take());
	EXPECT_FALSE(_a->frame().is_editing());
	// B starts editing only when the postponed requests run, which is why the log above holds
	// nothing of B yet.
	_stage.pump();
	EXPECT_TRUE(_b->frame().is_editing());
	take();

	_stage.view().user_input_lost();
	EXPECT_FALSE(_b->frame().is_editing());
	// Every field hears it; only the one that edited aborts.
	EXPECT_EQ((Lines { "B sel 0,0", "B abort", "A sel 5,5" }), take());
	EXPECT_EQ(nullptr, _stage.view().get_keyboard_focus_frame_ptr());
	EXPECT_EQ(nullptr, _stage.view().get_mouse_capture_frame_ptr());
}

TEST_F(FrameTextFieldTest, HitTestingWrapsAtTheFieldsWidth)
{
	// Wider than 200: the second line starts below the first.
	_a->frame().set("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk");
	// This click starts the edit and selects everything; only the next ones place the caret. The
	// stage passes a click count of 1, so quick repeats are not taken for double clicks.
	_stage.click(20, 20);
	_stage.click(11, 12);
	const uint32_t first_line = _a->frame().get_caret_pos();
	EXPECT_EQ(0u, first_line);
	// In the field's own coordinates the two clicks are at (1, 2) and (1, 18): the same column,
	// one line further down.
	_stage.click(11, 12 + 16);
	const uint32_t second_line = _a->frame().get_caret_pos();
	EXPECT_GT(second_line, 0u);
	EXPECT_LT(second_line, _a->_text.size());
	EXPECT_EQ(' ', _a->_text.get_char(second_line - 1)) << "the line begins after a space";
}

// Typed and pasted bytes come from outside: whatever they are, and whatever
// keys come between, the positions stay within the text and the text stays
// valid UTF-8 that reads back as it is held.
TEST_F(FrameTextFieldTest, RandomBytesAndKeysKeepThePositionsWithinTheText)
{
	// The fixed seed repeats the same steps on each run of a build, so the step number in a
	// failure message can be reached again.
	std::mt19937 rng(45);
	auto random_bytes = [&rng] {
		std::string s(size_t(rng() % 8), '\0');
		for (char& c : s)
		{
			// Mostly ASCII, with lead and follow bytes and NULs among them.
			const uint32_t r = rng() % 10;
			// Six in ten are 0x20 to 0x7E, since 0x5F values counted from 0x20 end there. Three in
			// ten are 0x80 to 0xFF, which seldom form a valid sequence, and one in ten is a NUL.
			c = char((r < 6) ? 0x20 + rng() % 0x5F : (r < 9) ? 0x80 + rng() % 0x80 : 0);
		}
		return s;
	};
	// Tab is left out: with no chain bound it would end the edit and take the focus away, and the
	// steps after it would miss the field.
	const int32_t keys [] = { K_LEFT, K_RIGHT, K_HOME, K_END, K_UP, K_DOWN, K_BACKSPACE, K_DELETE, K_RETURN };
	_a->frame().set("seed \xE2\x82\xAC text");
	_stage.click(20, 20);
	for (int step = 0; step < 400; ++step)
	{
		switch (rng() % 4)
		{
		case 0:
			_stage.type(random_bytes());
			break;
		case 1:
		{
			brn::zwin::Data data;
			const std::string bytes = random_bytes();
			data.add_item() ["text/plain"] = brn::zwin::Data::Bytes(bytes.begin(), bytes.end());
			brn::zwin::Application::use_instance().set_pasteboard(data);
			run_menu(brn::zwin::MenuStdId_PASTE);
			break;
		}
		case 2:
			run_menu((rng() % 2) ? brn::zwin::MenuStdId_CUT : brn::zwin::MenuStdId_SELECT_ALL);
			break;
		default:
			_stage.key(keys [rng() % std::size(keys)], rng() % 2 == 0);
			break;
		}
		const unsigned long size = _a->_text.size();
		ASSERT_LE(_a->frame().get_anchor_pos(), size) << step;
		ASSERT_LE(_a->frame().get_caret_pos(), size) << step;
		brn::zwin::Scripture copy;
		// The text is written out as UTF-8 and read into an empty one. An equal count of
		// characters shows that reading did not stop early at a bad sequence or a NUL.
		copy.insert(0, _a->text());
		ASSERT_EQ(size, copy.size()) << step;
	}
	_log.clear();
}

TEST_F(FrameTextFieldTest, ThePointerCrossingTheFieldIsReportedOnceEachWay)
{
	_log.clear();
	_stage.move(20, 20);
	_stage.move(30, 25);
	_stage.move(300, 280);
	// Reads the log itself, because take() would drop exactly these lines. The move from (20, 20)
	// to (30, 25) stays inside the field and adds none.
	EXPECT_EQ((Lines { "A enter", "A exit" }), _log);
}

// The I-beam is asked for over the field, by its resource name and hot spot,
// hidden while keys are typed and given back outside.
TEST_F(FrameTextFieldTest, TheIBeamShowsOverTheFieldAndHidesWhileTyping)
{
	// The picture must be in the folder, and the folder known to the loader, before the cursor is
	// asked for. The hot spot (3, 8) is about the middle of its 7 by 16 pixels.
	pinst_test::write_png(_stage._res, FrameTextField::IBEAM_CURSOR_NAME, 7, 16);
	brn::zwin::ImageLoader::use_instance().add_search_folder(_stage._res.path() + "/");
	brn::zwin::Cursor* const ibeam_ptr =
		brn::zwin::CursorManager::use_instance().get(FrameTextField::IBEAM_CURSOR_NAME, Point(3, 8));
	ASSERT_NE(nullptr, ibeam_ptr);
	auto ibeam_requests = [ibeam_ptr] {
		std::vector<brn::zwin::Application::CursorBundle> res;
		for (auto const& req : brn::zwin::Application::use_instance().get_cursor_requests())
		{
			// Compared by pointer, which works because name and hot spot are the ones the field
			// itself asks with, so the manager is expected to hand out the same cursor.
			if (req._cursor_ptr == ibeam_ptr)
			{
				res.push_back(req);
			}
		}
		return res;
	};

	_stage.move(20, 20);
	ASSERT_EQ(1u, ibeam_requests().size());
	EXPECT_FALSE(ibeam_requests().front()._obscured_flag);
	_stage.click(20, 20);
	_stage.key(K_END);
	ASSERT_EQ(1u, ibeam_requests().size());
	// The request stays in place while keys are used; only its obscured flag changes. It
	// disappears once the pointer has left the field.
	EXPECT_TRUE(ibeam_requests().front()._obscured_flag);
	_stage.click(300, 280);
	EXPECT_TRUE(ibeam_requests().empty());
}

// Typed, pasted and set text stops at the field's limit: a full field takes
// no more and reports no change, so a burst of typing sends nothing further
// to be drawn; text replacing a selection may use the selection's room.
TEST_F(FrameTextFieldTest, TextStopsAtTheFieldsLimit)
{
	EXPECT_EQ(255u, _a->frame().get_max_len());
	_a->frame().set_max_len(8);
	// A select_from of -1 leaves the caret at the end. In the third case "fgh" is selected and
	// erased, which leaves 5 characters and room for 3, so "xyz" goes in and "12" is dropped. In
	// the last, "abc" leaves room for five of the six accented letters: the limit counts
	// characters, since the result has 13 bytes.
	const struct
	{
		char const* start;
		int select_from;
		char const* typed;
		char const* text;
		Lines events;
	} cases [] = {
		{ "", -1, "abcdefghij", "abcdefgh", { "A text 8,8" } },
		{ "abcdefgh", -1, "x", "abcdefgh", {} },
		{ "abcdefgh", 5, "xyz12", "abcdexyz", { "A text 5,5", "A text 8,8" } },
		{ "abc", -1, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "abc\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", { "A text 8,8" } },
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(std::string(c.start) + " + " + c.typed);
		edit_hello();
		_a->frame().set(c.start);
		_stage.key(K_END);
		if (c.select_from >= 0)
		{
			// Home and select_from steps to the right set the anchor, then Shift+End takes the
			// caret to the end: 5,8 for the third case.
			_stage.key(K_HOME);
			for (int k = 0; k < c.select_from; ++k)
			{
				_stage.key(K_RIGHT);
			}
			_stage.key(K_END, true);
		}
		take();
		_stage.type(c.typed);
		EXPECT_EQ(c.text, _a->text());
		EXPECT_EQ(c.events, take());
	}

	// A burst into a full field changes nothing.
	for (int k = 0; k < 4000; ++k)
	{
		// The field is still full from the last case, with 8 characters and nothing selected, so
		// there is no room for even one letter.
		_stage.type("z");
	}
	EXPECT_EQ("abc\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", _a->text());
	EXPECT_EQ(Lines {}, take());

	// Set and paste are cut the same way.
	_a->frame().set("0123456789");
	EXPECT_EQ("01234567", _a->text());
	brn::zwin::Data data;
	const std::string long_text(1000, 'p');
	data.add_item() ["text/plain"] = brn::zwin::Data::Bytes(long_text.begin(), long_text.end());
	brn::zwin::Application::use_instance().set_pasteboard(data);
	// Selecting everything first gives the paste all 8 places back, so 8 of the 1000 letters go
	// in. Without it the field, full after set, would take none.
	EXPECT_TRUE(run_menu(brn::zwin::MenuStdId_SELECT_ALL));
	EXPECT_TRUE(run_menu(brn::zwin::MenuStdId_PASTE));
	EXPECT_EQ("pppppppp", _a->text());
}
