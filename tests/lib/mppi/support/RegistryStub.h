#pragma once

#include "mppi/host/PluginInternal.h"

#include "lib/mppi/support/DspStub.h"

namespace plx_test
{

// A parameter registry as the DSP root mixes it in: tempo 120, milliseconds.
class RegistryStub
:	public mppi::PluginInternal
,	public DspStub
{
protected:
	void do_get_program_parameters(mppi::ProgramSlot& prog) override
	{
		PluginInternal::do_get_program_parameters(prog);
	}
};

}  // namespace plx_test
