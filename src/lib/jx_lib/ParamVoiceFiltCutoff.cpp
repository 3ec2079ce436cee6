/*
 * Maps the knob to hertz so that equal steps are equal musical intervals, and leaves printing and
 * scanning to the frequency unit. Without a unit, texts come out empty and scanning fails with ok
 * untouched.
 */
#include "jx_lib/ParamVoiceFiltCutoff.h"

#include "basic/str_fnc.h"

#include <algorithm>
#include <cmath>

namespace jx_lib
{

namespace
{

// 10 ln 2 and its inverse.
constexpr double ln_range = 6.931471805599453;
constexpr double inv_ln_range = 0.14426950408889633;

}  // namespace

void ParamVoiceFiltCutoff::init(double default_val, int automation_level, int band_index, mppi::FreqUnit& unit)
{
	_unit_ptr = &unit;
	ParamVoiceModBase::init(default_val, automation_level, band_index);
}

void ParamVoiceFiltCutoff::init(double default_val, int automation_level, int band_index)
{
	// Skips the MIDI modulation side and leaves the unit pointer as it was.
	mppi::ParamNumbered::init(default_val, automation_level, band_index);
}

double ParamVoiceFiltCutoff::conv_n_to_d(float norm)
{
	// Half way is five octaves up: 20 x 32 = 640 Hz.
	return MIN_FREQ * std::exp(norm * ln_range);
}

float ParamVoiceFiltCutoff::conv_d_to_n(double val)
{
	// 0.05 is 1 / MIN_FREQ and must change with it. val must be above 0, as the logarithm has no
	// finite result there.
	return float(std::log(val * 0.05) * inv_ln_range);
}

void ParamVoiceFiltCutoff::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, (_unit_ptr != nullptr) ? _unit_ptr->get_unit_txt_0() : "", len);
}

void ParamVoiceFiltCutoff::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, " Flt Frq", len);
}

void ParamVoiceFiltCutoff::do_print_val(char* buf, long len, double val) const
{
	if (_unit_ptr == nullptr)
	{
		basic::strncpy_0(buf, "", len);
		return;
	}
	// The length is limited before the cast because long can be wider than int.
	_unit_ptr->print_freq(buf, val, int(std::min(len, 0x7FFFL)));
}

double ParamVoiceFiltCutoff::do_scan_val(const char* txt, bool& ok) const
{
	if (_unit_ptr == nullptr)
	{
		return 0.0;
	}
	bool read_flag = false;
	const double hz = _unit_ptr->scan_freq(txt, read_flag);
	if (! read_flag)
	{
		return 0.0;
	}
	ok = true;
	return std::clamp(hz, MIN_FREQ, MAX_FREQ);
}

}  // namespace jx_lib
