// Audio-thread cost of one Varnix key, handled within a sub-block: a mutation
// key (whole-program mutation, consistency check, morph start), a part
// mutation key (the largest part and the oscillators), a preset key of the
// back-and-forth keyboard (capture of the sound, morph start, release) and an
// LFO factor key on a group of nine LFOs. Each "_cg" variant runs a fixed
// number of keys for callgrind (bench/varnix_keys_callgrind.sh).
#include "synth/presets/PresetConsistency.h"
#include "synth/varnix/VarnixLfoMorpher1.h"
#include "synth/varnix/VarnixMutPartZoneSel.h"

#include "mppi/host/BankManager.h"
#include "mppi/varnix/ParamMutatorDefault.h"
#include "mppi/varnix/PresetMutator.h"
#include "mppi/varnix/VarnLedMgr.h"
#include "mppi/varnix/VarnToolkit.h"
#include "mppi/varnix/VarnixMutate.h"
#include "mppi/varnix/VarnixMutatePart.h"
#include "mppi/varnix/VarnixPresetBfKbd.h"

#include "lib/mppi/support/MorphDsp.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr int NBR_PARAM = 1216;

// The services the algorithms act on, as the synthesizer gives them.
class Rig
{
public:
	Rig()
	:	_dsp("VarnixKeysBench", NBR_PARAM, { 405, 650 }, {}, 10000, 30000)
	,	_bank(12)
	{
		_dsp.init_morpher();
		_dsp.set_sample_freq_morpher(44100);
		_dsp.apply_writes(true);
		for (int prog = 0; prog < _bank.get_nbr_prog(); ++prog)
		{
			_bank[prog].set_nbr_param(NBR_PARAM);
		}
		for (int index = 0; index < NBR_PARAM; ++index)
		{
			_dsp.get_param_ref(index).set_norm_val(float(index % 97) / 96.0f);
		}
		basic::SharedPtr<mppi::ParamMutatorInterface> rule_sptr(new mppi::ParamMutatorDefault);
		for (auto& slot : _mutator._mutator_list._mutator_arr)
		{
			slot = rule_sptr;
		}
		_led.init();
		_led.activate(true);
		_toolkit.init(_dsp, _bank, *_dsp.use_preset_morpher_cmd(), _mutator, _led);
	}
	void clear_writes()
	{
		_dsp._host._pi_list.clear();
		_dsp._host._host_list.clear();
	}

	plx_test::MorphDsp _dsp;
	mppi::BankManager _bank;
	mppi::PresetMutator<NBR_PARAM> _mutator;
	PresetConsistency _checker;
	VarnixMutPartZoneSel _zone_sel;
	mppi::VarnLedMgr<12> _led;
	mppi::VarnToolkit _toolkit;
};

void mutate_key(benchmark::State& state)
{
	Rig rig;
	mppi::VarnixMutate algo(NBR_PARAM);
	algo.set_toolkit(rig._toolkit);
	algo.set_consistency(rig._checker);
	algo.init();
	algo.do_activate(true);
	for (auto _ : state)
	{
		algo.do_send_key_down(8, 1.0f);
	}
	benchmark::DoNotOptimize(algo.use_target().get_param(1));
}
BENCHMARK(mutate_key);
BENCHMARK(mutate_key)->Name("mutate_key_cg")->Iterations(100);
BENCHMARK(mutate_key)->Name("mutate_key_cg")->Iterations(300);

void part_mutation_key(benchmark::State& state)
{
	Rig rig;
	mppi::VarnixMutatePart algo(NBR_PARAM);
	algo.set_toolkit(rig._toolkit);
	algo.set_consistency(rig._checker);
	algo.set_zone_selector(rig._zone_sel);
	algo.init();
	algo.do_activate(true);
	const int key = int(state.range(0));
	for (auto _ : state)
	{
		algo.do_send_key_down(key, 1.0f);
	}
	benchmark::DoNotOptimize(algo.use_target().get_param(1));
}
BENCHMARK(part_mutation_key)->Arg(4)->Arg(0);
BENCHMARK(part_mutation_key)->Name("part_mutation_key_cg")->Arg(4)->Iterations(100);
BENCHMARK(part_mutation_key)->Name("part_mutation_key_cg")->Arg(4)->Iterations(300);

void preset_bf_key(benchmark::State& state)
{
	Rig rig;
	mppi::VarnixPresetBfKbd<12> algo;
	algo.set_toolkit(rig._toolkit);
	algo.init();
	for (auto _ : state)
	{
		algo.do_send_key_down(3, 1.0f);
		algo.do_send_key_up(3, 1.0f);
	}
	benchmark::DoNotOptimize(algo.use_back_prog().get_param(1));
}
BENCHMARK(preset_bf_key);
BENCHMARK(preset_bf_key)->Name("preset_bf_key_cg")->Iterations(100);
BENCHMARK(preset_bf_key)->Name("preset_bf_key_cg")->Iterations(300);

void lfo_factor_key(benchmark::State& state)
{
	Rig rig;
	rig._dsp._host._pi_list.reserve(1 << 16);
	rig._dsp._host._host_list.reserve(1 << 16);
	VarnixLfoMorpher1 algo;
	for (int lfo = 0; lfo < 9; ++lfo)
	{
		const int main = 406 + 14 * lfo;
		algo.add_lfo(5, main + 2, main + 1);
	}
	algo.set_toolkit(rig._toolkit);
	algo.init();
	algo.do_send_key_down(9, 1.0f);
	int pos = 0;
	for (auto _ : state)
	{
		// Up and down by the same factor, so the periods stay in range.
		algo.do_send_key_down(((pos++ & 1) == 0) ? 3 : 8, 1.0f);
		if ((pos & 1023) == 0)
		{
			rig.clear_writes();
		}
	}
	benchmark::DoNotOptimize(rig._dsp.get_param_ref(407).get_norm_val());
}
BENCHMARK(lfo_factor_key);

}  // namespace
