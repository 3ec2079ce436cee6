/*
 * Builds the full name from an oscillator prefix and the part given by the derived class's
 * do_get_name.
 */
#include "synth/params/ParamOscBase.h"

#include "mppi/params/compose_name.h"

#include <cstdio>

void ParamOscBase::get_name(char* buf, long len) const
{
	mppi::compose_name(
		buf, len, "",
		[this] (char* b, long l)
		{
			char txt_0[32];
			// Indexes count from 0 but names from 1: index 0 gives "Osc 1 ".
			std::snprintf(txt_0, sizeof(txt_0), "Osc %d ", _osc_index + 1);
			basic::strncpy_0(b, txt_0, l);
		},
		[this] (char* b, long l) { do_get_name(b, l); }
	);
}
