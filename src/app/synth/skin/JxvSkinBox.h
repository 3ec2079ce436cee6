#pragma once

#include <cstdint>

// The hit box that a skin function gives the controls of one picture family
// (left, top, right, bottom, relative to the control's position). A row
// with several families stands for the families numbered on from the first
// ("pb_131" and 12 more: "pb_131" to "pb_143"), which one skin shares out.
struct JxvSkinBox
{
	char const* family;
	std::int32_t nbr_families;
	std::int32_t left;
	std::int32_t top;
	std::int32_t right;
	std::int32_t bottom;
};
