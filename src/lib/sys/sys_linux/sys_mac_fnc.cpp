/*
 * Centres one 16-bit rectangle in another and widens a byte string into a fixed array of 16-bit
 * units.
 */
#include "sys/sys_linux/sys_mac_fnc.h"

#include <algorithm>

namespace sys
{

void center_rect(Rect& rect, Rect const& bounds)
{
	// Halves by arithmetic shift: they round toward minus infinity.
	const int dv = ((int(bounds.top) + int(bounds.bottom)) >> 1) - (int(rect.bottom) >> 1);
	// A right edge of 100 in bounds 0 to 640 gives 320 - 50 = 270, so 0..100 becomes 270..370.
	const int dh = ((int(bounds.left) + int(bounds.right)) >> 1) - (int(rect.right) >> 1);
	rect.top = std::int16_t(rect.top + dv);
	rect.bottom = std::int16_t(rect.bottom + dv);
	rect.left = std::int16_t(rect.left + dh);
	rect.right = std::int16_t(rect.right + dh);
}

HFSUniStr255 string_to_HFSUniStr255(std::string const& name)
{
	HFSUniStr255 uni {};
	constexpr size_t max_len = sizeof(uni.unicode) / sizeof(uni.unicode [0]);
	const size_t len = std::min(name.size(), max_len);
	uni.length = std::uint16_t(len);
	for (size_t pos = 0; pos < len; ++pos)
	{
		// Where char is signed, byte 0xE9 would become 0xFFE9 without the cast.
		uni.unicode [pos] = static_cast<unsigned char>(name [pos]);
	}
	return uni;
}

}  // namespace sys
