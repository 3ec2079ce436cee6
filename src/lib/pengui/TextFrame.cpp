/*
 * Stores the text and builds its display form on demand: set_text only marks the mapped copy as
 * stale, and the next get_mapped_text rebuilds it.
 */
#include "pengui/TextFrame.h"

#include "pengui/SystemFnc.h"

namespace pengui
{

TextFrame::TextFrame()
{
	_text.reserve(128);
}

void TextFrame::set_font_color(int r, int g, int b)
{
	_font_color = (long(r) << 16) + (long(g) << 8) + long(b);
}

void TextFrame::set_text(char const* text_0)
{
	// A null pointer counts as an empty text.
	_text = (text_0 != nullptr) ? text_0 : "";
	_mapped_flag = false;
}

std::string const& TextFrame::get_mapped_text() const
{
	if (!_mapped_flag)
	{
		_mapped_text.resize(_text.size());
		for (size_t k = 0; k < _text.size(); ++k)
		{
			// Without the unsigned cast, bytes above 127 could reach the mapping as negative
			// numbers.
			_mapped_text [k] = char(SystemFnc::map_char_for_disp(static_cast<unsigned char>(_text [k])));
		}
		_mapped_flag = true;
	}
	return _mapped_text;
}

}  // namespace pengui
