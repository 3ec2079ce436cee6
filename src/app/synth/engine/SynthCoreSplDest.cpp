/*
 * Forwards each of the three sample calls unchanged to the synth core, which deals with its
 * voices.
 */
#include "synth/engine/SynthCoreSplDest.h"

#include "synth/engine/SampleLoadObj.h"
#include "synth/engine/SynthCore.h"

void SynthCoreSplDest::do_set_sample_data(int osc, SampleLoadObj& obj)
{
	_core.set_sample_data(osc, obj);
}

void SynthCoreSplDest::do_remove_sample_data(int osc)
{
	_core.remove_sample_data(osc);
}

void SynthCoreSplDest::do_end_sample_fades()
{
	_core.end_sample_fades();
}
