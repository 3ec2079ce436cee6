#include "jx_lib/DualFilterModule.h"
#include "jx_lib/FilterModule.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{

constexpr long BLOCK_LEN = 64;

std::vector<float> make_input(long nbr_spl)
{
	std::vector<float> v(nbr_spl);
	unsigned s = 1;
	for (auto& x : v)
	{
		s = s * 1664525u + 1013904223u;
		x = float(int(s >> 9) - (1 << 22)) / float(1 << 23);
	}
	return v;
}

// Block blk of the 16 blocks of in, into buf.
void load_block(std::vector<float>& buf, const std::vector<float>& in, long blk)
{
	const float* src = in.data() + (blk & 15) * BLOCK_LEN;
	std::copy(src, src + BLOCK_LEN, buf.begin());
}

// One type per breed, as the band runs it: blocks of 64 filtered in place.
// range(0): the type; range(1): 1 retunes the cut-off every block, as a
// modulated band does (one coefficient update per block), 0 keeps it.
// Items are samples: the report's rate is samples per second.
void bm_filter_module(benchmark::State& state)
{
	const int type = int(state.range(0));
	const bool mod_flag = (state.range(1) != 0);
	jx_lib::FilterModule m;
	m.set_type(type);
	m.set_freq(1000);
	m.set_reso(0.5f);
	m.set_fatness(0.5f);
	const auto in = make_input(BLOCK_LEN * 16);
	std::vector<float> buf(BLOCK_LEN);
	long blk = 0;
	for (auto _ : state)
	{
		load_block(buf, in, blk);
		if (mod_flag)
		{
			m.set_freq(1000 + float(blk & 15) * 50);
		}
		m.process_block(buf.data(), buf.data(), BLOCK_LEN);
		benchmark::DoNotOptimize(buf.data());
		++blk;
	}
	state.SetItemsProcessed(state.iterations() * BLOCK_LEN);
}

// 4: biquad "LP STD 12dB"; 5: biquad "LP STD 24dB"; 3: shelf "LP STD 6dB";
// 0, 1: state-variable "LP SVF 12dB", "24dB"; 26: "LP Moog"; 27: "Comb +";
// 29: "Ring Mod".
BENCHMARK(bm_filter_module)
	->ArgNames({ "type", "mod" })
	->ArgsProduct({ { 4, 5, 3, 0, 1, 26, 27, 29 }, { 0, 1 } });

// The dual filter in its steady state and while it crossfades (both modules
// run); a type change every two blocks keeps it crossfading.
void bm_dual_filter(benchmark::State& state)
{
	const bool xfade_flag = (state.range(0) != 0);
	jx_lib::DualFilterModule<jx_lib::FilterModule> d;
	d.set_freq(1000);
	d.set_reso(0.5f);
	const auto in = make_input(BLOCK_LEN * 16);
	std::vector<float> buf(BLOCK_LEN);
	long blk = 0;
	for (auto _ : state)
	{
		load_block(buf, in, blk);
		if (xfade_flag && (blk & 1) == 0)
		{
			d.set_type((blk & 2) != 0 ? 4 : 5);
		}
		d.process_block(buf.data(), buf.data(), BLOCK_LEN);
		benchmark::DoNotOptimize(buf.data());
		++blk;
	}
	state.SetItemsProcessed(state.iterations() * BLOCK_LEN);
}
BENCHMARK(bm_dual_filter)->ArgName("xfade")->Arg(0)->Arg(1);

}  // namespace
