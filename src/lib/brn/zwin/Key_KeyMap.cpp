#include "brn/zwin/Key_KeyMap.h"

namespace brn::zwin
{

namespace
{

// The keypad's enter key gives the same key as return.
constexpr uint32_t KEYSYM_KP_ENTER = 0xFF8D;
// Some layouts and input tools give Shift+Tab as a keysym of its own.
constexpr uint32_t KEYSYM_ISO_LEFT_TAB = 0xFE20;

}  // namespace

// X11 keysyms, in the order of the portable key codes. Letters and punctuation
// are the unshifted keysyms of a US layout; the ISO section key is the one left
// of 1 (grave).
std::array<uint32_t, Key_KeyMap::NBR_KEY_CODES> const Key_KeyMap::_scan_code_arr = {
	// return, escape, tab, space, backspace, forward delete
	0xFF0D, 0xFF1B, 0xFF09, 0x0020, 0xFF08, 0xFFFF,
	// keypad plus, minus, multiply, divide, decimal point, 0
	0xFFAB, 0xFFAD, 0xFFAA, 0xFFAF, 0xFFAE, 0xFFB0,
	// keypad 1 to 9
	0xFFB1, 0xFFB2, 0xFFB3, 0xFFB4, 0xFFB5, 0xFFB6, 0xFFB7, 0xFFB8, 0xFFB9,
	// page up, page down, home, end
	0xFF55, 0xFF56, 0xFF50, 0xFF57,
	// left, right, down, up
	0xFF51, 0xFF53, 0xFF54, 0xFF52,
	// F1 to F20
	0xFFBE, 0xFFBF, 0xFFC0, 0xFFC1, 0xFFC2, 0xFFC3, 0xFFC4, 0xFFC5, 0xFFC6, 0xFFC7,
	0xFFC8, 0xFFC9, 0xFFCA, 0xFFCB, 0xFFCC, 0xFFCD, 0xFFCE, 0xFFCF, 0xFFD0, 0xFFD1,
	// Q W E R T Y U I O P [ ]
	'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', '[', ']',
	// A S D F G H J K L ; ' backslash
	'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', ';', '\'', '\\',
	// Z X C V B N M , . / and the ISO section key
	'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '/', '`',
	// 1 2 3 4 5 6 7 8 9 0 - =
	'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '='
};

Key_KeyMap::Key_KeyMap()
{
	for (int code = 0; code < NBR_KEY_CODES; ++code)
	{
		_map[_scan_code_arr[static_cast<size_t>(code)]] = code;
	}
	_map[KEYSYM_KP_ENTER] = RETURN_CODE;
	_map[KEYSYM_ISO_LEFT_TAB] = TAB_CODE;
}

KeyCode Key_KeyMap::get_key_code(uint32_t keysym) const
{
	auto const it = _map.find(keysym);
	return (it == _map.end()) ? -1 : it->second;
}

uint32_t Key_KeyMap::get_scan_code(KeyCode code)
{
	if (code < 0 || code >= NBR_KEY_CODES)
	{
		return 0;
	}
	return _scan_code_arr[static_cast<size_t>(code)];
}

}  // namespace brn::zwin
