/*
 * Turns parsed script steps into native events and dispatches them to the front shown window of
 * the headless desktop. inject looks that window up afresh for each step; mouse and key steps then
 * go through send_mouse or send_key, which fill in the events and hand them to send. The mask of
 * held buttons lasts from one step to the next, so a move between a press and a release becomes a
 * drag. Menu steps go to the menu bar instead, and a snapshot writes the window's part of the
 * desktop's framebuffer.
 */
#include "brn/zwin/headless/InputInjectorHeadless.h"

#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/MenuBarImpl.h"
#include "brn/zwin/headless/NativeEvent.h"
#include "brn/zwin/headless/WindowImpl.h"


namespace brn::zwin
{

namespace
{

// X11 button masks.
constexpr uint32_t BUTTON1_MASK = 1u << 8;

uint32_t button_mask(int64_t button)
{
	// Button 1 gives 0x100, 2 gives 0x200 and 3 gives 0x400. The button must be at least 1, or the
	// shift count would be negative.
	return BUTTON1_MASK << (button - 1);
}

// The keysym of a typed character, as X11 numbers them: Latin-1 as itself,
// the rest of Unicode above 0x1000000.
uint32_t keysym_of(char32_t cp)
{
	// 'é' (U+00E9) stays 0xE9, while '€' (U+20AC) becomes 0x010020AC.
	return (cp < 0x100) ? uint32_t(cp) : 0x01000000u + uint32_t(cp);
}

// The next character of a UTF-8 text that the script reader checked.
char32_t next_char(std::string const& text, size_t& pos)
{
	const unsigned char c = static_cast<unsigned char>(text [pos]);
	const int len = (c < 0x80) ? 1 : ((c >> 5) == 0x6) ? 2 : ((c >> 4) == 0xE) ? 3 : 4;
	// The mask keeps 5, 4 or 3 payload bits of the lead byte for 2, 3 or 4 bytes. C3 A9 gives 3,
	// then (3 << 6) | 0x29 = 0xE9.
	char32_t cp = (len == 1) ? c : (c & (0xFF >> (len + 1)));
	for (int k = 1; k < len && pos + size_t(k) < text.size(); ++k)
	{
		cp = (cp << 6) | (static_cast<unsigned char>(text [pos + size_t(k)]) & 0x3F);
	}
	pos += size_t(len);
	return cp;
}

}  // namespace

int InputInjectorHeadless::inject(InputScript::Step const& step)
{
	// Comes before the window lookup, so a menu item can run while no window is shown.
	if (step._op == InputScript::Op_MENU)
	{
		return MenuBarImpl::use_instance().run_item(step._text) ? 0 : -1;
	}
	WindowImpl* const window_ptr = HeadlessDisplay::use_instance().get_active_window();
	if (window_ptr == nullptr)
	{
		return -1;
	}
	WindowImpl& window = *window_ptr;
	switch (step._op)
	{
	case InputScript::Op_CLOSE:
	{
		NativeEvent event(NativeEvent::Class_WINDOW, NativeEvent::Kind_WINDOW_CLOSE);
		window.dispatch(event);
		return 0;
	}
	case InputScript::Op_MOVE:
		return send_mouse(window, (_buttons_held != 0) ? NativeEvent::Kind_MOUSE_DRAGGED : NativeEvent::Kind_MOUSE_MOVED, step);
	case InputScript::Op_PRESS:
	{
		// The mask changes after the down event here, but before the up event in the release
		// below, so neither event's modifiers include the button that changes.
		const int ret = send_mouse(window, NativeEvent::Kind_MOUSE_DOWN, step);
		_buttons_held |= button_mask(step._value);
		return ret;
	}
	case InputScript::Op_RELEASE:
		_buttons_held &= ~button_mask(step._value);
		return send_mouse(window, NativeEvent::Kind_MOUSE_UP, step);
	case InputScript::Op_WHEEL:
	{
		// The pointer goes there first, as on a real desktop: the view
		// takes the wheel where the pointer is. Then one event a step.
		int ret = send_mouse(window, (_buttons_held != 0) ? NativeEvent::Kind_MOUSE_DRAGGED : NativeEvent::Kind_MOUSE_MOVED, step);
		// A value of -3 sends the move above and then three wheel events with a delta of -1 each.
		const int64_t nbr = (step._value < 0) ? -step._value : step._value;
		for (int64_t k = 0; k < nbr && ret == 0; ++k)
		{
			ret = send_mouse(window, NativeEvent::Kind_MOUSE_WHEEL_MOVED, step);
		}
		return ret;
	}
	case InputScript::Op_TYPE:
	{
		int ret = 0;
		for (size_t pos = 0; pos < step._text.size() && ret == 0; )
		{
			// next_char moves pos past the character, so start and pos bound the UTF-8 bytes that
			// go along as its text.
			const size_t start = pos;
			const char32_t cp = next_char(step._text, pos);
			ret = send_key(window, keysym_of(cp), 0, step._text.substr(start, pos - start));
		}
		return ret;
	}
	case InputScript::Op_KEY:
	{
		// A printable key without Control types its character too.
		const uint32_t sym = uint32_t(step._value);
		std::string text;
		// shift+a types 'A' while its keysym stays that of 'a'; ctrl+a leaves the text empty, so
		// send_key sends only key down and key up.
		if ((step._modifiers & InputScript::MOD_CTRL) == 0 && sym >= 0x20 && sym < 0x7F)
		{
			char c = char(sym);
			if ((step._modifiers & InputScript::MOD_SHIFT) != 0 && c >= 'a' && c <= 'z')
			{
				c = char(c - 'a' + 'A');
			}
			text.assign(1, c);
		}
		return send_key(window, sym, step._modifiers, text);
	}
	// Frame, snapshot and await steps would end here, but InputPlayer deals with them itself and
	// does not pass them to inject.
	default:
		return -1;
	}
}

int InputInjectorHeadless::send_mouse(WindowImpl& window, int32_t kind, InputScript::Step const& step)
{
	NativeEvent event(NativeEvent::Class_MOUSE, kind);
	const zgeo::Point origin = window.get_origin();
	event._window_location_flag = true;
	event._window_location = zgeo::Point(float(step._x), float(step._y));
	event._global_location_flag = true;
	event._global_location = zgeo::Point(origin._x + float(step._x), origin._y + float(step._y));
	event._modifiers_flag = true;
	event._modifiers = _buttons_held;
	if (kind == NativeEvent::Kind_MOUSE_DOWN || kind == NativeEvent::Kind_MOUSE_UP)
	{
		event._button = uint32_t(step._value);
		event._click_count = 1;
	}
	if (kind == NativeEvent::Kind_MOUSE_WHEEL_MOVED)
	{
		event._wheel_axis = 1;
		event._wheel_delta = (step._value > 0) ? 1 : -1;
	}
	// Set before the dispatch, so a handler that asks the desktop for the mouse location gets the
	// position of this event.
	HeadlessDisplay::use_instance().set_mouse_location(event._global_location);
	return send(window, event);
}

int InputInjectorHeadless::send_key(WindowImpl& window, uint32_t keysym, uint32_t modifiers, std::string const& text)
{
	NativeEvent down(NativeEvent::Class_KEYBOARD, NativeEvent::Kind_KEY_DOWN);
	down._modifiers_flag = true;
	down._modifiers = modifiers;
	down._keysym_flag = true;
	down._keysym = keysym;
	send(window, down);
	if (! text.empty())
	{
		NativeEvent typed(NativeEvent::Class_TEXT, NativeEvent::Kind_TEXT_UNICODE_FOR_KEY);
		typed._text_flag = true;
		typed._text = text;
		typed._raw_key_flag = true;
		typed._raw_key_kind = NativeEvent::Kind_KEY_DOWN;
		typed._modifiers_flag = true;
		typed._modifiers = modifiers;
		typed._keysym_flag = true;
		typed._keysym = keysym;
		send(window, typed);
	}
	// Copied so that the release carries the same keysym and modifiers as the press; it goes out
	// last, after the text.
	NativeEvent up = down;
	up._kind = NativeEvent::Kind_KEY_UP;
	send(window, up);
	return 0;
}

int InputInjectorHeadless::send(WindowImpl& window, NativeEvent& event)
{
	// Whether a window or a frame takes the event is theirs: the step was played.
	window.dispatch(event);
	return 0;
}

int InputInjectorHeadless::snapshot(std::string const& path)
{
	WindowImpl* const window_ptr = HeadlessDisplay::use_instance().get_active_window();
	if (window_ptr == nullptr)
	{
		return -1;
	}
	return HeadlessDisplay::use_instance().write_png(path, window_ptr->get_content_rect());
}

}  // namespace brn::zwin
