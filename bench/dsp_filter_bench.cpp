#include "dsp/Biquad.h"
#include "dsp/BiquadDbl.h"
#include "dsp/DcBiquad2ch.h"
#include "dsp/Downsampler2x.h"
#include "dsp/EnvRCSection.h"
#include "dsp/Filter2p.h"
#include "dsp/KernelIsa.h"
#include "dsp/OnePole.h"
#include "dsp/RmsDetector.h"
#include "dsp/StereoLevel.h"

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

// The effect band's sections at its sub-block length; items are samples.
void bm_band_dc_blocker_dbl(benchmark::State& state)
{
	const long n = state.range(0);
	dsp::Filter2p design;
	design.set_type(dsp::Filter2p::Type_HIGH_PASS);
	design.set_freq(10);
	design.set_reso(0.75f);
	design.update_eq();
	dsp::BiquadDbl f;
	f.copy_z_eq(design);
	auto buf = make_input(n);
	for (auto _ : state)
	{
		f.process_block(buf.data(), n);
		benchmark::DoNotOptimize(buf.data());
	}
	state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(bm_band_dc_blocker_dbl)->Arg(80)->Arg(512);

void bm_one_pole(benchmark::State& state)
{
	const long n = state.range(0);
	const float b[2] = { 0.99929f, -0.99929f };
	const float a[2] = { 1, -0.99858f };
	dsp::OnePole f;
	f.set_z_eq(b, a);
	const auto in = make_input(n);
	std::vector<float> out(n);
	for (auto _ : state)
	{
		f.process_block(out.data(), in.data(), n);
		benchmark::DoNotOptimize(out.data());
	}
	state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(bm_one_pole)->Arg(80)->Arg(512);

void bm_rms_analyse(benchmark::State& state)
{
	const long n = state.range(0);
	dsp::RmsDetector d;
	d.set_analysis_time(0.05f);
	const auto in = make_input(n);
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(d.analyse_block(in.data(), n));
	}
	state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(bm_rms_analyse)->Arg(80)->Arg(512);

// A voice envelope's section that never ends within the run, at the voice
// block length, with the base instruction set or AVX2 (second argument);
// items are samples.
void bm_env_section(benchmark::State& state)
{
	const long n = state.range(0);
	dsp::KernelIsa::use_avx2(state.range(1) != 0 && __builtin_cpu_supports("avx2"));
	std::vector<float> out(n);
	for (auto _ : state)
	{
		state.PauseTiming();
		dsp::EnvRCSection sec;
		sec.setup(0.75f, 0.99999f, 1e-9f, 1L << 30);
		state.ResumeTiming();
		for (int k = 0; k < 64; ++k)
		{
			sec.process_block(out.data(), n);
			benchmark::DoNotOptimize(out.data());
		}
	}
	dsp::KernelIsa::use_avx2(false);
	state.SetItemsProcessed(state.iterations() * 64 * n);
}
BENCHMARK(bm_env_section)->Args({ 64, 0 })->Args({ 64, 1 })->Args({ 512, 1 });

// Four voices' envelope sections at the voice block length, one by one
// (second argument 0) or in lanes (1, with AVX2 where the processor has it);
// items are samples of one section.
void bm_env_section_lanes(benchmark::State& state)
{
	const long n = state.range(0);
	const bool lanes_flag = state.range(1) != 0;
	dsp::KernelIsa::use_avx2(lanes_flag && __builtin_cpu_supports("avx2"));
	std::vector<float> out(4 * n);
	float* data_arr[4] = { out.data(), out.data() + n, out.data() + 2 * n, out.data() + 3 * n };
	for (auto _ : state)
	{
		state.PauseTiming();
		dsp::EnvRCSection sec_arr[4];
		dsp::EnvRCSection* sec_ptr_arr[4];
		for (int k = 0; k < 4; ++k)
		{
			sec_arr[k].setup(0.75f, 0.99999f - float(k) * 1e-6f, 1e-9f, 1L << 30);
			sec_ptr_arr[k] = &sec_arr[k];
		}
		state.ResumeTiming();
		for (int b = 0; b < 64; ++b)
		{
			if (lanes_flag)
			{
				dsp::EnvRCSection::process_block_lanes(sec_ptr_arr, data_arr, 4, n);
			}
			else
			{
				for (int k = 0; k < 4; ++k)
				{
					sec_arr[k].process_block(data_arr[k], n);
				}
			}
			benchmark::DoNotOptimize(out.data());
		}
	}
	dsp::KernelIsa::use_avx2(false);
	state.SetItemsProcessed(state.iterations() * 64 * 4 * n);
}
BENCHMARK(bm_env_section_lanes)->Args({ 64, 0 })->Args({ 64, 1 });

// Eight oscillator output stages (one-poles on 16-bit integers, four voices
// of two) at the voice block length: in pairs on the two-section kernel
// (mode 0), in lanes with the base instruction set (1) or in lanes with AVX2
// (2, where the processor has it). Items are samples of one section.
void bm_one_pole_int_lanes(benchmark::State& state)
{
	constexpr int NBR = 8;
	const long n = state.range(0);
	const int mode = int(state.range(1));
	dsp::KernelIsa::use_avx2(mode != 1 && __builtin_cpu_supports("avx2"));
	dsp::OnePole f_arr[NBR];
	dsp::OnePole* f_ptr_arr[NBR];
	std::vector<int> in(NBR * n);
	std::vector<float> out(NBR * n);
	float* dst_arr[NBR];
	const int* src_arr[NBR];
	float scale_arr[NBR];
	const auto noise = make_input(NBR * n);
	for (size_t i = 0; i < in.size(); ++i)
	{
		in[i] = int(noise[i] * 32767);
	}
	for (int k = 0; k < NBR; ++k)
	{
		const float b[2] = { 0.99929f, -0.99929f + 1e-6f * float(k) };
		const float a[2] = { 1, -0.99858f };
		f_arr[k].set_z_eq(b, a);
		f_ptr_arr[k] = &f_arr[k];
		dst_arr[k] = out.data() + k * n;
		src_arr[k] = in.data() + k * n;
		scale_arr[k] = 1.0f / 16384;
	}
	for (auto _ : state)
	{
		if (mode == 0)
		{
			for (int k = 0; k < NBR; k += 2)
			{
				dsp::OnePole::process_block_2ch_int(
					f_arr[k], dst_arr[k], src_arr[k], scale_arr[k],
					f_arr[k + 1], dst_arr[k + 1], src_arr[k + 1], scale_arr[k + 1], n
				);
			}
		}
		else
		{
			dsp::OnePole::process_block_lanes_int(f_ptr_arr, dst_arr, src_arr, scale_arr, NBR, n);
		}
		benchmark::DoNotOptimize(out.data());
	}
	dsp::KernelIsa::use_avx2(false);
	state.SetItemsProcessed(state.iterations() * NBR * n);
}
BENCHMARK(bm_one_pole_int_lanes)->Args({ 128, 0 })->Args({ 128, 1 })->Args({ 128, 2 });
// Fixed counts for bench/one_pole_lanes_callgrind.sh.
BENCHMARK(bm_one_pole_int_lanes)->Name("one_pole_int_lanes_cg")->Args({ 128, 0 })->Iterations(1000);
BENCHMARK(bm_one_pole_int_lanes)->Name("one_pole_int_lanes_cg")->Args({ 128, 0 })->Iterations(3000);
BENCHMARK(bm_one_pole_int_lanes)->Name("one_pole_int_lanes_cg")->Args({ 128, 2 })->Iterations(1000);
BENCHMARK(bm_one_pole_int_lanes)->Name("one_pole_int_lanes_cg")->Args({ 128, 2 })->Iterations(3000);

// A lone voice's pass of its DC filters, matrix, biquads and envelope into
// the buses with the sub, as one note of the default program runs it, on SSE2
// (range 1 = 0) or AVX2. Items are frames.
void bm_dc_biquad_2ch(benchmark::State& state)
{
	const long n = state.range(0);
	dsp::KernelIsa::use_avx2(state.range(1) != 0 && __builtin_cpu_supports("avx2"));
	dsp::OnePole dc[2];
	dsp::Biquad f[2];
	for (int c = 0; c < 2; ++c)
	{
		const float dc_b[2] = { 0.99929f, -0.99929f };
		const float dc_a[2] = { 1, -0.99858f };
		dc[c].set_z_eq(dc_b, dc_a);
		const float b[3] = { 0.0201f, 0.0402f, 0.0201f };
		const float a[3] = { 1, -1.561f, 0.6414f };
		f[c].set_z_eq(b, a);
	}
	const auto noise = make_input(3 * n);
	std::vector<int> src0(n);
	std::vector<int> src1(n);
	std::vector<float> sub(n);
	for (long i = 0; i < n; ++i)
	{
		src0[i] = int(noise[i] * 32767);
		src1[i] = int(noise[n + i] * 32767);
		sub[i] = noise[2 * n + i];
	}
	std::vector<float> bus[3] = { std::vector<float>(n), std::vector<float>(n), std::vector<float>(n) };
	dsp::StereoLevel lvl;
	lvl._l2l = 0.8f;
	lvl._r2l = 0.2f;
	lvl._l2r = 0.3f;
	lvl._r2r = 0.7f;
	dsp::DcBiquad2ch::Amp amp;
	amp._offset = 0.5;
	amp._coef = 0.99999;
	amp._gain = 0.7f;
	amp._bus0 = bus[0].data();
	amp._bus1 = bus[1].data();
	amp._sub = sub.data();
	amp._bus_sub = bus[2].data();
	dsp::DcBiquad2ch::Rows rows;
	rows._src0 = src0.data();
	rows._src1 = src1.data();
	rows._scale0 = 1.0f / 16384;
	rows._scale1 = 1.0f / 16384;
	rows._mix = &lvl;
	rows._amp = &amp;
	for (auto _ : state)
	{
		amp._state = 0.5;
		dsp::DcBiquad2ch::process_block(dc[0], dc[1], f[0], f[1], rows, n);
		benchmark::DoNotOptimize(bus[0].data());
	}
	dsp::KernelIsa::use_avx2(false);
	state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(bm_dc_biquad_2ch)->Args({ 64, 0 })->Args({ 64, 1 });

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
