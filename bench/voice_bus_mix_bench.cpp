// The voice buses' kernels on one block, portable against AVX2: one voice,
// eight voices in one pass, and eight with their envelopes made in the pass.
#include "dsp/EnvRCSection.h"
#include "dsp/KernelIsa.h"
#include "dsp/VoiceBusMix.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr long LEN = 64;
constexpr int NBR_VOICES = dsp::VoiceBusMix::MAX_ENV_LANES;

class BenchRows
{
public:
	BenchRows()
	{
		for (long i = 0; i < LEN; ++i)
		{
			for (int b = 0; b < 4; ++b)
			{
				// The buses are filled only here. The timed loops do not reset them, so a pass
				// starts from what the last one left.
				_bus[b][i] = (b == 3) ? 1.0f : 0.0f;
			}
			for (int v = 0; v < NBR_VOICES; ++v)
			{
				for (int r = 0; r < 4; ++r)
				{
					// A repeatable pattern from 0 to 0.16 that differs between voices and rows: i
					// = 2, v = 1, r = 3 gives 20 % 17 = 3, so 0.03.
					_row[v][r][i] = float((i * 7 + v * 3 + r) % 17) * 0.01f;
				}
			}
		}
		for (int v = 0; v < NBR_VOICES; ++v)
		{
			_sec[v].setup_and_set_val(0.0f, 0.9999f, 1.0f / 65536, 0.5f);
		}
	}

	// The lane refers to the rows of this object and copies no samples, so the BenchRows must
	// outlive it.
	dsp::VoiceBusMix::Lane lane(int v) const
	{
		return dsp::VoiceBusMix::Lane { _row[v][0], _row[v][1], _row[v][2], _row[v][3], 0.5f };
	}

	// A row of 64 floats takes 256 bytes, a multiple of 32, so every row starts on a 32-byte
	// boundary, not just the first.
	alignas(32) float _bus[4][LEN];
	alignas(32) float _row[NBR_VOICES][4][LEN];
	dsp::EnvRCSection _sec[NBR_VOICES];
};

// The choice of kernel is not tied to the benchmark state, so it is set for both values of
// range(0); a run with 0 does not inherit AVX2 from the run before. On false the caller must
// return before its timed loop.
bool use_isa(benchmark::State& state)
{
	const bool avx2_flag = (state.range(0) != 0);
	if (avx2_flag && ! __builtin_cpu_supports("avx2"))
	{
		state.SkipWithError("no AVX2");
		return false;
	}
	dsp::KernelIsa::use_avx2(avx2_flag);
	state.SetLabel(avx2_flag ? "avx2" : "sse2");
	return true;
}

void one_voice(benchmark::State& state)
{
	if (! use_isa(state))
	{
		return;
	}
	BenchRows r;
	const dsp::VoiceBusMix::Lane l = r.lane(0);
	for (auto _ : state)
	{
		dsp::VoiceBusMix::mix_gain<true>(r._bus[0], r._bus[1], r._bus[2], r._bus[3], l._osc1, l._osc2, l._sub, l._env, l._gain, LEN);
		// Makes the compiler treat the buses as read here, so it cannot drop the stores of a pass.
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * LEN);
}

void voices_in_one_pass(benchmark::State& state)
{
	if (! use_isa(state))
	{
		return;
	}
	BenchRows r;
	dsp::VoiceBusMix::Lane lane_arr[NBR_VOICES];
	for (int v = 0; v < NBR_VOICES; ++v)
	{
		lane_arr[v] = r.lane(v);
	}
	for (auto _ : state)
	{
		dsp::VoiceBusMix::mix_gain_lanes<true>(r._bus[0], r._bus[1], r._bus[2], r._bus[3], lane_arr, NBR_VOICES, LEN);
		benchmark::ClobberMemory();
	}
	// Counts one item per voice and frame, so the rate compares directly with one_voice, which
	// counts LEN items per pass.
	state.SetItemsProcessed(state.iterations() * LEN * NBR_VOICES);
}

#if defined(__x86_64__)
void voices_with_their_envelopes(benchmark::State& state)
{
	if (! __builtin_cpu_supports("avx2"))
	{
		state.SkipWithError("no AVX2");
		return;
	}
	BenchRows r;
	dsp::VoiceBusMix::EnvLane lane_arr[NBR_VOICES];
	dsp::EnvRCSection const* sec_arr[NBR_VOICES];
	for (int v = 0; v < NBR_VOICES; ++v)
	{
		const dsp::VoiceBusMix::Lane l = r.lane(v);
		// The envelope row of the lane is left out: this kernel gets the voice's section through
		// sec_arr instead.
		lane_arr[v] = dsp::VoiceBusMix::EnvLane { l._osc1, l._osc2, l._sub, l._gain };
		sec_arr[v] = &r._sec[v];
	}
	alignas(32) double st_arr[NBR_VOICES];
	for (auto _ : state)
	{
		dsp::VoiceBusMix::mix_env_lanes<true>(r._bus[0], r._bus[1], r._bus[2], r._bus[3], lane_arr, sec_arr, st_arr, NBR_VOICES, LEN);
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * LEN * NBR_VOICES);
}
#endif

}  // namespace

BENCHMARK(one_voice)->Arg(0)->Arg(1);
BENCHMARK(voices_in_one_pass)->Arg(0)->Arg(1);
#if defined(__x86_64__)
BENCHMARK(voices_with_their_envelopes);
#endif
