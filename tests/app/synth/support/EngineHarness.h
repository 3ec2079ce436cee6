#pragma once

#include "jx_lib/ParamSerialFlag12.h"
#include "mppi/params/FreqUnit.h"
#include "mppi/hidden/HPDspMgr.h"
#include "mppi/modulation/ModChannel.h"
#include "synth/effects/Effect.h"
#include "synth/effects/FreqUnitSourceInterface.h"
#include "synth/effects/MixStage.h"
#include "synth/params/ParamTempo.h"
#include "synth/effects/ScratchBufArray.h"

#include "app/synth/support/SynthRegistryStub.h"

#include <algorithm>
#include <string>

namespace plx_test
{

// The registry as the synthesizer's DSP root offers it to the effect path.
class EngineRegistryStub
:	public SynthRegistryStub
,	public FreqUnitSourceInterface
{
public:
	mppi::FreqUnit& use_freq_unit() override { return _freq_unit; }
	mppi::FreqUnit _freq_unit;
};

// The mix stage and the effect section as the DSP root wires them: tempo at
// number 0, the synth core's 405 numbers stood in by fillers, then the mix
// stage (406) and the effect section (630). Sub-blocks are run by hand.
struct EngineHarness
{
	static constexpr int MIX_FIRST = 406;
	static constexpr int EFFECT_FIRST = 630;

	EngineRegistryStub reg;
	mppi::ModChannel chn;
	mppi::HPDspMgr hp_mgr;
	ScratchBufArray buf;
	MixStage mix;
	Effect fx;
	int init_ret = 0;

	// Without set_up, only construction and init: the caller starts the rate.
	// band_input_detection_flag as the effect section takes it.
	explicit EngineHarness(float fs = 44100, bool set_up = true, bool band_input_detection_flag = true)
	:	mix(reg, buf)
	,	fx(reg, buf, band_input_detection_flag)
	{
		auto tempo = new ParamTempo;
		tempo->init(120, 0, reg.get_time_unit());
		reg.register_param(FullJxvParamBase::ParamSPtr(tempo));
		while (reg.get_next_param_id() < MIX_FIRST)
		{
			auto filler = new jx_lib::ParamSerialFlag12;
			filler->init(0, 0);
			reg.register_param(FullJxvParamBase::ParamSPtr(filler));
		}
		mix.init(chn);
		init_ret = fx.init(chn, hp_mgr);
		fx.set_mix_stage(&mix);
		clear_rows();
		if (! set_up)
		{
			return;
		}
		mix.set_sample_freq(fs);
		fx.set_sample_freq(fs);
		mix.set_default_state();
		fx.set_default_state();
		mix.clear_buffers();
		fx.clear_buffers();
		clear_rows();
	}

	void clear_rows()
	{
		for (long r = 0; r < ScratchBufArray::NBR_BUF; ++r)
		{
			std::fill(buf[r].data(), buf[r].data() + ScratchBufArray::MAX_LEN, 0.0f);
		}
	}

	float* row(int r) { return buf[r].data(); }

	// One sub-block behind the synth core, whose buses the caller filled.
	void run_mix(long len)
	{
		mix.process_block_pre(len);
		mix.process_block(len);
	}

	// One sub-block of the effect section alone: band inputs as filled.
	void run_fx(long len) { fx.process_block_stereo(len); }

	std::string name_of(int index) const
	{
		char name_0[256];
		reg.use_param(index).get_name(name_0, sizeof(name_0));
		return name_0;
	}

	std::string print_of(int index) const
	{
		char txt_0[256];
		reg.use_param(index).print_val(txt_0, sizeof(txt_0));
		return txt_0;
	}
};

}  // namespace plx_test
