#include "dsp/Biquad.h"
#include "dsp/Downsampler2x.h"
#include "dsp/Filter2p.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

std::vector<float> make_input(long nbr_spl)
{
	std::vector<float> v(nbr_spl);
	unsigned s = 1;
	for (auto& x : v)
	{
		s = s * 1664525u + 1013904223u;
		x = float(int(s >> 9) - (1 << 22)) / float(1 << 22);
	}
	return v;
}

// Items are samples: the report's rate is samples per second.
template <bool ND>
void bm_biquad(benchmark::State& state)
{
	const long n = state.range(0);
	dsp::Filter2p f;
	f.set_type(dsp::Filter2p::Type_LOW_PASS);
	f.set_reso(2);
	f.update_eq();
	const auto in = make_input(n);
	std::vector<float> out(n);
	for (auto _ : state)
	{
		if constexpr (ND)
		{
			f.process_block_nd(out.data(), in.data(), n);
		}
		else
		{
			f.process_block(out.data(), in.data(), n);
		}
		benchmark::DoNotOptimize(out.data());
	}
	state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK_TEMPLATE(bm_biquad, false)->Arg(64)->Arg(256)->Arg(1024);
BENCHMARK_TEMPLATE(bm_biquad, true)->Arg(256);

// Items are output samples (two input samples each).
void bm_downsampler2x(benchmark::State& state)
{
	static const float coefs[8] = {
		0.046505354f, 0.17018425f, 0.3341874f, 0.50177765f,
		0.65022165f, 0.772369f, 0.8718102f, 0.9579739f
	};
	const long n = state.range(0);
	dsp::Downsampler2x<8> d;
	d.set_coefs(coefs);
	const auto in = make_input(n * 2);
	std::vector<float> out(n);
	for (auto _ : state)
	{
		d.process_block(out.data(), in.data(), n);
		benchmark::DoNotOptimize(out.data());
	}
	state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(bm_downsampler2x)->Arg(64)->Arg(256)->Arg(1024);

}  // namespace
