#include "synth/params/FullJxvParam.h"
#include "synth/params/ParamFilterCutoff.h"
#include "synth/params/ParamPhantomMulExp.h"

#include "mppi/modulation/ModChannel.h"
#include "mppi/modulation/ParamLfoDepth.h"
#include "mppi/modulation/ParamLfoResync.h"

#include "app/synth/support/SynthRegistryStub.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr long BLOCK_LEN = 64;

// A voice filter cutoff as the engine holds it, with one voice's copy.
// range(0): 1 runs the LFO at half depth (the voice's own LFO for the copy),
// 0 leaves everything at rest: the common case of a tick.
struct Cutoff
{
	explicit Cutoff(bool lfo_flag)
	{
		auto desc_ptr = new ParamFilterCutoff(freq);
		desc_ptr->init(1000, 0);
		master.init(FullJxvParamBase::ParamSPtr(desc_ptr), reg, FullJxvParamBase::LEVEL_OFFSET, chn);
		master.set_sample_freq(44100);
		phantom.set_master_param(master, reg.get_time_unit());
		phantom.set_sample_freq(44100);
		if (lfo_flag)
		{
			master.use_lfo_mod().use_param_depth()->set_val(0.5);
			master.use_lfo_mod().use_param_resync()->set_val(0);
		}
		phantom.update_lfo();
		phantom.update_adsr();
		phantom.note_on(60, 1);
	}

	plx_test::SynthRegistryStub reg;
	mppi::ModChannel chn;
	mppi::FreqUnit freq;
	FullJxvParam<ParModMulExp<100, 12> > master;
	ParamPhantomMulExp<100, 12> phantom;
};

// Items are blocks of 64 samples.
void bm_master_tick(benchmark::State& state)
{
	Cutoff c(state.range(0) != 0);
	for (auto _ : state)
	{
		c.master.tick(BLOCK_LEN);
		benchmark::DoNotOptimize(c.master.get_mod_val());
	}
	state.SetItemsProcessed(state.iterations());
}

void bm_phantom_tick(benchmark::State& state)
{
	Cutoff c(state.range(0) != 0);
	for (auto _ : state)
	{
		c.phantom.tick(BLOCK_LEN);
		benchmark::DoNotOptimize(c.phantom.get_val());
	}
	state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(bm_master_tick)->Arg(0)->Arg(1);
BENCHMARK(bm_phantom_tick)->Arg(0)->Arg(1);
