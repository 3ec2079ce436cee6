/*
 * Offers the configured presets as a parameter whose number is the position in _name_list minus
 * one, "Custom" being first. The names are copied at construction, so later changes to the
 * configuration do not show here.
 */
#include "mppi/midi/ParamMPCPresetNbr.h"

#include "basic/round_int.h"
#include "basic/str_fnc.h"
#include "mppi/midi/MPCPresetConf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mppi
{

ParamMPCPresetNbr::ParamMPCPresetNbr(MPCPresetConf const& conf)
:	_name_list { "Custom" }
{
	const int n = conf.count_presets();
	for (int i = 0; i < n; ++i)
	{
		_name_list.emplace_back(conf.preset_list[i].name);
	}
	_max_preset_nbr = n - 1;
	// Three presets give a highest number of 2 and four names.
	_nbr_names = _max_preset_nbr + 2;
}

void ParamMPCPresetNbr::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, "Midi Preset", len);
}

void ParamMPCPresetNbr::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

double ParamMPCPresetNbr::denormalize_val(float norm) const
{
	const float x = float(_max_preset_nbr + 1) * norm;
	// With three presets, 0.5 gives 1.5, rounded to 2, then preset 1.
	return std::floor(double(x) + 0.5) - 1.0;
}

float ParamMPCPresetNbr::normalize_val(double val) const
{
	return float((1.0 + val) / double(_max_preset_nbr + 1));
}

void ParamMPCPresetNbr::do_print_val(char* buf, long len, double val) const
{
	// The clamp keeps the index inside the list: with three presets, 7 prints the last name and -3
	// prints "Custom".
	const double pos = std::clamp(std::floor(val + 0.5) + 1.0, 0.0, double(_nbr_names - 1));
	basic::strncpy_0(buf, _name_list[size_t(pos)].c_str(), len);
}

double ParamMPCPresetNbr::do_scan_val(const char* txt, bool& ok) const
{
	for (int i = 0; i < _nbr_names; ++i)
	{
		if (basic::search_str_ci(_name_list[size_t(i)].c_str(), txt) >= 0)
		{
			ok = true;
			return double(i - 1);
		}
	}
	// strtol reads what "%ld" reads, and saturates instead of overflowing.
	char* end_ptr = nullptr;
	const long nbr = std::strtol(txt, &end_ptr, 10);
	if (end_ptr != txt)
	{
		ok = true;
		// The inner max keeps the upper bound from falling below the lower one when no preset is
		// configured.
		return double(std::clamp(nbr, 0L, long(std::max(_max_preset_nbr, 0))));
	}
	return 0.0;
}

}  // namespace mppi
