#pragma once

#include "pengui/Rect.h"
#include "pengui/TextLineEditorInterface.h"

#include <cstddef>
#include <string>

namespace pengui::headless
{

// In-place text entry without a display: the field is shown by begin with
// its whole text selected, then the test (or a display back end) types and
// presses keys. The field holds UTF-8; the edited text goes out in the
// Mac OS Roman set of stored texts, at most MAX_TEXT_LEN bytes.
class TextLineEditorImpl : public TextLineEditorInterface
{
public:
	static constexpr size_t MAX_TEXT_LEN = 255;

	// Key symbols of the X keyboard protocol.
	enum Key : unsigned
	{
		Key_BACKSPACE = 0xFF08,
		Key_TAB = 0xFF09,
		Key_RETURN = 0xFF0D,
		Key_ESCAPE = 0xFF1B,
		Key_HOME = 0xFF50,
		Key_LEFT = 0xFF51,
		Key_RIGHT = 0xFF53,
		Key_END = 0xFF57,
		Key_KP_ENTER = 0xFF8D,
		Key_DELETE = 0xFFFF
	};

	Rect const& get_zone() const { return _zone; }
	std::string const& get_legend() const { return _legend; }
	bool is_on_screen() const { return _on_screen_flag; }
	std::string const& get_field_text() const { return _field; }
	// Byte offsets into the field; equal when only the caret shows.
	size_t get_sel_start() const { return _sel_start; }
	size_t get_sel_end() const { return _sel_end; }

	// Replaces the selection with UTF-8 text.
	void type_chars(std::string const& utf8);
	// Return, Tab and keypad Enter validate, Escape cancels; false for keys
	// the field does not know.
	bool key_down(unsigned key);
	// The whole field, as Control+A selects it.
	void select_all();

	// Ends the edit. A validated text without a Mac OS Roman form of at most
	// MAX_TEXT_LEN bytes is refused: the field stays, with the user's text,
	// and the answer is -1.
	int end_editing(bool validated_flag);

	// Replaces the whole field and ends the edit; false when no edit runs or
	// the text was refused.
	bool type_text(std::string const& text, bool validated_flag);
	// Cancels a running edit, as a closing window does.
	void opt_cancel_editing();
	// Ends a running edit with what was typed, as a click outside the field
	// does (a name typed and then SAVE pressed is the name saved); a text
	// the control cannot take cancels it.
	void opt_end_editing();

private:
	int do_begin(TextInputRequest const& req) override;
	int do_stop() override;

	void move_caret(size_t pos);
	size_t prev_char(size_t pos) const;
	size_t next_char(size_t pos) const;
	void erase_selection();

	Rect _zone;
	std::string _legend;
	std::string _field;
	size_t _sel_start = 0;
	size_t _sel_end = 0;
	bool _on_screen_flag = false;
};

}  // namespace pengui::headless
