/*
 * Supplies the unit and the text parsing shared by the percentage parameters.
 */
#include "synth/params/ParamPercentTpl.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

template <class Base, int A, int B>
void ParamPercentTpl<Base, A, B>::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "%", len);
}

template <class Base, int A, int B>
double ParamPercentTpl<Base, A, B>::do_scan_val(const char* txt, bool& ok) const
{
	// Typed 50 stands for 0.5; A and B limit the real value, not the percentage.
	return mppi::scan_scaled(txt, ok, 0.01, A, B);
}

// The bodies above are visible only here, so a new base or range needs its own line or fails to
// link.
template class ParamPercentTpl<mppi::MidiModParam, 0, 1>;
template class ParamPercentTpl<mppi::MidiModParam, -1, 1>;
template class ParamPercentTpl<ParamOscBase, 0, 1>;
template class ParamPercentTpl<ParamOscBase, -1, 1>;
template class ParamPercentTpl<ParamOscBase, 0, 2>;
