/*
 * Lays out a fixed number of text boxes as a column and spreads one string over them. The
 * constructor sets the number of lines; size and position may then be set in either order, since
 * both setters recompute the coordinates.
 */
#include "synth/browser/TextBoxMulti.h"

#include "pengui/CtrlGroupItem.h"

#include <algorithm>
#include <string>

TextBoxMulti::TextBoxMulti(int nbr_lines)
{
	// A negative count gives no lines, and the loops below then do nothing.
	_line_arr.resize(size_t(std::max(nbr_lines, 0)));
}

void TextBoxMulti::set_dimension(int width, int line_height)
{
	_width = width;
	_line_height = line_height;
	for (size_t i = 0; i < _line_arr.size(); ++i)
	{
		_line_arr[i].set_box(pengui::Rect(0, 0, width, line_height));
		_line_arr[i].set_frame_size(pengui::Coord2D(width, line_height));
	}
	refresh_coord();
}

void TextBoxMulti::set_coord(int x, int y)
{
	_x = x;
	_y = y;
	refresh_coord();
}

void TextBoxMulti::refresh_coord()
{
	for (size_t i = 0; i < _line_arr.size(); ++i)
	{
		_line_arr[i].set_rel_coord(pengui::Coord2D(_x, _y + int(i) * _line_height));
	}
}

void TextBoxMulti::set_text(const char* txt_0)
{
	std::string rest = (txt_0 != nullptr) ? txt_0 : "";
	bool more_flag = true;
	for (size_t i = 0; i < _line_arr.size(); ++i)
	{
		if (! more_flag)
		{
			_line_arr[i].set_text("");
			continue;
		}
		const size_t lf = rest.find('\n');
		// Without a line feed, lf is npos and substr takes all that is left. "a\n\nb" in three
		// boxes gives "a", an empty line and "b".
		_line_arr[i].set_text(rest.substr(0, lf).c_str());
		if (lf == std::string::npos)
		{
			more_flag = false;
		}
		else
		{
			rest.erase(0, lf + 1);
		}
	}
}

void TextBoxMulti::set_text_attrib(pengui::FontInterface const& font, long color, pengui::TextFrame::Justification just)
{
	for (size_t i = 0; i < _line_arr.size(); ++i)
	{
		_line_arr[i].set_font(font);
		_line_arr[i].set_font_color(color);
		_line_arr[i].set_justification(just);
	}
}

void TextBoxMulti::attach_to(pengui::CtrlGroupItem& group)
{
	for (size_t i = 0; i < _line_arr.size(); ++i)
	{
		group.push_back(_line_arr[i]);
	}
}

void TextBoxMulti::remove_from(pengui::CtrlGroupItem& group)
{
	for (size_t i = 0; i < _line_arr.size(); ++i)
	{
		group.erase(_line_arr[i]);
	}
}

void TextBoxMulti::refresh_display()
{
	for (size_t i = 0; i < _line_arr.size(); ++i)
	{
		_line_arr[i].refresh_display();
	}
}
