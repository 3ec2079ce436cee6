// Xlib defines None and other plain names: it comes after our headers.
#include "brn/zwin/x11/XEventTranslator.h"

#include <X11/Xutil.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace brn::zwin
{

namespace
{

// Fills the part that all mouse records share. The location is relative to the window, and the
// modifiers are X's state mask passed on unchanged. X reports that mask as it stood just before
// the event, so the record of a press does not show its own button as held.
NativeEvent make_mouse(int32_t kind, int x, int y, unsigned int state)
{
	NativeEvent native(NativeEvent::Class_MOUSE, kind);
	native._window_location_flag = true;
	native._window_location = zgeo::Point(float(x), float(y));
	native._modifiers_flag = true;
	native._modifiers = state;
	return native;
}

// The text comes in Latin-1.
std::string latin1_to_utf8(char const* buf, int len)
{
	std::string utf8;
	for (int pos = 0; pos < len; ++pos)
	{
		const auto c = static_cast<unsigned char>(buf[pos]);
		if (c < 0x80)
		{
			utf8 += char(c);
		}
		else
		{
			// Latin-1 codes equal the Unicode code points, so two bytes are enough from 0x80 up:
			// 0xE9 gives 0xC3, then 0xA9.
			utf8 += char(0xC0 | (c >> 6));
			utf8 += char(0x80 | (c & 0x3F));
		}
	}
	return utf8;
}

}  // namespace

void XEventTranslator::translate(XEvent& event, std::vector<NativeEvent>& out)
{
	switch (event.type)
	{
	case ButtonPress:
		translate_button(event.xbutton, true, out);
		break;
	case ButtonRelease:
		translate_button(event.xbutton, false, out);
		break;
	case MotionNotify:
	{
		// A drag needs button 1 or 3 held; motion with only button 2 down counts as a plain move.
		const bool held_flag = (event.xmotion.state & (Button1Mask | Button3Mask)) != 0;
		out.push_back(make_mouse(
			held_flag ? NativeEvent::Kind_MOUSE_DRAGGED : NativeEvent::Kind_MOUSE_MOVED, event.xmotion.x,
			event.xmotion.y, event.xmotion.state));
		break;
	}
	case KeyPress:
		translate_key(event.xkey, true, out);
		break;
	case KeyRelease:
		translate_key(event.xkey, false, out);
		break;
	default:
		break;
	}
}

void XEventTranslator::translate_button(XButtonEvent const& event, bool press_flag, std::vector<NativeEvent>& out)
{
	if (event.button >= 4 && event.button <= 7)
	{
		// Wheel steps come as press and release: the press alone is the step.
		if (press_flag)
		{
			NativeEvent native = make_mouse(NativeEvent::Kind_MOUSE_WHEEL_MOVED, event.x, event.y, event.state);
			// Buttons 4 and 5 step along axis 1, 6 and 7 along axis 0; the lower button of each
			// pair counts +1. Button 7 thus gives axis 0, delta -1.
			native._wheel_axis = (event.button <= 5) ? 1 : 0;
			native._wheel_delta = (event.button == 4 || event.button == 6) ? 1 : -1;
			out.push_back(native);
		}
		return;
	}
	NativeEvent native = make_mouse(
		press_flag ? NativeEvent::Kind_MOUSE_DOWN : NativeEvent::Kind_MOUSE_UP, event.x, event.y, event.state);
	native._button = event.button;
	// Only a press may advance the count. A release repeats the count of the latest press, so both
	// halves of a double click carry 2.
	native._click_count = press_flag ? count_click(event) : _click_count;
	out.push_back(native);
}

uint32_t XEventTranslator::count_click(XButtonEvent const& event)
{
	// Time and distance are measured from the previous press, not from the first of the series.
	// Presses of one button in one place at 0, 300 and 600 ms count 1, 2, 3; another at 1001 ms
	// comes 401 ms later and starts again at 1. The coordinates are widened so that their
	// difference cannot overflow.
	const bool follows_flag = _click_count > 0 && event.button == _last_click_button
		&& event.time - _last_click_time <= DOUBLE_CLICK_MS
		&& std::abs(int64_t(event.x) - _last_click_x) <= DOUBLE_CLICK_DISTANCE
		&& std::abs(int64_t(event.y) - _last_click_y) <= DOUBLE_CLICK_DISTANCE;
	_click_count = follows_flag ? _click_count + 1 : 1;
	_last_click_button = event.button;
	_last_click_time = event.time;
	_last_click_x = event.x;
	_last_click_y = event.y;
	return _click_count;
}

void XEventTranslator::translate_key(XKeyEvent& event, bool press_flag, std::vector<NativeEvent>& out)
{
	int32_t kind = NativeEvent::Kind_KEY_UP;
	if (press_flag)
	{
		// The insertion fails when the keycode is already in the set, which makes this press a
		// repeat. The release must erase the code, or the next press would also pass for a repeat.
		kind = _keys_down.insert(event.keycode).second ? NativeEvent::Kind_KEY_DOWN : NativeEvent::Kind_KEY_REPEAT;
	}
	else
	{
		_keys_down.erase(event.keycode);
	}
	NativeEvent native(NativeEvent::Class_KEYBOARD, kind);
	native._modifiers_flag = true;
	native._modifiers = event.state;
	// The key's first column: the key as typed without shift.
	const KeySym keysym = XLookupKeysym(&event, 0);
	native._keysym_flag = (keysym != NoSymbol);
	native._keysym = uint32_t(keysym);
	out.push_back(native);
	if (!press_flag)
	{
		return;
	}
	char buf[32] = {};
	KeySym typed_sym = NoSymbol;
	// This lookup applies the modifiers, unlike the one above. The buffer is not terminated, so
	// len alone bounds the text. Ctrl+A gives 0x01 and Enter 0x0D, so both yield a key record
	// without text.
	const int len = XLookupString(&event, buf, int(sizeof(buf)), &typed_sym, nullptr);
	// Control characters are commands, not text.
	if (len > 0 && static_cast<unsigned char>(buf[0]) >= 0x20 && buf[0] != 0x7F)
	{
		NativeEvent text(NativeEvent::Class_TEXT, NativeEvent::Kind_TEXT_UNICODE_FOR_KEY);
		text._text_flag = true;
		text._text = latin1_to_utf8(buf, len);
		text._raw_key_flag = true;
		// Tells the reader of the text whether a first press or a repeat typed it.
		text._raw_key_kind = kind;
		text._modifiers_flag = true;
		text._modifiers = event.state;
		text._keysym_flag = native._keysym_flag;
		text._keysym = native._keysym;
		out.push_back(text);
	}
}

}  // namespace brn::zwin
