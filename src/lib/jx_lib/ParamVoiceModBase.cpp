/*
 * Initialises both sides of a band parameter with the same default and automation level; only the
 * numbered side takes the band index.
 */
#include "jx_lib/ParamVoiceModBase.h"

namespace jx_lib
{

void ParamVoiceModBase::init(double default_val, int automation_level, int band_index)
{
	mppi::ParamNumbered::init(default_val, automation_level, band_index);
	mppi::MidiModParam::init(default_val, automation_level);
}

}  // namespace jx_lib
