/*
 * Draws a line of text between a background and a mask, and has the window edit it by exchanging
 * messages. begin_editing sends the request upward and marks the edit as running when the answer
 * is 0; the new text arrives later in text_input_finished, which stores it only if it was
 * validated. While _editing_flag is set, presses do nothing.
 */
#include "pengui/TextBox.h"

#include "pengui/FontInterface.h"
#include "pengui/MouseClick.h"
#include "pengui/Redraw.h"
#include "pengui/TextInputFinished.h"
#include "pengui/TextInputRequest.h"
#include "pengui/TextInputStop.h"
#include "pengui/ctrl_fnc.h"

namespace pengui
{

void TextBox::set_frame_size(Coord2D const& size)
{
	_frame.set_size(size);
	invalidate_all();
}

void TextBox::set_justification(TextFrame::Justification just)
{
	_frame.set_justification(just);
	invalidate_all();
}

void TextBox::set_font_color(long rgb)
{
	_frame.set_font_color(rgb);
	invalidate_all();
}

void TextBox::set_font_color(int r, int g, int b)
{
	_frame.set_font_color(r, g, b);
	invalidate_all();
}

void TextBox::set_text(char const* text_0)
{
	_frame.set_text(text_0);
	invalidate_all();
}

void TextBox::set_background(Picture const& pic)
{
	_background = pic;
	_pic_flags |= PicFlag_BACKGROUND;
}

void TextBox::set_mask(Picture const& pic)
{
	_mask = pic;
	_pic_flags |= PicFlag_MASK;
}

int TextBox::begin_editing()
{
	// An edit that is still running is asked to stop before a new one is requested.
	stop_user_action();
	Coord2D const& pos = get_coord();
	// With the control at x = 100 and a hot point x of 10, the edit zone starts at x = 90.
	int const left = pos.x - _text_hot.x;
	int const top = pos.y - _text_hot.y;
	Coord2D const& size = _frame.get_size();
	TextInputRequest request(*this, _frame.get_text(), Rect(left, top, left + size.x, top + size.y),
	                         _legend);
	int const ret = send_message(request);
	if (ret == 0)
	{
		_editing_flag = true;
	}
	return ret;
}

void TextBox::stop_user_action()
{
	if (_editing_flag)
	{
		// The flag is not cleared here: text_input_finished does that when the result arrives.
		TextInputStop msg(false);
		send_message(msg);
	}
}

int TextBox::redraw(Redraw& msg)
{
	RenderingBufferInterface& buf = msg.get_rend_buf_ref();
	Rect const zone = local_zone(*this, msg);
	if ((_pic_flags & PicFlag_BACKGROUND) != 0)
	{
		_background.blit(zone, buf);
	}
	if (_font_ptr != nullptr)
	{
		_font_ptr->print(zone.moved(_text_hot), buf, _frame);
	}
	if ((_pic_flags & PicFlag_MASK) != 0)
	{
		_mask.blit(zone, buf);
	}
	return 0;
}

int TextBox::mouse_click(MouseClick& msg)
{
	if (msg.get_state() == MouseClick::MouseState_RELEASED || _editing_flag || !is_enable())
	{
		return 0;
	}
	if (_editable_flag)
	{
		begin_editing();
	}
	else
	{
		send_custom_event(EVENT_CLICKED, &msg);
	}
	// A press that was used answers 1; releases and ignored presses answer 0 above.
	return 1;
}

int TextBox::text_input_finished(TextInputFinished& msg)
{
	if (_editing_flag && msg.is_validated())
	{
		_frame.set_text(msg.get_text().c_str());
		_editing_flag = false;
		send_custom_event(EVENT_TEXT_ENTERED, nullptr);
		refresh_display();
	}
	_editing_flag = false;
	return 0;
}

}  // namespace pengui
