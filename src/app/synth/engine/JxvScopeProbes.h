#pragma once

#include "jx_lib/OscilloProbeBiPole.h"
#include "jx_lib/OscilloProbeOnePole.h"

// The probes that the editor's scopes read, kept by the DSP part: the audio
// thread ticks them through the parameter that holds them, so a tick always
// reaches an object that lives as long as the DSP part, whatever the editor
// does meanwhile. Each probe is written by the audio thread and read by the
// editor without a lock.
struct JxvScopeProbes
{
	jx_lib::OscilloProbeOnePole param;
	jx_lib::OscilloProbeBiPole lfo;
	jx_lib::OscilloProbeBiPole adsr;
};
