// Hot mixing kernels, portable against SSE, on 16-byte aligned blocks.
#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"

#include <benchmark/benchmark.h>


namespace
{

// Aligned SSE loads and stores need the 16-byte alignment. The setup loops don't check their
// length, so benchmark arguments must stay within 1024.
struct alignas(16) Buf
{
	float data[1024];
};

// M supplies the kernel as a static function, so one body times either class.
template <class M>
void mix_1_1_v(benchmark::State& state)
{
	const long n = long(state.range(0));
	Buf in;
	Buf out;
	for (long i = 0; i < n; ++i)
	{
		in.data[i] = float(i % 17) * 0.01f;
		// Zeroed once, before the timing: a kernel that adds to its output starts from defined
		// values and carries its sums across iterations.
		out.data[i] = 0;
	}
	for (auto _ : state)
	{
		M::mix_1_1_v(out.data, in.data, n, 0.5f);
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * n);
}

template <class M>
void mix_2_2_vlr(benchmark::State& state)
{
	const long n = long(state.range(0));
	Buf in_l;
	Buf in_r;
	Buf out_l;
	Buf out_r;
	for (long i = 0; i < n; ++i)
	{
		in_l.data[i] = float(i % 17) * 0.01f;
		// Periods of 17 and 13 make the channels differ: at sample 20 the left holds 0.03 and the
		// right 0.07.
		in_r.data[i] = float(i % 13) * 0.01f;
		out_l.data[i] = 0;
		out_r.data[i] = 0;
	}
	for (auto _ : state)
	{
		M::mix_2_2_vlr(out_l.data, out_r.data, in_l.data, in_r.data, n, 0.25f, 0.75f);
		benchmark::ClobberMemory();
	}
	// A left and right pair counts as one item: length 256 gives 256 items per iteration, not 512.
	state.SetItemsProcessed(state.iterations() * n);
}

template <class M>
void copy_1_1_vlr(benchmark::State& state)
{
	const long n = long(state.range(0));
	Buf in;
	Buf out;
	for (long i = 0; i < n; ++i)
	{
		in.data[i] = float(i % 17) * 0.01f;
	}
	for (auto _ : state)
	{
		M::copy_1_1_vlr(out.data, in.data, n, 0.f, 1.f);
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * n);
}

// Both channels share one output buffer, where n frames take 2 n floats, so the argument may not
// exceed 512.
template <class M>
void copy_2_2i_vlr(benchmark::State& state)
{
	const long n = long(state.range(0));
	Buf in_l;
	Buf in_r;
	Buf out;
	for (long i = 0; i < n; ++i)
	{
		in_l.data[i] = float(i % 17) * 0.01f;
		in_r.data[i] = float(i % 13) * 0.01f;
	}
	for (auto _ : state)
	{
		M::copy_2_2i_vlr(out.data, in_l.data, in_r.data, n, 0.f, 1.f);
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * n);
}

using Port = dsp::BasicMixing;
using Sse = dsp::BasicMixingSseGccAlign;

}  // namespace

BENCHMARK_TEMPLATE(mix_1_1_v, Port)->Arg(64)->Arg(256);
BENCHMARK_TEMPLATE(mix_1_1_v, Sse)->Arg(64)->Arg(256);
BENCHMARK_TEMPLATE(mix_2_2_vlr, Port)->Arg(64)->Arg(256);
BENCHMARK_TEMPLATE(mix_2_2_vlr, Sse)->Arg(64)->Arg(256);
BENCHMARK_TEMPLATE(copy_1_1_vlr, Port)->Arg(64)->Arg(256);
BENCHMARK_TEMPLATE(copy_1_1_vlr, Sse)->Arg(64)->Arg(256);
BENCHMARK_TEMPLATE(copy_2_2i_vlr, Port)->Arg(64)->Arg(256);
BENCHMARK_TEMPLATE(copy_2_2i_vlr, Sse)->Arg(64)->Arg(256);
