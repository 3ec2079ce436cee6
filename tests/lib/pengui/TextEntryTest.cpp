/*
 * Drives the headless line editor without a window: a request opens the field, keys and typed
 * characters change it, and the edit ends validated or cancelled. The request and the final text
 * use one byte for an accented letter, while the field holds UTF-8, so the tests check the
 * conversion both ways. Selection and caret positions are byte offsets in the UTF-8 field. Each
 * edit has to begin with a request; the keys and calls that end it close the field, unless the
 * text is refused.
 */
#include "pengui/MessageHandlerInterface.h"
#include "pengui/TextInputRequest.h"
#include "pengui/headless/TextLineEditorImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Editor = pengui::headless::TextLineEditorImpl;

// Takes the editor's messages and drops them; the tests read the outcome from the editor itself.
class NullTarget : public pengui::MessageHandlerInterface
{
public:
	int send_message(pengui::MessageInterface&) override { return 0; }
};

class TextEntryTest : public ::testing::Test
{
protected:
	// A failed assertion here returns from this helper only, so the calling test would carry on.
	// The request lives just for this call, whereas the target lasts as long as the fixture.
	void begin(std::string const& text)
	{
		pengui::TextInputRequest req(_target, text, pengui::Rect(10, 20, 110, 36), "");
		ASSERT_EQ(_editor.begin(req), 0);
	}

	NullTarget _target;
	Editor _editor;
};

TEST_F(TextEntryTest, BeginShowsTheFieldWithTheWholeTextSelected)
{
	// Byte 8E is e acute in Mac Roman and becomes the two bytes C3 A9 in the field, so the
	// selection runs from 0 to 3 + 2 = 5.
	begin("Caf\x8E");
	EXPECT_TRUE(_editor.is_on_screen());
	EXPECT_TRUE(_editor.is_running());
	EXPECT_EQ(_editor.get_zone().left, 10);
	EXPECT_EQ(_editor.get_zone().right - _editor.get_zone().left, 100);
	EXPECT_EQ(_editor.get_zone().bottom - _editor.get_zone().top, 16);
	EXPECT_EQ(_editor.get_field_text(), "Caf\xC3\xA9");
	EXPECT_EQ(_editor.get_sel_start(), 0u);
	EXPECT_EQ(_editor.get_sel_end(), 5u);
}

TEST_F(TextEntryTest, KeysEditAndEndTheField)
{
	const unsigned L = Editor::Key_LEFT, R = Editor::Key_RIGHT, BS = Editor::Key_BACKSPACE,
	               DEL = Editor::Key_DELETE, HOME = Editor::Key_HOME, END = Editor::Key_END;
	// The field starts as 4 bytes, all selected. LEFT and RIGHT first collapse the selection to
	// its start or end. With END, LEFT, LEFT the caret goes from 4 to 2, over both bytes of the
	// accented letter, then to 1; typing "_" there leaves it at 2.
	const struct { std::vector<unsigned> keys; std::string typed; std::string field; size_t caret; } cases[] = {
		{ {}, "x", "x", 1 },                          // typing replaces the selection
		{ { BS }, "", "", 0 },
		{ { R }, "!", "ab\xC3\xA9!", 5 },
		{ { L }, ">", ">ab\xC3\xA9", 1 },
		{ { END, BS }, "", "ab", 2 },                   // back over a two-byte character
		{ { HOME, DEL }, "", "b\xC3\xA9", 0 },
		{ { END, L, L }, "_", "a_b\xC3\xA9", 2 },
		{ { HOME, BS, L }, "", "ab\xC3\xA9", 0 },       // nothing before the start
		{ { END, DEL, R }, "", "ab\xC3\xA9", 4 },       // nothing after the end
	};
	for (auto const& c : cases)
	{
		begin("ab\x8E");
		for (unsigned key : c.keys)
		{
			EXPECT_TRUE(_editor.key_down(key));
		}
		if (!c.typed.empty())
		{
			_editor.type_chars(c.typed);
		}
		EXPECT_EQ(_editor.get_field_text(), c.field);
		EXPECT_EQ(_editor.get_sel_start(), c.caret);
		EXPECT_EQ(_editor.get_sel_end(), c.caret);
		// Closes the field so that the next case begins from a fresh one; after the last case it
		// also leaves no edit for the key tested below the loop.
		_editor.key_down(Editor::Key_ESCAPE);
	}
	EXPECT_FALSE(_editor.key_down('a'));
}

// Control+A once the caret moved: the whole field again, which typing
// replaces; without an edit it does nothing.
TEST_F(TextEntryTest, SelectAllTakesTheWholeFieldAgain)
{
	begin("ab\x8E");
	EXPECT_TRUE(_editor.key_down(Editor::Key_END));
	_editor.select_all();
	EXPECT_EQ(_editor.get_sel_start(), 0u);
	EXPECT_EQ(_editor.get_sel_end(), 4u);
	_editor.type_chars("zeta");
	EXPECT_EQ(_editor.get_field_text(), "zeta");
	_editor.key_down(Editor::Key_ESCAPE);
	_editor.select_all();
	EXPECT_FALSE(_editor.is_on_screen());
}

TEST_F(TextEntryTest, ValidatingAndCancellingKeys)
{
	// The three validating keys give back the typed text converted to one byte per character;
	// Escape leaves the text of the request.
	const struct { unsigned key; bool validated; const char* text; } cases[] = {
		{ Editor::Key_RETURN, true, "new \x8E" },
		{ Editor::Key_TAB, true, "new \x8E" },
		{ Editor::Key_KP_ENTER, true, "new \x8E" },
		{ Editor::Key_ESCAPE, false, "old" },
	};
	for (auto const& c : cases)
	{
		begin("old");
		_editor.type_chars("new \xC3\xA9");
		EXPECT_TRUE(_editor.key_down(c.key));
		EXPECT_FALSE(_editor.is_on_screen());
		EXPECT_FALSE(_editor.is_running());
		EXPECT_EQ(_editor.is_validated(), c.validated);
		EXPECT_EQ(_editor.get_text(), c.text);
	}
}

TEST_F(TextEntryTest, UnconvertibleTextIsRefusedAndKeptInTheField)
{
	const std::string too_long(300, 'x');
	const std::string longest(255, 'y');
	// 300 characters are refused and 255 are taken. The three-byte character is refused for
	// another reason: it has no one-byte form.
	const struct { std::string typed; bool taken; } cases[] = {
		{ too_long, false },
		{ "\xE4\xB8\xAD", false },
		{ longest, true },
	};
	for (auto const& c : cases)
	{
		begin("old");
		_editor.type_chars(c.typed);
		EXPECT_EQ(_editor.end_editing(true), c.taken ? 0 : -1);
		// A refusal returns -1 and leaves the field open with what was typed, so nothing is lost
		// until the edit is corrected or cancelled.
		EXPECT_EQ(_editor.is_on_screen(), !c.taken);
		EXPECT_EQ(_editor.get_text(), c.taken ? c.typed : "old");
		if (!c.taken)
		{
			EXPECT_FALSE(_editor.is_validated());
			EXPECT_EQ(_editor.get_field_text(), c.typed);
			_editor.opt_cancel_editing();
			EXPECT_FALSE(_editor.is_on_screen());
			EXPECT_EQ(_editor.get_text(), "old");
		}
	}
}

// No request was made, so ending or typing reports failure, and cancelling is harmless.
TEST_F(TextEntryTest, CancelWithoutAFieldDoesNothing)
{
	_editor.opt_cancel_editing();
	EXPECT_FALSE(_editor.is_running());
	EXPECT_EQ(_editor.end_editing(true), -1);
	EXPECT_FALSE(_editor.type_text("x", true));
}

}  // namespace
