// Cost per output sample of the sub oscillator (sine, drive and level ramps,
// the curve's mean between successive inputs) in 64-sample blocks, beside a
// first oscillator's signal. Arguments: frequency in Hz, brightness in
// percent, 1 for the AVX2 passes (0 for the four-wide ones).
#include "synth/effects/CpuOpt.h"
#include "synth/engine/OscSub.h"
#include "synth/effects/ScratchBufArray.h"

#include "dsp/KernelIsa.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{

constexpr long BLOCK_LEN = 64;

void osc_sub_render(benchmark::State& state)
{
	CpuOpt::setup();
	const bool avx2_flag = (state.range(2) != 0 && __builtin_cpu_supports("avx2"));
	dsp::KernelIsa::use_avx2(avx2_flag);
	std::unique_ptr<ScratchBufArray> bufs { new ScratchBufArray() };
	OscSub sub;
	sub.set_buffers(*bufs);
	sub.set_sample_freq(44100);
	sub.set_osc_freq(float(state.range(0)));
	sub.set_brightness(float(state.range(1)) * 0.01f);
	sub.set_filter_freq(300);
	sub.clear_buffers();
	// Three periods per block, the same in every block.
	float* osc1 = (*bufs)[ScratchBufArray::Buf_OSC_1].data();
	for (long i = 0; i < BLOCK_LEN; ++i)
	{
		osc1[i] = float(0.8 * std::sin(2 * 3.141592653589793 * 3 * double(i) / BLOCK_LEN));
	}
	for (auto _ : state)
	{
		sub.generate_sound(BLOCK_LEN, true);
		benchmark::DoNotOptimize((*bufs)[ScratchBufArray::Buf_SUB].data());
	}
	state.SetItemsProcessed(state.iterations() * BLOCK_LEN);
	dsp::KernelIsa::use_avx2(__builtin_cpu_supports("avx2"));
}

}  // namespace

BENCHMARK(osc_sub_render)->Name("osc_sub")->ArgsProduct({ { 130, 441, 1000 }, { 0, 50, 100 }, { 0, 1 } });
// Fixed counts for bench/osc_sub_callgrind.sh: 441 Hz, half bright, AVX2.
BENCHMARK(osc_sub_render)->Name("osc_sub_cg")->Args({ 441, 50, 1 })->Iterations(1000);
BENCHMARK(osc_sub_render)->Name("osc_sub_cg")->Args({ 441, 50, 1 })->Iterations(3000);
