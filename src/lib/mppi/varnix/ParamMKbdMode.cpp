/*
 * Copies the mode names from the manager once, in the constructor, and takes range, display texts
 * and scanning from that list. The manager itself is not kept, so a later change of its modes does
 * not show here. Text is matched by name first and then read as a mode index counted from 0.
 */
#include "mppi/varnix/ParamMKbdMode.h"

#include "basic/round_int.h"
#include "basic/str_fnc.h"
#include "mppi/varnix/VarnAlgoMgrMultiInterface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace mppi
{

namespace
{

constexpr int NAME_BUF_LEN = 127;

}  // namespace

ParamMKbdMode::ParamMKbdMode(VarnAlgoMgrMultiInterface const& mgr)
{
	// At least one entry is made, so get_max stays at 0 or above and the clamps and list lookups
	// remain valid when the manager reports no modes.
	const int nbr_modes = std::max(mgr.do_get_nbr_modes(), 1);
	for (int mode = 0; mode < nbr_modes; ++mode)
	{
		char name_0[NAME_BUF_LEN + 1] = "";
		mgr.do_get_mode_name(mode, name_0, NAME_BUF_LEN);
		_name_list.emplace_back(name_0);
	}
}

void ParamMKbdMode::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Varnix Kbd Mode", len);
}

void ParamMKbdMode::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

double ParamMKbdMode::denormalize_val(float norm) const
{
	// Rounds to the nearest mode: with 5 modes, 0.3 gives floor(1.2 + 0.5) = 1.
	const double mode = std::floor(double(get_max()) * double(norm) + 0.5);
	return std::clamp(mode, 0.0, double(get_max()));
}

float ParamMKbdMode::normalize_val(double val) const
{
	// With a single mode the maximum is 0, and the division would have no valid result.
	return (get_max() > 0) ? float(val / double(get_max())) : 0.0f;
}

void ParamMKbdMode::do_print_val(char* buf, long len, double val) const
{
	const int mode = std::clamp(basic::round_int(val), 0, get_max());
	basic::strncpy_0(buf, _name_list[size_t(mode)].c_str(), len);
}

// Where a text holds several names ("Morphing" lies within "Morphing
// Back&Forth"), the longest one names the mode.
double ParamMKbdMode::do_scan_val(const char* txt, bool& ok) const
{
	int found = -1;
	size_t found_len = 0;
	for (int mode = 0; mode <= get_max(); ++mode)
	{
		std::string const& name = _name_list[size_t(mode)];
		if (!name.empty() && name.size() > found_len && basic::search_str_ci(name.c_str(), txt) >= 0)
		{
			found = mode;
			found_len = name.size();
		}
	}
	if (found >= 0)
	{
		ok = true;
		return double(found);
	}
	// strtol reads what "%d" reads, and saturates instead of overflowing.
	char* end_ptr = nullptr;
	const long nbr = std::strtol(txt, &end_ptr, 10);
	if (end_ptr == txt)
	{
		return 0.0;
	}
	ok = true;
	// With 5 modes, "7" is held at 4 and "-3" at 0.
	return double(std::clamp(nbr, 0L, long(get_max())));
}

}  // namespace mppi
