#pragma once

#include "mppi/params/FreqUnit.h"
#include "mppi/modulation/ModChannel.h"
#include "mppi/host/NotificationFlag.h"
#include "synth/params/FullJxvParamBase.h"
#include "synth/params/ParamTempo.h"

#include "app/synth/support/SynthRegistryStub.h"

namespace plx_test
{

// An owner as the engine units are: a tempo first (number 0), then a
// parameter bound with the level offset every owner passes.
struct JxvFixture
{
	plx_test::SynthRegistryStub reg;
	mppi::ModChannel chn;
	mppi::FreqUnit freq;
	mppi::NotificationFlag owner_flag;

	JxvFixture()
	{
		auto tempo = new ParamTempo;
		tempo->init(120, 0, reg.get_time_unit());
		reg.register_param(FullJxvParamBase::ParamSPtr(tempo));
	}

	template <class P>
	void bind(P& param, mppi::NormalizedParamInterface* desc_ptr, double val)
	{
		desc_ptr->init(val, 0);
		param.init(FullJxvParamBase::ParamSPtr(desc_ptr), reg, FullJxvParamBase::LEVEL_OFFSET, chn);
		param.set_observer(&owner_flag);
		param.set_sample_freq(44100);
	}
};

}  // namespace plx_test
