#pragma once

#include "basic/DynArray.h"
#include "pengui/TextBox.h"
#include "pengui/TextFrame.h"

namespace pengui
{
class CtrlGroupItem;
class FontInterface;
}

// Several lines of text as a column of text boxes of one size, one box per
// line. Not a control: the owner puts the boxes into a control group.
class TextBoxMulti
{
public:
	explicit TextBoxMulti(int nbr_lines);
	virtual ~TextBoxMulti() = default;

	TextBoxMulti(TextBoxMulti const&) = delete;
	TextBoxMulti& operator=(TextBoxMulti const&) = delete;

	void set_dimension(int width, int line_height);
	// Of the first line, relative to the group.
	void set_coord(int x, int y);
	void refresh_coord();
	// Split at line feeds only: lines beyond the text are emptied, parts
	// beyond the last line are not shown.
	void set_text(const char* txt_0);
	void set_text_attrib(pengui::FontInterface const& font, long color, pengui::TextFrame::Justification just);
	void attach_to(pengui::CtrlGroupItem& group);
	void remove_from(pengui::CtrlGroupItem& group);
	void refresh_display();

	int get_nbr_lines() const { return int(_line_arr.size()); }
	pengui::TextBox& use_line(int index) { return _line_arr[size_t(index)]; }
	pengui::TextBox const& use_line(int index) const { return _line_arr[size_t(index)]; }

private:
	basic::DynArray<pengui::TextBox> _line_arr;
	int _x = 0;
	int _y = 0;
	int _width = 0;
	int _line_height = 0;
};
