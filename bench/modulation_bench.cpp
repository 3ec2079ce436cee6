// Audio-thread cost of per-parameter modulation: one LFO or envelope tick of a
// 64-sample sub-block (running and idle), and one controller event through the
// 21 MIDI sources to range(0) connected parameters.
#include "mppi/modulation/AdsrModWrapper.h"
#include "mppi/modulation/LfoModWrapper.h"
#include "mppi/midi/MPCMidiModFilterContainer.h"
#include "mppi/modulation/ModChannel.h"
#include "mppi/modulation/ModSrc.h"
#include "mppi/modulation/ParamAdsrAmt.h"
#include "mppi/modulation/ParamLfoDepth.h"
#include "mppi/modulation/ParamLfoSmooth.h"
#include "mppi/host/PluginInternal.h"

#include "lib/mppi/support/DspStub.h"

#include <benchmark/benchmark.h>

namespace
{

// Only the registry side of a DSP part is needed here.
class Registry
:	public mppi::PluginInternal
,	public plx_test::DspStub
{
protected:
	void do_get_program_parameters(mppi::ProgramSlot& prog) override
	{
		PluginInternal::do_get_program_parameters(prog);
	}
};

}  // namespace

// range(0): depth in thousandths (0: idle).
static void lfo_tick_64(benchmark::State& state)
{
	Registry reg;
	mppi::LfoModWrapper lfo;
	lfo.init("P", 63, reg, 0);
	lfo.set_default_state();
	lfo.use_param_depth()->set_val(double(state.range(0)) * 0.001);
	lfo.use_param_smooth()->set_val(0.1);
	for (auto _ : state)
	{
		lfo.tick(64);
		benchmark::DoNotOptimize(lfo.get_mod_val());
	}
}
BENCHMARK(lfo_tick_64)->Arg(0)->Arg(500);

static void adsr_tick_64(benchmark::State& state)
{
	Registry reg;
	mppi::AdsrModWrapper env;
	env.init("P", reg, 0, true);
	env.set_default_state();
	env.use_param_amt()->set_val(double(state.range(0)) * 0.001);
	mppi::ModSrc trig;
	mppi::ModChannel chn;
	chn.set_source(&trig);
	chn.add_dest(&env.use_dest(0));
	env.tick(1);
	trig.publish(1.0f, -1);
	for (auto _ : state)
	{
		env.tick(64);
		benchmark::DoNotOptimize(env.get_mod_val());
	}
}
BENCHMARK(adsr_tick_64)->Arg(0)->Arg(500);

static void mod_wheel_to_params(benchmark::State& state)
{
	Registry reg;
	mppi::MPCMidiModFilterContainer cont;
	cont.init();
	cont.reserve_nbr_dest(int(state.range(0)));
	for (long i = 0; i < state.range(0); ++i)
	{
		mppi::ParamLfoDepth* p = new mppi::ParamLfoDepth;
		reg.register_param(mppi::PluginInternal::ParamSPtr(p));
		p->init(0.5, 0, "P");
		p->set_curve(5);
		p->set_sensibility(0.5f);
		cont.use_channel(mppi::MPCMidiSrcType::SrcType_MOD_WHEEL).add_dest(&p->use_dest(0));
	}
	int v = 0;
	for (auto _ : state)
	{
		cont.send_midi_cc(0, 1, v);
		v = (v + 1) & 127;
	}
}
BENCHMARK(mod_wheel_to_params)->Arg(0)->Arg(16)->Arg(128);
