// Cost of one voice per oscillator-frame (two sample oscillators per voice
// frame), on the voices as the synth core wires them: range(0) selects the
// load; range(1) 1 sets flush-to-zero and denormals-are-zero, as the host
// adapter does around each audio call.
//
// Instructions: two fixed iteration counts of the same case are registered;
// run each under callgrind, collecting only render_blocks, and subtract:
//   valgrind --tool=callgrind --toggle-collect='*render_blocks*'
//     voice_bench --benchmark_filter='voice_block/1/0/iterations:2000$'
// and the same with iterations:6000. (I6000 - I2000) / (4000 x 128) is the
// count per oscillator-frame; set-up and warm-up drop out.
#include "synth/effects/ScratchBufArray.h"
#include "synth/engine/SynthCore.h"
#include "synth/engine/Voice.h"

#include "mppi/modulation/LfoModWrapper.h"
#include "mppi/modulation/ParamLfoDepth.h"
#include "mppi/modulation/ParamLfoPer.h"

#include "app/synth/support/LoopSample.h"
#include "app/synth/support/VoiceFixture.h"

#include <benchmark/benchmark.h>

#include <cmath>

#include <xmmintrin.h>

namespace
{

constexpr long BLOCK_LEN = 64;
constexpr int NBR_OSC_FRAMES = BLOCK_LEN * Voice::NBR_OSC;

enum Load
{
	// Both oscillators on a sample, nothing else.
	Load_OSC = 0,
	// The whole voice: both oscillators, sub, noise, a cutoff LFO.
	Load_FULL,
	// The full voice in a long release, its tail far below hearing.
	Load_TAIL,
	// A voice without samples.
	Load_EMPTY
};

struct Bench
{
	explicit Bench(int load)
	:	saw(4096, [](double ph) { return 2 * ph - 1; })
	{
		Voice& v = f.voice(0);
		if (load != Load_EMPTY)
		{
			for (int osc = 0; osc < Voice::NBR_OSC; ++osc)
			{
				v.set_sample_data(osc, saw);
				f.set_osc_param(osc, SynthCore::OscParam::Mod_SYNC_SPEED, 0.5);
			}
		}
		const bool full_flag = (load == Load_FULL || load == Load_TAIL);
		f.core.set_sub_usage_from_mixer(full_flag);
		if (full_flag)
		{
			f.set_param(SynthCore::VoiceParam_SUB_GAIN, 0.5);
			f.set_param(SynthCore::VoiceParam_SUB_BRIGHT, 0.3);
			f.set_param(SynthCore::VoiceParam_NOISE_GAIN, 0.2);
			f.set_param(SynthCore::VoiceParam_NOISE_COLOR, -0.3);
			mppi::LfoModWrapper& lfo = f.param(SynthCore::VoiceParam_CUTOFF).use_lfo_mod();
			lfo.use_param_depth()->set_val(0.3);
			v.update_lfo(Voice::Category_VOICE, Voice::ParamIndex_CUTOFF);
		}
		f.core.process_block(8);
		v.set_note_on(0, 57, 57, 0, 1, true);
		for (int b = 0; b < 20; ++b)
		{
			f.render(v, BLOCK_LEN);
		}
		if (load == Load_TAIL)
		{
			v.set_note_off(0);
			for (int b = 0; b < 3000 && v.use_env().get_val() > 1e-7f; ++b)
			{
				f.render(v, BLOCK_LEN);
			}
		}
	}

	plx_test::VoiceFixture f;
	plx_test::LoopSample saw;
};

__attribute__((noinline)) void render_blocks(Bench& b, long nbr_blocks)
{
	Voice& v = b.f.voice(0);
	for (long k = 0; k < nbr_blocks; ++k)
	{
		b.f.render(v, BLOCK_LEN);
	}
	benchmark::DoNotOptimize(b.f.row(ScratchBufArray::Buf_BUS_1)[0]);
}

void voice_block(benchmark::State& state)
{
	const unsigned csr = _mm_getcsr();
	if (state.range(1) != 0)
	{
		_mm_setcsr(csr | 0x8040);
	}
	Bench b(int(state.range(0)));
	for (auto _ : state)
	{
		render_blocks(b, 1);
	}
	state.counters["ns/osc-frame"] = benchmark::Counter(
		double(state.iterations()) * NBR_OSC_FRAMES,
		benchmark::Counter::kIsRate | benchmark::Counter::kInvert
	);
	// A voice whose tail ended stops: keep the case honest.
	state.counters["active"] = b.f.voice(0).is_active() ? 1 : 0;
	_mm_setcsr(csr);
}

}  // namespace

BENCHMARK(voice_block)->ArgsProduct({ { Load_OSC, Load_FULL, Load_TAIL, Load_EMPTY }, { 0, 1 } });
BENCHMARK(voice_block)->ArgsProduct({ { Load_OSC, Load_FULL, Load_TAIL, Load_EMPTY }, { 0 } })->Iterations(2000);
BENCHMARK(voice_block)->ArgsProduct({ { Load_OSC, Load_FULL, Load_TAIL, Load_EMPTY }, { 0 } })->Iterations(6000);
