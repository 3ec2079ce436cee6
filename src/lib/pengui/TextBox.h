#pragma once

#include "pengui/ControlInterface.h"
#include "pengui/TextFrame.h"

#include <string>

namespace pengui
{

class FontInterface;

// One line of text in a bitmap font over an optional background and under
// an optional mask. A press sends custom event 1 with the click or, when the
// box is editable, opens the window's in-place editor over the text frame;
// a validated edit replaces the text and sends custom event 2.
class TextBox : public ControlInterface
{
public:
	static constexpr long EVENT_CLICKED = 1;
	static constexpr long EVENT_TEXT_ENTERED = 2;

	TextBox() = default;
	~TextBox() override = default;

	// Not owned. A box without a font draws no text.
	void set_font(FontInterface const& font) { _font_ptr = &font; }
	// The text frame's top-left corner lies at the control's position minus this point.
	void set_text_hot_point(Coord2D const& hot) { _text_hot = hot; }
	Coord2D const& get_text_hot_point() const { return _text_hot; }
	void set_editable_flag(bool flag) { _editable_flag = flag; }

	void set_frame_size(Coord2D const& size);
	Coord2D const& get_frame_size() const { return _frame.get_size(); }
	void set_justification(TextFrame::Justification just);
	TextFrame::Justification get_justification() const { return _frame.get_justification(); }
	// 0xRRGGBB
	void set_font_color(long rgb);
	void set_font_color(int r, int g, int b);
	long get_font_color() const { return _frame.get_font_color(); }
	void set_text(char const* text_0);
	char const* get_text() const { return _frame.get_text(); }
	// Shown by the editor with each edit.
	void set_legend(std::string const& legend) { _legend = legend; }
	std::string const& get_legend() const { return _legend; }
	void set_background(Picture const& pic);
	void set_mask(Picture const& pic);

	// Answers the window's answer to the edit request (0: the edit runs).
	int begin_editing();
	bool is_editing() const { return _editing_flag; }

	// Asks a running edit to stop; the result still comes back.
	void stop_user_action() override;

protected:
	int redraw(Redraw& msg) override;
	int mouse_click(MouseClick& msg) override;
	int text_input_finished(TextInputFinished& msg) override;

private:
	enum PicFlag
	{
		PicFlag_BACKGROUND = 1,
		PicFlag_MASK = 2
	};

	Picture _background;
	Picture _mask;
	Coord2D _text_hot;
	TextFrame _frame;
	std::string _legend;
	FontInterface const* _font_ptr = nullptr;
	int _pic_flags = 0;
	bool _editable_flag = false;
	bool _editing_flag = false;
};

}  // namespace pengui
