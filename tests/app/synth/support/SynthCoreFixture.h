#pragma once

#include "mppi/hidden/HPDspMgr.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "synth/effects/CpuOpt.h"
#include "synth/effects/ScratchBufArray.h"
#include "synth/engine/SynthCore.h"

#include "app/synth/support/JxvFixture.h"

#include <memory>

namespace plx_test
{

// A synth core as the DSP root builds it: the tempo as number 0, then the
// core's parameters, its default state and the host rate.
struct SynthCoreFixture
{
	JxvFixture f;
	mppi::HPDspMgr hp;
	std::unique_ptr<ScratchBufArray> bufs { new ScratchBufArray };
	std::unique_ptr<SynthCore> core { new SynthCore(f.reg, f.freq, *bufs) };

	explicit SynthCoreFixture(bool default_flag = true)
	{
		CpuOpt::setup();
		core->init(f.chn, hp);
		core->set_sample_freq(44100);
		if (default_flag)
		{
			core->set_default_state();
			// The settings reach the voices at the first tick.
			core->process_block(BLOCK_LEN);
		}
	}

	static constexpr long BLOCK_LEN = 64;

	mppi::NormalizedParamInterface& param(int index) { return f.reg.use_param(index); }
	mppi::NormalizedParamInterface& polyphony() { return hp.use_param_ref(0); }

	void note_on(int chn, int note, float velo = 1.0f)
	{
		core->send_midi_note_on(chn, note, float(note), 0.0f, velo, true);
	}
	void note_off(int chn, int note) { core->send_midi_note_off(chn, note, 0.5f); }
	void render(int nbr_blocks = 1)
	{
		for (int k = 0; k < nbr_blocks; ++k)
		{
			core->process_block(BLOCK_LEN);
		}
	}
	float const* bus(int index) const { return bufs->use_buf(index); }
	float* use_bus(int index) { return bufs->use_buf(index); }
	Voice const& voice(int index) const { return core->use_voice(index); }
};

}  // namespace plx_test
