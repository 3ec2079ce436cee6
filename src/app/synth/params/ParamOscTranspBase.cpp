/*
 * Implements the naming and unit of oscillator transpositions once for both laws.
 */
#include "synth/params/ParamOscTranspBase.h"

#include "synth/params/TranspLaw.h"
#include "basic/str_fnc.h"

template <class Law>
ParamOscTranspBase<Law>::ParamOscTranspBase(int osc_index, const char* role_0, const char* suffix_0)
:	ParamOscBase(osc_index)
,	_suffix_0(suffix_0)
{
	// The role word is copied, while the suffix is kept as a pointer and must outlive the object.
	basic::strncpy_0(_role_0, role_0, sizeof(_role_0));
}

template <class Law>
void ParamOscTranspBase<Law>::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, Law::UNIT_0, len);
}

template <class Law>
void ParamOscTranspBase<Law>::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, _role_0, len);
	// "Master" and " Transp Fine" give "Master Transp Fine", which get_name puts after the
	// oscillator prefix.
	basic::strncat_0(buf, _suffix_0, len);
}

// The bodies are visible only here, so a further law needs its own line to link.
template class ParamOscTranspBase<TranspCoarseLaw>;
template class ParamOscTranspBase<TranspFineLaw>;
