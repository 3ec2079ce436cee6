// Time to build the eight mip levels of one sample of 44016 frames, the
// length of the factory samples, from a source held in memory (the file's
// decoding left out), with each instruction set the processor has.
// Instructions: bench/mip_map_callgrind.sh.
#include "dsp/KernelIsa.h"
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

const long SPL_LEN = 44016;

// The sample repeated around itself, as the engine delivers it.
class CyclicProvider : public dsp::SampleMipMapper<SplData>::SampleProviderInterface
{
public:
	CyclicProvider() : _spl(size_t(SPL_LEN))
	{
		for (long i = 0; i < SPL_LEN; ++i)
		{
			_spl[size_t(i)] = float(0.4 * std::sin(0.0313 * double(i)) + 0.1 * std::sin(1.7 * double(i)));
		}
	}
	int restart(long pos) override { _pos = ((pos % SPL_LEN) + SPL_LEN) % SPL_LEN; return 0; }
	int get_block(float* buf, long nbr_spl) override
	{
		for (long i = 0; i < nbr_spl; ++i)
		{
			buf[i] = _spl[size_t(_pos)];
			_pos = (_pos + 1 < SPL_LEN) ? _pos + 1 : 0;
		}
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
	std::vector<float> _spl;
	long _pos = 0;
};

// Argument: 1 for the AVX2 passes (skipped without them).
void mip_map_build(benchmark::State& state)
{
	const bool avx2_flag = (state.range(0) != 0);
	if (avx2_flag && ! __builtin_cpu_supports("avx2"))
	{
		state.SkipWithError("no AVX2");
		return;
	}
	dsp::KernelIsa::use_avx2(avx2_flag);
	dsp::SplLoadMonoData<SplData> data(1000, 1000);
	data.init(SPL_LEN);
	CyclicProvider prov;
	for (auto _ : state)
	{
		dsp::SampleMipMapper<SplData> mm;
		mm.build_mipmaps(data.use_sample_data(), prov);
		benchmark::DoNotOptimize(data.use_sample_data()._table_arr[7][0]);
	}
	dsp::KernelIsa::use_avx2(false);
}

}  // namespace

BENCHMARK(mip_map_build)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Fixed counts for the callgrind script.
BENCHMARK(mip_map_build)->Name("mip_map_cg")->Arg(1)->Iterations(1);
BENCHMARK(mip_map_build)->Name("mip_map_cg")->Arg(1)->Iterations(3);
