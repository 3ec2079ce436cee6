// The whole engine through the DSP root: 32 held voices on two sample
// oscillators each, all four bands fed, in host blocks of 256 samples.
//   plugin_60s: 60 s of audio, reported as a multiple of real time.
//   plugin_cg/N: N blocks, for instruction counts (bench/plugin_callgrind.sh).

#include "FactoryEngine.h"

#include "synth/engine/SampleBanker.h"
#include "synth/engine/SplDsp.h"

#include "mppi/hidden/HPDspCmdInterface.h"
#include "mppi/hidden/HPMainMgr.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "sys/FileOp.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr long BLOCK = 256;
constexpr int NBR_VOICES = 32;
constexpr double FS = 44100;

void set_text(bank_maker::FactoryEngine& eng, const char* name, const char* text)
{
	const int index = eng.find_param(name);
	bool ok = false;
	const double val = (index >= 0) ? eng.dsp().get_param_ref(index).scan_val(text, ok) : 0.0;
	if (! ok)
	{
		std::fprintf(stderr, "plugin_bench: %s does not take %s\n", name, text);
		std::abort();
	}
	eng.dsp().get_param_ref(index).set_val(val);
}

// Processor time: the machines are shared, wall time says little.
double cpu_now()
{
	timespec ts {};
	::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
	return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Engine
{
	bank_maker::FactoryEngine eng;
	std::vector<float> out = std::vector<float>(2 * BLOCK);
	float* arr[2] = { out.data(), out.data() + BLOCK };

	Engine()
	{
		if (eng.open() != 0)
		{
			std::abort();
		}
		JXVarnixDsp& dsp = eng.dsp();
		dsp.set_sample_freq(float(FS));
		mppi::NormalizedParamInterface& poly = dsp.use_hp_main_mgr().use_param_ref(JXVarnixDsp::HiddenParam_POLYPHONY);
		dsp.use_hp_dsp_cmd().set_param(JXVarnixDsp::HiddenParam_POLYPHONY, poly.normalize_val(NBR_VOICES));
		// Sub oscillator on, so its buses feed bands 3 and 4.
		set_text(eng, "Osc Sub Gain", "-12");
		set_text(eng, "Mix Bus1-B3", "-18");
		set_text(eng, "Mix Bus2-B4", "-18");
		set_text(eng, "Master Vol", "-24");
		for (int osc = 0; osc < 2; ++osc)
		{
			const std::string path = sys::FileOp::conv_path_sys_to_port(std::string(PLX_BUNDLE) + "/Contents/Resources/samples/" + (osc == 0 ? "saw_bright.wav" : "organ_stereo.wav"));
			dsp.use_spl_dsp().set_sample(osc, eng.make_key(path), path.c_str());
		}
		// The background part brings the samples in between blocks.
		for (int k = 0; k < 200 && ! (dsp.use_sample_banker().is_osc_active(0) && dsp.use_sample_banker().is_osc_active(1) && k > 50); ++k)
		{
			render();
			eng.bkg().process();
		}
		for (int v = 0; v < NBR_VOICES; ++v)
		{
			dsp.set_time_stamp(0);
			dsp.send_midi_note_on(0, 36 + 2 * v, float(36 + 2 * v), 0.0f, 0.8f, true);
		}
		render();
	}

	void render() { eng.dsp().process_replacing(arr, nullptr, BLOCK, false); }
};

Engine& use_engine()
{
	static std::unique_ptr<Engine> eng_uptr(new Engine);
	return *eng_uptr;
}

void plugin_60s(benchmark::State& state)
{
	Engine& e = use_engine();
	const long nbr_blocks = long(60 * FS) / BLOCK;
	for (auto _ : state)
	{
		const double t0 = cpu_now();
		for (long b = 0; b < nbr_blocks; ++b)
		{
			e.render();
		}
		benchmark::DoNotOptimize(e.out.data());
		const double s = cpu_now() - t0;
		state.counters["x_real_time"] = 60.0 / s;
	}
}
BENCHMARK(plugin_60s)->Iterations(1)->Unit(benchmark::kMillisecond);

void plugin_cg(benchmark::State& state)
{
	Engine& e = use_engine();
	const long nbr_blocks = state.range(0);
	for (auto _ : state)
	{
		for (long b = 0; b < nbr_blocks; ++b)
		{
			e.render();
		}
		benchmark::DoNotOptimize(e.out.data());
	}
}
BENCHMARK(plugin_cg)->Arg(50)->Arg(150)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
