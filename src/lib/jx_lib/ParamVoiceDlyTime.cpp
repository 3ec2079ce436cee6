/*
 * Maps the knob to beats on an exponential curve and leaves the text to the time unit, which turns
 * beats into time and back. The four-argument init must run first; until then unit and value print
 * as empty text and scanning fails.
 */
#include "jx_lib/ParamVoiceDlyTime.h"

#include "basic/str_fnc.h"

#include <algorithm>
#include <cmath>

namespace jx_lib
{

namespace
{

constexpr double ln_64 = 4.1588830833596715;
// The time unit's printer takes a number of characters.
constexpr int txt_len = 5;

}  // namespace

void ParamVoiceDlyTime::init(double default_val, int automation_level, int band_index, mppi::TimeUnit& unit)
{
	_unit_ptr = &unit;
	// The qualified call reaches the base directly and so bypasses the empty three-argument
	// override below.
	ParamVoiceModBase::init(default_val, automation_level, band_index);
}

void ParamVoiceDlyTime::init(double /*default_val*/, int /*automation_level*/, int /*band_index*/)
{
	// Nothing.
}

double ParamVoiceDlyTime::conv_n_to_d(float norm)
{
	// Half way, 64^0.5 = 8 gives 4 x 7 / 63 = 0.444 beats, so short delays get most of the travel.
	return MAX_BEATS * (std::exp(norm * ln_64) - 1) / 63;
}

float ParamVoiceDlyTime::conv_d_to_n(double val)
{
	return float(std::log(63 * val / MAX_BEATS + 1) / ln_64);
}

void ParamVoiceDlyTime::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, (_unit_ptr != nullptr) ? _unit_ptr->get_unit_txt_0() : "", len);
}

void ParamVoiceDlyTime::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, " Dly", len);
}

void ParamVoiceDlyTime::do_print_val(char* buf, long len, double val) const
{
	// One byte more than the printer's character count, for the terminator.
	char txt_0[txt_len + 1] = "";
	if (_unit_ptr != nullptr)
	{
		_unit_ptr->print_time(txt_0, _unit_ptr->convert_beats_to_time(val), txt_len);
	}
	basic::strncpy_0(buf, txt_0, len);
}

double ParamVoiceDlyTime::do_scan_val(const char* txt, bool& ok) const
{
	if (_unit_ptr == nullptr)
	{
		return 0.0;
	}
	bool read_flag = false;
	const double sec = _unit_ptr->scan_time(txt, read_flag);
	if (! read_flag)
	{
		return 0.0;
	}
	// ok is touched only on success, so the caller must clear it beforehand. Times longer than 4
	// beats become 4.
	ok = true;
	return std::clamp(_unit_ptr->convert_time_to_beats(sec), 0.0, MAX_BEATS);
}

}  // namespace jx_lib
