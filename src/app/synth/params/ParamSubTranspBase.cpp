/*
 * Defines the name and unit getters for both transposition laws.
 */
#include "synth/params/ParamSubTranspBase.h"

#include "synth/params/TranspLaw.h"
#include "basic/str_fnc.h"

template <class Law>
void ParamSubTranspBase<Law>::get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, _name_0, len);
}

template <class Law>
void ParamSubTranspBase<Law>::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, Law::UNIT_0, len);
}

// The header declares these extern, so another law needs a line in both.
template class ParamSubTranspBase<TranspCoarseLaw>;
template class ParamSubTranspBase<TranspFineLaw>;
