/*
 * Turns a normalized value into a whole index and back, and an index into a name from the table
 * given at construction. Typed text is looked up as a name first and read as a number only when no
 * name matches.
 */
#include "synth/params/ParamEnumTpl.h"

#include "synth/params/ParamOscBase.h"
#include "basic/round_int.h"
#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

template <class Base>
void ParamEnumTpl<Base>::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

// round((nbr - 1) n), the product in single precision.
template <class Base>
double ParamEnumTpl<Base>::denormalize_val(float norm) const
{
	// With three names, n = 0.3 gives 0.6, rounded to index 1. The end indexes own half as wide a
	// span of n as the inner one.
	return basic::round_int(float(_nbr - 1) * norm);
}

template <class Base>
float ParamEnumTpl<Base>::normalize_val(double val) const
{
	// Needs at least two names, since nbr - 1 is the divisor.
	return float(basic::round_int(val) / double(_nbr - 1));
}

template <class Base>
void ParamEnumTpl<Base>::do_print_val(char* buf, long len, double val) const
{
	jx_lib::print_name(buf, len, val, _name_arr, _nbr, "### ERROR ###");
}

// The rounding of a typed number happens through the normalized value.
template <class Base>
double ParamEnumTpl<Base>::do_scan_val(const char* txt, bool& ok) const
{
	const int index = jx_lib::find_name(txt, _name_arr, _nbr);
	if (index >= 0)
	{
		ok = true;
		return index;
	}
	return mppi::scan_scaled(txt, ok, 1, 0, _nbr - 1);
}

// The member bodies are visible in this file alone, so another Base needs its line here and its
// extern twin in the header.
template class ParamEnumTpl<mppi::NormalizedParamInterface>;
template class ParamEnumTpl<mppi::MidiModParam>;
template class ParamEnumTpl<ParamOscBase>;
