/*
 * Edits one line of UTF-8 text through typed characters and key codes, between do_begin and
 * do_stop. The selection is a pair of byte offsets, start not after end; typing and deleting erase
 * it and leave a caret, which is the case of equal offsets. end_editing finishes an edit: it
 * converts the field to Mac OS Roman when validated, then reports the outcome and stops.
 */
#include "pengui/headless/TextLineEditorImpl.h"

#include "pengui/MacRoman.h"
#include "pengui/TextInputRequest.h"

namespace pengui::headless
{

namespace
{

bool is_follow_byte(char c)
{
	// UTF-8 continuation bytes have the form 10xxxxxx: in 0xC3 0xA9, one character, the second
	// byte matches.
	return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

void TextLineEditorImpl::type_chars(std::string const& utf8)
{
	erase_selection();
	_field.insert(_sel_start, utf8);
	move_caret(_sel_start + utf8.size());
}

bool TextLineEditorImpl::key_down(unsigned key)
{
	switch (key)
	{
	case Key_ESCAPE:
		end_editing(false);
		return true;
	case Key_RETURN:
	case Key_TAB:
	case Key_KP_ENTER:
		end_editing(true);
		return true;
	case Key_BACKSPACE:
		if (_sel_start == _sel_end)
		{
			// A bare caret is first widened to the character before it, so one erase serves both
			// cases; at offset 0 the selection stays empty.
			_sel_start = prev_char(_sel_start);
		}
		erase_selection();
		return true;
	case Key_DELETE:
		if (_sel_start == _sel_end)
		{
			_sel_end = next_char(_sel_end);
		}
		erase_selection();
		return true;
	case Key_LEFT:
		// A selection collapses to its left end; a bare caret steps back one character.
		move_caret((_sel_start != _sel_end) ? _sel_start : prev_char(_sel_start));
		return true;
	case Key_RIGHT:
		move_caret((_sel_start != _sel_end) ? _sel_end : next_char(_sel_end));
		return true;
	case Key_HOME:
		move_caret(0);
		return true;
	case Key_END:
		move_caret(_field.size());
		return true;
	default:
		return false;
	}
}

void TextLineEditorImpl::select_all()
{
	if (_on_screen_flag)
	{
		_sel_start = 0;
		_sel_end = _field.size();
	}
}

int TextLineEditorImpl::end_editing(bool validated_flag)
{
	if (!_on_screen_flag)
	{
		return -1;
	}
	if (validated_flag)
	{
		std::string roman;
		// Converted before anything is stored, so a refusal leaves the stored text, the field and
		// the edit as they were.
		if (!MacRoman::from_utf8(roman, _field, MAX_TEXT_LEN))
		{
			return -1;
		}
		set_text(roman);
	}
	validate(validated_flag);
	return stop();
}

bool TextLineEditorImpl::type_text(std::string const& text, bool validated_flag)
{
	if (!is_running())
	{
		return false;
	}
	_sel_start = 0;
	_sel_end = _field.size();
	type_chars(text);
	return end_editing(validated_flag) == 0;
}

void TextLineEditorImpl::opt_cancel_editing()
{
	if (_on_screen_flag)
	{
		end_editing(false);
	}
}

void TextLineEditorImpl::opt_end_editing()
{
	// A refused text leaves the edit running, so it is cancelled instead.
	if (_on_screen_flag && end_editing(true) != 0)
	{
		end_editing(false);
	}
}

int TextLineEditorImpl::do_begin(TextInputRequest const& req)
{
	_zone = req.get_zone();
	_legend = req.get_legend();
	_field = MacRoman::to_utf8(req.get_text().c_str());
	_sel_start = 0;
	_sel_end = _field.size();
	_on_screen_flag = true;
	validate(false);
	run(true);
	return 0;
}

int TextLineEditorImpl::do_stop()
{
	_on_screen_flag = false;
	run(false);
	return 0;
}

void TextLineEditorImpl::move_caret(size_t pos)
{
	_sel_start = pos;
	_sel_end = pos;
}

size_t TextLineEditorImpl::prev_char(size_t pos) const
{
	if (pos == 0)
	{
		return 0;
	}
	--pos;
	while (pos > 0 && is_follow_byte(_field[pos]))
	{
		--pos;
	}
	return pos;
}

size_t TextLineEditorImpl::next_char(size_t pos) const
{
	if (pos >= _field.size())
	{
		return _field.size();
	}
	++pos;
	while (pos < _field.size() && is_follow_byte(_field[pos]))
	{
		++pos;
	}
	return pos;
}

void TextLineEditorImpl::erase_selection()
{
	_field.erase(_sel_start, _sel_end - _sel_start);
	_sel_end = _sel_start;
}

}  // namespace pengui::headless
