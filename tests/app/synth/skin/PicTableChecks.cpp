/*
 * Scans a picture table row by row and reads families from the underscores in the names; an n of 0
 * gives an empty map, an empty string or false.
 */
#include "app/synth/skin/PicTableChecks.h"

#include <set>

namespace synth_skin_test
{

namespace
{

std::string family_of(std::string const& name)
{
	std::size_t const first = name.find('_');
	// kn_56_00 gives kn_56. With fewer than two underscores second is npos and the whole name is
	// the family, as for bkg_62.
	std::size_t const second = (first == std::string::npos) ? first : name.find('_', first + 1);
	return name.substr(0, second);
}

}  // namespace

std::map<std::string, int> count_prefixes(mppi::GraphRscMixinPicRef const* arr, int n)
{
	std::map<std::string, int> counts;
	for (int i = 0; i < n; ++i)
	{
		std::string const name = arr [i].name;
		++counts [name.substr(0, name.find('_'))];
	}
	return counts;
}

std::string find_scattered_name(mppi::GraphRscMixinPicRef const* arr, int n)
{
	std::set<std::string> names;
	std::set<std::string> closed_families;
	std::string cur_family;
	for (int i = 0; i < n; ++i)
	{
		std::string const name = arr [i].name;
		std::string const family = family_of(name);
		if (!names.insert(name).second || closed_families.count(family) != 0)
		{
			return name;
		}
		if (family != cur_family)
		{
			// A family closes once another begins, so the rows kn_1_0, kn_2_0, kn_1_1 make the
			// function return kn_1_1.
			closed_families.insert(cur_family);
			cur_family = family;
		}
	}
	return std::string();
}

bool has_family(mppi::GraphRscMixinPicRef const* arr, int n, std::string const& family)
{
	for (int i = 0; i < n; ++i)
	{
		std::string const name = arr [i].name;
		// The added underscore keeps kn_5 from matching kn_56_00.
		if (name == family || name.rfind(family + "_", 0) == 0)
		{
			return true;
		}
	}
	return false;
}

}  // namespace synth_skin_test
