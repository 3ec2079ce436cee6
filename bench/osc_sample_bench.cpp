// Cost per output sample of the sample playback oscillator at several pitches
// (argument: pitch in 1/12 octave), on a mip-mapped 64k-sample looped tone.
#include "dsp/Interpolator.h"
#include "dsp/OscSample.h"
#include "dsp/OscSampleSyncFade.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"
#include "dsp/SampleMipMapper.h"
#include "dsp/SplLoadMonoData.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{

typedef dsp::SampleData<dsp::SampleDataTplPar<8, short, 529l, 531l> > SplData;
typedef dsp::OscSample<SplData, dsp::Interpolator::CubicHermite, int> Osc;
typedef dsp::OscSampleSyncFade<Osc> OscFade;

const long SPL_LEN = 65536;
const long BLOCK_LEN = 64;

class ToneProvider : public dsp::SampleMipMapper<SplData>::SampleProviderInterface
{
public:
	int restart(long pos) override { _pos = pos; return 0; }
	int get_block(float* buf, long nbr_spl) override
	{
		for (long i = 0; i < nbr_spl; ++i)
		{
			const long j = ((_pos + i) % SPL_LEN + SPL_LEN) % SPL_LEN;
			buf[i] = float(0.4 * std::sin(2 * 3.141592653589793 * 440.0 * double(j) / double(SPL_LEN)));
		}
		_pos += nbr_spl;
		return 0;
	}
	void store_block(short* dst, float const* src, long nbr_spl) override
	{
		for (long i = 0; i < nbr_spl; ++i)
		{
			dst[i] = short(std::lrint(src[i] * 32767.0f));
		}
	}
	void stop() override {}

private:
	long _pos = 0;
};

dsp::SplLoadMonoData<SplData>& use_sample()
{
	static dsp::SplLoadMonoData<SplData> data(1000, 1000);
	static bool init_flag = false;
	if (! init_flag)
	{
		data.init(SPL_LEN);
		ToneProvider prov;
		dsp::SampleMipMapper<SplData> mm;
		mm.build_mipmaps(data.use_sample_data(), prov);
		init_flag = true;
	}
	return data;
}

void osc_sample_process_block(benchmark::State& state)
{
	const int pitch = int(state.range(0) * 65536 / 12);
	Osc osc;
	osc.set_sample_data(use_sample().use_sample_data());
	osc.set_pitch(pitch);
	std::vector<int> out(BLOCK_LEN);
	const basic::FixedPoint loop(int32_t(SPL_LEN), 0);
	for (auto _ : state)
	{
		osc.process_block(out.data(), BLOCK_LEN);
		basic::FixedPoint pos = osc.get_pos();
		if (pos >= loop)
		{
			pos -= loop;
			osc.set_pos(pos);
		}
		benchmark::DoNotOptimize(out.data());
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(int64_t(state.iterations()) * BLOCK_LEN);
	state.counters["ns_per_spl"] = benchmark::Counter(
		double(state.iterations()) * BLOCK_LEN,
		benchmark::Counter::kIsRate | benchmark::Counter::kInvert
	);
}

// Two heads crossfading at every restart, as the factory programs play them:
// a step just under 1 on level 0, a still sync position, a master period of
// the first argument in samples. Second argument: 1 for the AVX2 passes
// (skipped without them).
void osc_sample_sync_fade(benchmark::State& state)
{
	const bool avx2_flag = (state.range(1) != 0);
	if (avx2_flag && ! __builtin_cpu_supports("avx2"))
	{
		state.SkipWithError("no AVX2");
		return;
	}
	dsp::KernelIsa::use_avx2(avx2_flag);
	const int32_t oct = 65536;
	OscFade osc;
	osc.set_sample_data(use_sample().use_sample_data());
	osc.set_pitch(-284);   // step 0.997
	osc.set_master_pitch(-int32_t((std::log2(double(state.range(0))) - 1.0) * oct));
	osc.set_sync_pos(basic::FixedPoint(20000, 0));
	std::vector<int> out(BLOCK_LEN);
	for (auto _ : state)
	{
		osc.wrap_osc_pos();
		osc.process_block(out.data(), BLOCK_LEN);
		benchmark::DoNotOptimize(out.data());
		benchmark::ClobberMemory();
	}
	dsp::KernelIsa::use_avx2(false);
	state.SetItemsProcessed(int64_t(state.iterations()) * BLOCK_LEN);
	state.counters["period"] = osc.get_master_period().get_val_dbl();
	state.counters["ns_per_spl"] = benchmark::Counter(
		double(state.iterations()) * BLOCK_LEN,
		benchmark::Counter::kIsRate | benchmark::Counter::kInvert
	);
}

}  // namespace

BENCHMARK(osc_sample_sync_fade)->ArgsProduct({ { 50, 100, 340 }, { 0, 1 } });
// Fixed counts for callgrind: the difference of the two over 2000 blocks.
BENCHMARK(osc_sample_sync_fade)->Name("osc_sample_sync_fade_cg")->Args({ 100, 1 })->Iterations(1000);
BENCHMARK(osc_sample_sync_fade)->Name("osc_sample_sync_fade_cg")->Args({ 100, 1 })->Iterations(3000);
BENCHMARK(osc_sample_process_block)->Arg(-12)->Arg(0)->Arg(7)->Arg(19)->Arg(36)->Arg(84);
