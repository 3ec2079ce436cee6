#pragma once

#include <cstdint>

namespace brn::zwin
{

// Index into Key_KeyMap's table; -1 when the key is a letter or none.
typedef int32_t KeyCode;
// Letter index, 0 for A up to 25 for Z; -1 when none.
typedef int32_t KeyChar;

// One key as frames and menus see it: three modifiers, a portable key code for
// non-letter keys and a letter for letter keys.
class Key
{
public:
	// An X11 keyboard record: the modifier state mask and the keysym of the
	// key's first column (unshifted). A modifiers-only record (the modifiers
	// changed, no key) carries no keysym.
	class Native
	{
	public:
		uint32_t _state = 0;
		uint32_t _keysym = 0;
		bool _modifiers_only_flag = false;
	};

	// Modifier bits of an X11 state mask: command is Control, alt is Mod1.
	static constexpr uint32_t _shift_mask = 1u << 0;
	static constexpr uint32_t _command_mask = 1u << 2;
	static constexpr uint32_t _alt_mask = 1u << 3;

	static Key const None;

	Key() = default;
	explicit Key(KeyChar c);
	explicit Key(Native const& native);
	Key(Key const& other) = default;
	Key& operator=(Key const& other) = default;
	virtual ~Key() = default;

	bool has_shift_modifier() const { return _shift_flag; }
	bool has_alt_modifier() const { return _alt_flag; }
	bool has_command_modifier() const { return _command_flag; }
	KeyCode get_key_code() const { return _key_code; }
	KeyChar get_key_char() const { return _key_char; }

	void set_shift_modifier(bool flag) { _shift_flag = flag; }
	void set_alt_modifier(bool flag) { _alt_flag = flag; }
	void set_command_modifier(bool flag) { _command_flag = flag; }
	void set_key_code(KeyCode code) { _key_code = code; }
	void set_key_char(KeyChar c) { _key_char = c; }

	// Led by other's fields, so not symmetric: a key with a code and a letter
	// equals the same key without its letter, not the other way round.
	bool operator==(Key const& other) const;
	bool operator!=(Key const& other) const { return !(*this == other); }
	bool operator<(Key const& other) const;

	// virtual_key 0: value is the upper-case letter; 1: value is the keysym.
	bool to_menu_item_command_key(unsigned char& virtual_key, unsigned short& value) const;
	bool to_menu_item_key_glyph(short& glyph) const;

private:
	bool _shift_flag = false;
	bool _alt_flag = false;
	bool _command_flag = false;
	KeyCode _key_code = -1;
	KeyChar _key_char = -1;
};

// Modifiers of both; the code and letter of a when it has a code, else a's
// letter alone when it has one, else b's code and letter.
Key operator+(Key const& a, Key const& b);

}  // namespace brn::zwin
