// Cost of the synth core per sample-oscillator frame (two sample oscillators
// per voice) with the whole voice running: both oscillators on a looped
// sample in hard sync, sub oscillator, noise, voice filter, envelopes and an
// LFO and envelope on the cutoff and the pitch, 44.1 kHz, blocks of 64.
//
// synth_core/V/T: V voices held (T = 0) or released into a long tail (T = 1;
// T = 2 the same without flush-to-zero, which the host adapter otherwise
// sets); the counter is the time per sample-oscillator frame.
// synth_core_cg/V/T/iterations:N: the same with a fixed number of blocks, for
// instruction counts: bench/synth_core_callgrind.sh runs two lengths under
// callgrind and divides the difference, so set-up costs drop out.
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"
#include "dsp/SampleMipMapper.h"
#include "dsp/SplLoadMonoData.h"
#include "mppi/params/FreqUnit.h"
#include "mppi/hidden/HPDspMgr.h"
#include "mppi/modulation/ModChannel.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "synth/effects/CpuOpt.h"
#include "synth/params/ParamTempo.h"
#include "synth/effects/ScratchBufArray.h"
#include "synth/engine/SynthCore.h"

#include "app/synth/support/SynthRegistryStub.h"

#include <benchmark/benchmark.h>
#include <xmmintrin.h>

#include <cmath>
#include <memory>

namespace
{

typedef dsp::SampleData<dsp::SampleDataTplPar<8, short, 529l, 531l> > SplData;

constexpr long SPL_LEN = 32768;
constexpr float SPL_FREQ = 44100;
constexpr long BLOCK_LEN = 64;
constexpr int NBR_SPL_OSC = 2;

// A harmonic-rich looped tone: a few partials of 220.5 Hz.
class ToneProvider : public dsp::SampleMipMapper<SplData>::SampleProviderInterface
{
public:
	int restart(long pos) override { _pos = pos; return 0; }
	int get_block(float* buf, long nbr_spl) override
	{
		for (long i = 0; i < nbr_spl; ++i)
		{
			const long j = ((_pos + i) % SPL_LEN + SPL_LEN) % SPL_LEN;
			const double ph = 2 * 3.141592653589793 * 164.0 * double(j) / double(SPL_LEN);
			buf[i] = float(0.3 * std::sin(ph) + 0.15 * std::sin(3 * ph) + 0.08 * std::sin(7 * ph));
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

// What the voices take a sample from.
class SampleObj
{
public:
	SampleObj() : _data(1000, 1000)
	{
		_data.init(SPL_LEN);
		ToneProvider prov;
		dsp::SampleMipMapper<SplData> mm;
		mm.build_mipmaps(_data.use_sample_data(), prov);
	}
	SplData const& use_sample_data() const { return _data.use_sample_data(); }
	float get_sample_freq() const { return SPL_FREQ; }

private:
	dsp::SplLoadMonoData<SplData> _data;
};

SampleObj const& use_sample()
{
	static const SampleObj obj;
	return obj;
}

// Flush-to-zero and denormals-are-zero, as the plug-in's audio calls run.
class DenormalGuard
{
public:
	DenormalGuard() : _saved(_mm_getcsr()) { _mm_setcsr(_saved | 0x8040u); }
	~DenormalGuard() { _mm_setcsr(_saved); }

private:
	unsigned _saved;
};

// A core as the DSP root has it, with every part of the voice at work.
struct Engine
{
	plx_test::SynthRegistryStub reg;
	mppi::ModChannel chn;
	mppi::FreqUnit freq;
	mppi::HPDspMgr hp;
	std::unique_ptr<ScratchBufArray> bufs { new ScratchBufArray };
	std::unique_ptr<SynthCore> core;

	Engine(int nbr_voices, bool tail_flag)
	{
		CpuOpt::setup();
		auto tempo = new ParamTempo;
		tempo->init(120, 0, reg.get_time_unit());
		reg.register_param(mppi::PluginInternal::ParamSPtr(tempo));
		core.reset(new SynthCore(reg, freq, *bufs));
		core->init(chn, hp);
		core->set_sample_freq(44100);
		core->set_default_state();
		hp.use_param_ref(0).set_val(SynthCore::NBR_VOICES);
		for (int osc = 0; osc < SynthCore::NBR_OSC; ++osc)
		{
			core->set_sample_data(osc, use_sample());
		}
		set(2, 7.0);            // osc 1 slave coarse: the synced slave sweeps
		set(117 + 28, -5.0);    // osc 2 slave coarse
		set(234, 2500.0);       // cutoff
		set(236, 0.3);          // its LFO depth
		set(241, 0.2);          // its envelope amount
		set(242, 0.05);         // envelope attack
		set(243, 0.3);          // decay
		set(248, 2.0);          // resonance
		set(17, 0.05);          // osc 1 master fine: LFO depth
		set(277, 0.5);          // sub gain
		set(319, 0.05);         // noise gain
		set(333, -0.3);         // noise colour
		set(362, 0.3);          // spread
		reg.use_param(402).set_norm_val(1.0f);  // VCA release: the longest tails
		core->set_sub_usage_from_mixer(false);
		render(1);
		for (int v = 0; v < nbr_voices; ++v)
		{
			core->send_midi_note_on(0, 36 + v, float(36 + v), 0.0f, 0.8f, true);
		}
		// Past the attacks.
		render(100);
		if (tail_flag)
		{
			for (int v = 0; v < nbr_voices; ++v)
			{
				core->send_midi_note_off(0, 36 + v, 0.5f);
			}
			render(10);
		}
	}

	void set(int index, double val) { reg.use_param(index).set_val(val); }

	void render(int nbr_blocks)
	{
		for (int k = 0; k < nbr_blocks; ++k)
		{
			core->process_block(BLOCK_LEN);
		}
	}
};

void run(benchmark::State& state)
{
	const int nbr_voices = int(state.range(0));
	const bool tail_flag = (state.range(1) != 0);
	std::unique_ptr<DenormalGuard> guard_uptr;
	if (state.range(1) != 2)
	{
		guard_uptr.reset(new DenormalGuard);
	}
	Engine eng(nbr_voices, tail_flag);
	for (auto _ : state)
	{
		eng.core->process_block(BLOCK_LEN);
		benchmark::DoNotOptimize(eng.bufs->use_buf(ScratchBufArray::Buf_BUS_1)[0]);
	}
	const double osc_frames = double(BLOCK_LEN) * nbr_voices * NBR_SPL_OSC;
	state.counters["per_osc_frame"] = benchmark::Counter(
		osc_frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert
	);
	int nbr_active = 0;
	for (int v = 0; v < SynthCore::NBR_VOICES; ++v)
	{
		nbr_active += eng.core->use_voice(v).is_active() ? 1 : 0;
	}
	state.counters["active"] = nbr_active;
}

// Two fixed lengths of the same runs for the instruction counts.
const bool cg_registered_flag = []
{
	for (int nbr_blocks : { 200, 600 })
	{
		benchmark::RegisterBenchmark("synth_core_cg", run)
			->Args({ 1, 0 })->Args({ 32, 0 })->Args({ 32, 1 })
			->Iterations(nbr_blocks);
	}
	return true;
}();

}  // namespace

BENCHMARK(run)->Name("synth_core")->Args({ 1, 0 })->Args({ 32, 0 });
// The tails must last the whole run.
BENCHMARK(run)->Name("synth_core")->Args({ 32, 1 })->Args({ 32, 2 })->Iterations(2000);
