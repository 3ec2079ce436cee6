/*
 * Searches the picture, hit box and knob tables from the first row down and returns the first
 * match, or -1 or null when there is none or the name is null. Box rows can stand for a run of
 * numbered families, so their search goes through gui_rsc_is_family_in_run(), while pictures and
 * knobs need the exact name.
 */
#include "synth/skin/gui_rsc_fnc.h"

#include <cstring>
#include <string_view>

namespace
{

// Splits "pb_131" into "pb_" and 131; false when the name does not end in
// a number.
bool split_family(std::string_view family, std::string_view& prefix, long& number)
{
	std::size_t const pos = family.find_last_of('_');
	// Rejects names without an underscore and names that end in one, such as "pb_".
	if (pos == std::string_view::npos || pos + 1 >= family.size())
	{
		return false;
	}
	number = 0;
	for (char c : family.substr(pos + 1))
	{
		if (c < '0' || c > '9')
		{
			return false;
		}
		number = number * 10 + (c - '0');
	}
	prefix = family.substr(0, pos + 1);
	return true;
}

}  // namespace

bool gui_rsc_is_family_in_run(char const* first, int nbr_families, char const* family)
{
	if (first == nullptr || family == nullptr)
	{
		return false;
	}
	// An exact match comes first, so a family without a number can still have a row.
	if (std::strcmp(first, family) == 0)
	{
		return true;
	}
	std::string_view first_prefix;
	std::string_view prefix;
	long first_nbr = 0;
	long nbr = 0;
	// With "pb_131" and 13 families, "pb_143" passes because 143 < 144, and "pb_144" fails.
	return nbr_families > 1
	    && split_family(first, first_prefix, first_nbr)
	    && split_family(family, prefix, nbr)
	    && prefix == first_prefix
	    && nbr >= first_nbr && nbr < first_nbr + nbr_families;
}

int gui_rsc_find_pic(mppi::GraphRscMixinPicRef const* pic_arr, int nbr_pic, char const* name)
{
	if (name == nullptr)
	{
		return -1;
	}
	for (int i = 0; i < nbr_pic; ++i)
	{
		if (std::strcmp(pic_arr [i].name, name) == 0)
		{
			return i;
		}
	}
	return -1;
}

JxvSkinBox const* gui_rsc_find_skin_box(JxvSkinBox const* box_arr, int nbr_box, char const* family)
{
	if (family == nullptr)
	{
		return nullptr;
	}
	for (int i = 0; i < nbr_box; ++i)
	{
		if (gui_rsc_is_family_in_run(box_arr [i].family, box_arr [i].nbr_families, family))
		{
			return &box_arr [i];
		}
	}
	return nullptr;
}

JxvKnobSkin const* gui_rsc_find_knob_skin(JxvKnobSkin const* knob_arr, int nbr_knob, char const* family)
{
	if (family == nullptr)
	{
		return nullptr;
	}
	for (int i = 0; i < nbr_knob; ++i)
	{
		if (std::strcmp(knob_arr [i].family, family) == 0)
		{
			return &knob_arr [i];
		}
	}
	return nullptr;
}
