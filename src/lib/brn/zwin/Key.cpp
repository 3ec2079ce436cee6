/*
 * Builds key combinations from native key events, compares and joins them, and translates them for
 * native menus. A key may carry a letter index (0 to 25 for a to z), a key code, or both, with -1
 * for the one it lacks, next to three modifier flags. Where both are present the letter is
 * preferred, by equality and by the menu conversion.
 */
#include "brn/zwin/Key.h"

#include "brn/zwin/Key_KeyMap.h"

namespace brn::zwin
{

namespace
{

constexpr int NBR_LETTERS = 26;
constexpr KeyCode KEY_CODE_SPACE = 3;
// The native menu glyph for the space bar.
constexpr short MENU_GLYPH_SPACE = 9;

// Latin letter keysyms are their ASCII codes.
KeyChar letter_of_keysym(uint32_t keysym)
{
	if (keysym >= 'a' && keysym <= 'z')
	{
		return static_cast<KeyChar>(keysym - 'a');
	}
	if (keysym >= 'A' && keysym <= 'Z')
	{
		return static_cast<KeyChar>(keysym - 'A');
	}
	return -1;
}

}  // namespace

Key const Key::None;

Key::Key(KeyChar c)
:	_key_char(c)
{
}

Key::Key(Native const& native)
:	_shift_flag((native._state & _shift_mask) != 0)
,	_alt_flag((native._state & _alt_mask) != 0)
,	_command_flag((native._state & _command_mask) != 0)
{
	// An event of modifiers alone keeps the flags set above and gets neither letter nor key code.
	if (native._modifiers_only_flag || native._keysym == 0)
	{
		return;
	}
	// Both 'c' and 'C' give 2, and the lookup below is then made with 'c'.
	_key_char = letter_of_keysym(native._keysym);
	// A shifted letter may arrive as its upper-case keysym; the table holds
	// the unshifted one.
	uint32_t const keysym = (_key_char >= 0) ? static_cast<uint32_t>('a' + _key_char) : native._keysym;
	_key_code = Key_KeyMap::use_instance().get_key_code(keysym);
}

bool Key::operator==(Key const& other) const
{
	if (_shift_flag != other._shift_flag || _alt_flag != other._alt_flag || _command_flag != other._command_flag)
	{
		return false;
	}
	// The right-hand key decides what is compared: its letter if it has one, else its key code;
	// with neither, the left must be bare too.
	if (other._key_char != -1)
	{
		return _key_char == other._key_char;
	}
	if (other._key_code != -1)
	{
		return _key_code == other._key_code;
	}
	return _key_code == -1 && _key_char == -1;
}

bool Key::operator<(Key const& other) const
{
	if (other._key_char != -1 && _key_char != other._key_char)
	{
		return _key_char < other._key_char;
	}
	if (_key_code != other._key_code)
	{
		return _key_code < other._key_code;
	}
	if (_shift_flag != other._shift_flag)
	{
		return !_shift_flag;
	}
	if (_alt_flag != other._alt_flag)
	{
		return !_alt_flag;
	}
	if (_command_flag != other._command_flag)
	{
		return !_command_flag;
	}
	return false;
}

bool Key::to_menu_item_command_key(unsigned char& virtual_key, unsigned short& value) const
{
	// Letter 2 gives 'C' with virtual_key 0; other keys give a scan code with virtual_key 1. On
	// false both outputs are left as they were.
	if (_key_char >= 0 && _key_char < NBR_LETTERS)
	{
		virtual_key = 0;
		value = static_cast<unsigned short>('A' + _key_char);
		return true;
	}
	if (_key_code >= 0 && _key_code < Key_KeyMap::NBR_KEY_CODES)
	{
		virtual_key = 1;
		value = static_cast<unsigned short>(Key_KeyMap::get_scan_code(_key_code));
		return true;
	}
	return false;
}

bool Key::to_menu_item_key_glyph(short& glyph) const
{
	if (_key_code == KEY_CODE_SPACE)
	{
		glyph = MENU_GLYPH_SPACE;
		return true;
	}
	return false;
}

Key operator+(Key const& a, Key const& b)
{
	Key sum;
	sum.set_shift_modifier(a.has_shift_modifier() || b.has_shift_modifier());
	sum.set_alt_modifier(a.has_alt_modifier() || b.has_alt_modifier());
	sum.set_command_modifier(a.has_command_modifier() || b.has_command_modifier());
	// The modifiers of both are merged, but letter and code come from one operand: a, unless it
	// has neither, then b.
	if (a.get_key_code() != -1)
	{
		sum.set_key_code(a.get_key_code());
		sum.set_key_char(a.get_key_char());
	}
	else if (a.get_key_char() != -1)
	{
		sum.set_key_char(a.get_key_char());
	}
	else
	{
		sum.set_key_code(b.get_key_code());
		sum.set_key_char(b.get_key_char());
	}
	return sum;
}

}  // namespace brn::zwin
