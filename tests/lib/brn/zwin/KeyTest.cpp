/*
 * Checks how a key is made from a native state and keysym, from a letter index or from a key code,
 * and how keys then compare, sort, add up and turn into menu shortcuts. A key holds a code and a
 * letter index, either of which is -1 when absent, beside its shift, alt and command flags. The
 * helpers build keys with just some of these parts, and the tests rely on that to show which part
 * decides a result.
 */
#include "brn/zwin/Key.h"
#include "brn/zwin/Key_KeyMap.h"

#include <gtest/gtest.h>

#include <set>

using brn::zwin::Key;
using brn::zwin::Key_KeyMap;

namespace
{

Key native_key(uint32_t state, uint32_t keysym, bool modifiers_only = false)
{
	Key::Native native;
	native._state = state;
	native._keysym = keysym;
	native._modifiers_only_flag = modifiers_only;
	return Key(native);
}

// The key comes in by value, so the caller's key stays as it was. All three flags are written, so
// a false clears a flag set earlier.
Key with_modifiers(Key key, bool shift, bool alt, bool command)
{
	key.set_shift_modifier(shift);
	key.set_alt_modifier(alt);
	key.set_command_modifier(command);
	return key;
}

// Sets the code alone: code_key(61) has no letter, while native_key(0, 'a') has both code 61 and
// letter 0.
Key code_key(int code)
{
	Key key;
	key.set_key_code(code);
	return key;
}

}  // namespace

TEST(KeyKeyMapTest, NativeKeysGiveThePortableCodes)
{
	struct Case
	{
		uint32_t keysym;
		int code;
		// Counted from 'a' as 0, so 'q' is 16 and 'z' is 25.
		int letter;
	};
	Case const case_arr[] = {
		{ 0xFF0D, 0, -1 },   // return
		{ 0xFF8D, 0, -1 },   // keypad enter: the same key
		{ 0x0020, 3, -1 },   // space
		{ 0xFFFF, 5, -1 },   // forward delete
		{ 0xFFB0, 11, -1 },  // keypad 0
		{ 0xFFB9, 20, -1 },  // keypad 9
		{ 0xFF51, 25, -1 },  // left
		{ 0xFF52, 28, -1 },  // up
		{ 0xFFBE, 29, -1 },  // F1
		{ 0xFFD1, 48, -1 },  // F20
		{ 'q', 49, 16 },
		{ 'a', 61, 0 },
		{ 'A', 61, 0 },      // a shifted letter's keysym
		{ '\\', 72, -1 },
		{ 'z', 73, 25 },
		{ '`', 83, -1 },     // ISO section key
		{ '1', 84, -1 },
		{ '=', 95, -1 },
		{ 0xFFE1, -1, -1 },  // shift itself has no code
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.keysym);
		Key const key = native_key(0, c.keysym);
		EXPECT_EQ(key.get_key_code(), c.code);
		EXPECT_EQ(key.get_key_char(), c.letter);
	}
	// Every position maps back to itself.
	std::set<uint32_t> seen;
	for (int code = 0; code < Key_KeyMap::NBR_KEY_CODES; ++code)
	{
		uint32_t const keysym = Key_KeyMap::get_scan_code(code);
		// The insert fails on a repeated keysym, so two codes may not share one.
		EXPECT_TRUE(seen.insert(keysym).second) << code;
		EXPECT_EQ(Key_KeyMap::use_instance().get_key_code(keysym), code);
	}
}

TEST(KeyTest, ModifiersComeFromTheStateMask)
{
	// Shift, Control (command), Mod1 (alt); caps lock (bit 1) is no modifier.
	Key const a = native_key(0x1 | 0x2, 'a');
	EXPECT_TRUE(a.has_shift_modifier());
	EXPECT_FALSE(a.has_alt_modifier());
	EXPECT_FALSE(a.has_command_modifier());
	EXPECT_EQ(a.get_key_char(), 0);
	EXPECT_EQ(a.get_key_code(), 61);

	// The flag drops the 'a' and keeps just the modifiers of the mask.
	Key const mods = native_key(0x4 | 0x8, 'a', true);
	EXPECT_TRUE(mods.has_command_modifier());
	EXPECT_TRUE(mods.has_alt_modifier());
	EXPECT_EQ(mods.get_key_code(), -1);
	EXPECT_EQ(mods.get_key_char(), -1);
}

TEST(KeyTest, EqualityIsLedByTheOtherKey)
{
	Key const a_full = native_key(0, 'a');
	Key const a_letter(0);
	EXPECT_TRUE(a_full == a_letter);
	// With and without its letter: equal one way only.
	EXPECT_TRUE(a_full == code_key(61));
	// Operand order matters: the right-hand key has letter 0, which the left one lacks. Swapped,
	// the right-hand key has only code 61 and the codes match.
	EXPECT_TRUE(code_key(61) != a_full);
	EXPECT_FALSE(with_modifiers(a_full, true, false, false) == a_letter);
	EXPECT_TRUE(Key::None == Key());
	EXPECT_FALSE(a_full == Key::None);
	EXPECT_FALSE(with_modifiers(Key(), false, false, true) == Key::None);
}

TEST(KeyTest, OrderByLetterThenCodeThenModifiers)
{
	EXPECT_TRUE(Key(1) < Key(2));
	EXPECT_FALSE(Key(2) < Key(1));
	EXPECT_TRUE(code_key(3) < code_key(4));
	EXPECT_TRUE(code_key(3) < with_modifiers(code_key(3), true, false, false));
	EXPECT_TRUE(with_modifiers(code_key(3), true, false, false) < with_modifiers(code_key(3), true, true, false));
	EXPECT_TRUE(with_modifiers(code_key(3), false, true, false) < with_modifiers(code_key(3), false, true, true));
	// The order must be strict, as sorted containers need.
	EXPECT_FALSE(code_key(3) < code_key(3));
}

TEST(KeyTest, SumTakesTheModifiersOfBothAndOneKey)
{
	Key const command = with_modifiers(Key(), false, false, true);
	Key const cmd_s = command + Key(18);
	EXPECT_TRUE(cmd_s.has_command_modifier());
	EXPECT_EQ(cmd_s.get_key_char(), 18);

	// The left key wins: its code 3 stays and the right key's letter 0 is dropped.
	Key const space_a = code_key(3) + Key(0);
	EXPECT_EQ(space_a.get_key_code(), 3);
	EXPECT_EQ(space_a.get_key_char(), -1);

	Key const letter_first = with_modifiers(Key(4), true, false, false) + with_modifiers(code_key(9), false, true, false);
	EXPECT_EQ(letter_first.get_key_char(), 4);
	EXPECT_EQ(letter_first.get_key_code(), -1);
	EXPECT_TRUE(letter_first.has_shift_modifier());
	EXPECT_TRUE(letter_first.has_alt_modifier());
}

TEST(KeyTest, MenuShortcutsAndGlyphs)
{
	// Starts at 9 so that the 0 expected below proves the call wrote it.
	unsigned char virtual_key = 9;
	unsigned short value = 0;
	ASSERT_TRUE(Key(2).to_menu_item_command_key(virtual_key, value));
	EXPECT_EQ(virtual_key, 0);
	EXPECT_EQ(value, 'C');

	ASSERT_TRUE(code_key(1).to_menu_item_command_key(virtual_key, value));
	EXPECT_EQ(virtual_key, 1);
	EXPECT_EQ(value, 0xFF1B);

	EXPECT_FALSE(Key().to_menu_item_command_key(virtual_key, value));

	short glyph = 0;
	EXPECT_TRUE(code_key(3).to_menu_item_key_glyph(glyph));
	EXPECT_EQ(glyph, 9);
	EXPECT_FALSE(code_key(0).to_menu_item_key_glyph(glyph));
}
