// Audio-thread cost of the Varnix feature's program work: one 64-sample tick of
// a morph over 1216 parameters at the lowest and highest density, an idle
// tick, and one whole-program mutation through the generic rules.
#include "mppi/varnix/PMorpher.h"
#include "mppi/varnix/PMorpherBkg.h"
#include "mppi/varnix/ParamMutatorDefault.h"
#include "mppi/varnix/ParamMutatorDefaultInt.h"
#include "mppi/varnix/ParamMutatorLfoPer.h"
#include "mppi/varnix/PresetMutator.h"

#include "lib/mppi/support/MorphDsp.h"

#include <benchmark/benchmark.h>

#include <set>

namespace
{

constexpr int NBR_PARAM = 1216;

// The step n must be positive, as zero would never leave the loop. With n = 10 the set holds 0, 10
// and so on up to 1210, 122 indices.
std::set<int> every_nth(int n)
{
	std::set<int> s;
	for (int i = 0; i < NBR_PARAM; i += n)
	{
		s.insert(i);
	}
	return s;
}

// range(0) goes to set_param_change_freq(); a non-zero range(1) skips do_start(), so the tick runs
// without a morph under way.
void morph_tick(benchmark::State& state)
{
	plx_test::MorphDsp dsp("VarnixBench", NBR_PARAM, every_nth(10), {}, 10000, 30000);
	dsp.init_morpher();
	dsp.set_param_change_freq(float(state.range(0)));
	dsp.set_sample_freq_morpher(44100);
	dsp.apply_writes(true);
	dsp._host._pi_list.reserve(NBR_PARAM * 2);
	mppi::ProgramSlot target;
	target.set_nbr_param(NBR_PARAM);
	for (int i = 0; i < NBR_PARAM; ++i)
	{
		target.set_param(i, 1.0f);
	}
	const bool idle = (state.range(1) != 0);
	if (!idle)
	{
		// Long enough never to reach the final stage.
		dsp.use_preset_morpher_cmd()->do_start(target, 1e6f);
	}
	for (auto _ : state)
	{
		dsp.tick_morpher(64);
		// Emptied inside the timed loop so writes do not pile up over the run; the clearing counts
		// in the figure.
		dsp._host._pi_list.clear();
	}
	benchmark::DoNotOptimize(dsp.get_param_ref(1).get_norm_val());
}
BENCHMARK(morph_tick)->Args({ 10000, 0 })->Args({ 30000, 0 })->Args({ 20000, 1 });

void mutate_program(benchmark::State& state)
{
	mppi::PresetMutator<NBR_PARAM> mutator;
	basic::SharedPtr<mppi::ParamMutatorInterface> def(new mppi::ParamMutatorDefault);
	basic::SharedPtr<mppi::ParamMutatorInterface> def_int(new mppi::ParamMutatorDefaultInt);
	basic::SharedPtr<mppi::ParamMutatorInterface> per(new mppi::ParamMutatorLfoPer<mppi::TimeUnit::BasicUnitType_BEAT>);
	for (int i = 0; i < NBR_PARAM; ++i)
	{
		// The first test wins where both match: index 15 gets per (15 % 14 = 1) although it is a
		// multiple of 5, index 0 gets def_int and index 7 gets def.
		mutator._mutator_list._mutator_arr[size_t(i)] = (i % 14 == 1) ? per : ((i % 5 == 0) ? def_int : def);
	}
	mppi::ProgramSlot src;
	src.set_nbr_param(NBR_PARAM);
	for (int i = 0; i < NBR_PARAM; ++i)
	{
		// Spreads the values over 0 to 1 inclusive, starting over every 97 parameters: index 96
		// gives 1, index 97 gives 0.
		src.set_param(i, float(i % 97) / 96.0f);
	}
	mppi::ProgramSlot dst = src;
	for (auto _ : state)
	{
		mutator.mutate(dst, src, 0.7f);
		benchmark::DoNotOptimize(dst.get_param(7));
	}
}
BENCHMARK(mutate_program);

}  // namespace
