/*
 * Supplies the unit and the text parsing of percent values: the factor 0.01 turns a typed 50 into
 * 0.5.
 */
#include "synth/ParamOscPercentBase.h"

#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

template <int A, int B>
void ParamOscPercentBase<A, B>::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "%", len);
}

template <int A, int B>
double ParamOscPercentBase<A, B>::do_scan_val(const char* txt, bool& ok) const
{
	return jx_lib::scan_scaled(txt, ok, 0.01, A, B);
}

// The member bodies are visible only here, so a new range must be added to this list to link.
template class ParamOscPercentBase<0, 1>;
template class ParamOscPercentBase<-1, 1>;
template class ParamOscPercentBase<0, 2>;
