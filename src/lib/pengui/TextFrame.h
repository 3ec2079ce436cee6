#pragma once

#include "pengui/Coord2D.h"

#include <string>

namespace pengui
{

// One line of text with the frame it is laid out in, its justification and
// its colour, as the fonts print it.
class TextFrame
{
public:
	enum Justification : int
	{
		Justification_LEFT = 0,
		Justification_CENTER,
		// Printing treats every other value as right too.
		Justification_RIGHT
	};

	TextFrame();

	void set_size(Coord2D const& size) { _size = size; }
	Coord2D const& get_size() const { return _size; }
	void set_justification(Justification just) { _justification = just; }
	Justification get_justification() const { return _justification; }
	// 0xRRGGBB
	void set_font_color(long rgb) { _font_color = rgb; }
	// The components are not masked: a blue of 256 carries into green.
	void set_font_color(int r, int g, int b);
	long get_font_color() const { return _font_color; }

	void set_text(char const* text_0);
	char const* get_text() const { return _text.c_str(); }
	// The text with each byte mapped for display; rebuilt after set_text.
	std::string const& get_mapped_text() const;

private:
	Coord2D _size;
	Justification _justification = Justification_LEFT;
	long _font_color = 0x808080;
	std::string _text;
	mutable std::string _mapped_text;
	mutable bool _mapped_flag = false;
};

}  // namespace pengui
