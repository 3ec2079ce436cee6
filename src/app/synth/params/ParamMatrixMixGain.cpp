/*
 * The plain value here is a fader position, not a gain: it equals the normalized value, and the
 * exponential law is applied only when a gain is wanted, as for the decibel text. The two
 * conversions are inverses and must change together.
 */
#include "synth/params/ParamMatrixMixGain.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

#include <cmath>
#include <cstdio>

namespace
{

constexpr double ln_100 = 4.605170185988092;

}  // namespace

const char* const ParamMatrixMixGain::_synth_bus_name_0[NBR_BUSES] = { "Bus1", "Bus2", "Sub", "RM" };
const char* const ParamMatrixMixGain::_filter_bus_name_0[NBR_BUSES] = { "B1", "B2", "B3", "B4" };

void ParamMatrixMixGain::init(double default_val, int automation_level, int synth_bus, int filter_bus)
{
	_synth_bus = synth_bus;
	_filter_bus = filter_bus;
	mppi::MidiModParam::init(default_val, automation_level);
}

double ParamMatrixMixGain::conv_pos_to_gain(double pos)
{
	// Position 0 gives exactly 0 and position 1 exactly unity; 0.5 gives (10 - 1) / 99 = 0.091,
	// about -21 dB.
	return (std::exp(pos * ln_100) - 1) / 99;
}

double ParamMatrixMixGain::conv_gain_to_pos(double gain)
{
	// The added 1 keeps silence finite: gain 0 gives ln 1 = 0, the bottom of the fader.
	return std::log(99 * gain + 1) / ln_100;
}

void ParamMatrixMixGain::get_name(char* buf, long len) const
{
	// Indexes are outside the tables only before init.
	const bool known_flag = (   _synth_bus >= 0 && _synth_bus < NBR_BUSES
	                         && _filter_bus >= 0 && _filter_bus < NBR_BUSES);
	char txt_0[64] = "";
	if (known_flag)
	{
		std::snprintf(txt_0, sizeof(txt_0), "Mix %s-%s", _synth_bus_name_0[_synth_bus], _filter_bus_name_0[_filter_bus]);
	}
	basic::strncpy_0(buf, txt_0, len);
}

void ParamMatrixMixGain::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "dB", len);
}

void ParamMatrixMixGain::do_print_val(char* buf, long len, double val) const
{
	jx_lib::print_db(buf, len, conv_pos_to_gain(val), true);
}

double ParamMatrixMixGain::do_scan_val(const char* txt, bool& ok) const
{
	// The limits 0 and 1 are gains, so they apply before the conversion to a position.
	return conv_gain_to_pos(jx_lib::scan_db(txt, ok, 0, 1, true));
}
