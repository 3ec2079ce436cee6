#pragma once

#include "brn/util/SingletonBase.h"
#include "brn/zwin/Key.h"

#include <array>
#include <cstdint>
#include <map>

namespace brn::zwin
{

// The table between X11 keysyms and the portable key codes. The position in
// _scan_code_arr is the key code; the order of the codes is fixed.
class Key_KeyMap : public util::SingletonBase<Key_KeyMap>
{
public:
	static constexpr int NBR_KEY_CODES = 96;
	static constexpr KeyCode RETURN_CODE = 0;
	static constexpr KeyCode ESCAPE_CODE = 1;
	static constexpr KeyCode TAB_CODE = 2;
	static constexpr KeyCode SPACE_CODE = 3;
	static constexpr KeyCode PAGE_UP_CODE = 21;
	static constexpr KeyCode PAGE_DOWN_CODE = 22;
	static constexpr KeyCode HOME_CODE = 23;
	static constexpr KeyCode END_CODE = 24;
	static constexpr KeyCode LEFT_CODE = 25;
	static constexpr KeyCode RIGHT_CODE = 26;
	static constexpr KeyCode DOWN_CODE = 27;
	static constexpr KeyCode UP_CODE = 28;
	static std::array<uint32_t, NBR_KEY_CODES> const _scan_code_arr;

	Key_KeyMap();
	~Key_KeyMap() override = default;

	// -1 when the keysym has no key code.
	KeyCode get_key_code(uint32_t keysym) const;
	// 0 for a code outside the table.
	static uint32_t get_scan_code(KeyCode code);

private:
	std::map<uint32_t, KeyCode> _map;
};

}  // namespace brn::zwin
