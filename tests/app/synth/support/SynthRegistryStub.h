#pragma once

#include "mppi/host/PluginInternal.h"
#include "synth/params/JxvParamMapInterface.h"

#include "lib/mppi/support/DspStub.h"

#include <map>

namespace plx_test
{

// The parameter registry as the synthesizer's DSP root mixes it in, with its
// description-to-parameter map.
class SynthRegistryStub
:	public mppi::PluginInternal
,	public DspStub
,	public JxvParamMapInterface
{
public:
	void map_jxv_param(mppi::NormalizedParamInterface const& param, FullJxvParamBase& jxv_param) override
	{
		_map[&param] = &jxv_param;
	}

	std::map<mppi::NormalizedParamInterface const*, FullJxvParamBase*> _map;

protected:
	void do_get_program_parameters(mppi::ProgramSlot& prog) override
	{
		PluginInternal::do_get_program_parameters(prog);
	}
};

// A registry of some other plug-in.
class PlainRegistryStub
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
