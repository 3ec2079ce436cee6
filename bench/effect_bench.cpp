// Audio-thread cost of the effect path per 64-sample sub-block: the mix
// stage, and the effect section with its bands at rest (defaults: delay 0,
// filter open, no distortion), fully loaded (delays, filters, distortion,
// limiter) and bypassed (all bands dry). Frames are counted as items, so
// the report gives the time per frame.
//
// effect_cg/L/iterations:N: the same with a fixed number of sub-blocks, for
// instruction counts: bench/effect_callgrind.sh runs two lengths under
// callgrind and divides the difference, so set-up costs drop out.
#include "app/synth/support/EngineHarness.h"
#include "dsp/KernelIsa.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

constexpr long BLOCK_LEN = 64;

enum Load
{
	Load_REST = 0,
	Load_FULL,
	Load_DRY
};

std::unique_ptr<plx_test::EngineHarness> make_engine(Load load)
{
	// The kernels the plug-in chooses on this processor.
	dsp::KernelIsa::use_avx2(__builtin_cpu_supports("avx2"));
	auto eng = std::make_unique<plx_test::EngineHarness>();
	for (int b = 0; b < 4; ++b)
	{
		const int first = 652 + 141 * b;
		if (load == Load_FULL)
		{
			eng->reg.use_param(first).set_val(0.1 * (b + 1));
			eng->reg.use_param(first + 15).set_val(1000.0 * (b + 1));
			eng->reg.use_param(first + 57).set_val(0.5);
			eng->reg.use_param(first + 71).set_val(0.4);
			eng->reg.use_param(first + 99).set_val(0.7);
		}
		else if (load == Load_DRY)
		{
			eng->reg.use_param(first + 99).set_val(0.0);
		}
	}
	if (load == Load_FULL)
	{
		eng->reg.use_param(631).set_val(0.5);
		eng->reg.use_param(649).set_val(1.0);
	}
	eng->fx.update_time();
	eng->fx.clear_buffers();
	eng->fx.activate_signal_detection(true);
	eng->mix.activate_rms_detection(true);
	return eng;
}

// Band inputs from a table made once, so the input costs a copy only.
constexpr long TABLE_LEN = 4096;

struct InputTable
{
	InputTable()
	{
		for (int r = 0; r < 4; ++r)
		{
			for (long t = 0; t < TABLE_LEN; ++t)
			{
				_data[r][t] = 0.3f * float(std::sin(t * 0.01 * (r + 7)));
			}
		}
	}
	float _data[4][TABLE_LEN];
};

void fill_inputs(plx_test::EngineHarness& eng, long t0)
{
	static const InputTable table;
	const long ofs = t0 % TABLE_LEN;
	for (int r = 0; r < 4; ++r)
	{
		std::copy(table._data[r] + ofs, table._data[r] + ofs + BLOCK_LEN, eng.row(7 + r));
	}
}

void effect_block(benchmark::State& state)
{
	auto eng = make_engine(Load(state.range(0)));
	// Settle the fades of the clear first: the steady state is measured.
	for (int i = 0; i < 100; ++i)
	{
		fill_inputs(*eng, i * BLOCK_LEN);
		eng->run_fx(BLOCK_LEN);
	}
	long t = 0;
	for (auto _ : state)
	{
		fill_inputs(*eng, t);
		eng->run_fx(BLOCK_LEN);
		benchmark::DoNotOptimize(eng->row(0)[0]);
		t += BLOCK_LEN;
	}
	state.SetItemsProcessed(state.iterations() * BLOCK_LEN);
}

void mix_block(benchmark::State& state)
{
	auto eng = make_engine(Load_REST);
	for (int r = 3; r <= 6; ++r)
	{
		std::fill(eng->row(r), eng->row(r) + BLOCK_LEN, 0.25f);
	}
	for (auto _ : state)
	{
		eng->run_mix(BLOCK_LEN);
		benchmark::DoNotOptimize(eng->row(7)[0]);
	}
	state.SetItemsProcessed(state.iterations() * BLOCK_LEN);
}

// Fixed lengths for instruction counts (bench/effect_callgrind.sh).
const bool cg_registered = [] ()
{
	for (int nbr_blocks : { 200, 600 })
	{
		benchmark::RegisterBenchmark("effect_cg", effect_block)
			->Arg(Load_REST)->Arg(Load_FULL)->Arg(Load_DRY)
			->Iterations(nbr_blocks);
	}
	return true;
} ();

}  // namespace

BENCHMARK(effect_block)->Arg(Load_REST)->Arg(Load_FULL)->Arg(Load_DRY);
BENCHMARK(mix_block);
