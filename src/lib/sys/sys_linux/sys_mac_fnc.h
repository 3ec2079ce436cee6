#pragma once

#include <cstdint>
#include <string>

namespace sys
{

// A screen rectangle in 16-bit coordinates, edges in this order.
struct Rect
{
	std::int16_t top;
	std::int16_t left;
	std::int16_t bottom;
	std::int16_t right;
};

// A file name as 16-bit units, at most 255 of them.
struct HFSUniStr255
{
	std::uint16_t length;
	std::uint16_t unicode [255];
};

// Moves rect into the middle of bounds. The size of rect is taken from its
// bottom and right edges, so it must start at (0, 0) to come out centred.
void center_rect(Rect& rect, Rect const& bounds);

// One unit per byte, of the byte's value; names are cut at 255 bytes.
HFSUniStr255 string_to_HFSUniStr255(std::string const& name);

}  // namespace sys
