/*
 * Builds a synth core with its own registry and buffers, so that tests can set parameters and run
 * single voices block by block. Each block needs start_block() before the voices are processed.
 * render() does both for one voice; to run several voices in one block, call start_block() once
 * and then process each voice.
 */
#pragma once

#include "synth/effects/CpuOpt.h"
#include "synth/effects/ScratchBufArray.h"
#include "synth/engine/SynthCore.h"
#include "synth/engine/Voice.h"

#include "mppi/params/FreqUnit.h"
#include "mppi/hidden/HPDspMgr.h"
#include "mppi/modulation/ModChannel.h"

#include "app/synth/support/SynthRegistryStub.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace plx_test
{

// The voices as the synth core wires them, driven one by one.
struct VoiceFixture
{
	VoiceFixture()
	{
		CpuOpt::setup();
		core.init(chn, hp_mgr);
		core.set_sample_freq(44100);
	}

	Voice& voice(int index) { return core.use_voice(index); }
	float* row(int index) { return bufs->use_buf(index); }
	FullJxvParamBase& param(int index) { return core.use_voice_param(index); }

	void set_param(int index, double val) { param(index).use_param().set_val(val); }
	void set_osc_param(int osc, int index, double val) { core.use_osc_param(osc).use_mod(index).use_param().set_val(val); }

	// What the voice mixer does around the voices.
	void render(Voice& v, long nbr_spl = 64)
	{
		start_block(nbr_spl);
		v.process_block(nbr_spl);
	}
	void start_block(long nbr_spl)
	{
		for (int b = ScratchBufArray::Buf_BUS_1; b <= ScratchBufArray::Buf_BUS_SUB; ++b)
		{
			CpuOpt::clear(row(b), nbr_spl);
		}
		// Runs after the clearing loop, so this bus starts at -1 even if the loop's range covers
		// it.
		CpuOpt::fill(row(ScratchBufArray::Buf_BUS_RM), nbr_spl, -1);
		core.reset_noise_buffers();
		core.take_span(nbr_spl);
	}

	float peak(int buf, long nbr_spl = 64)
	{
		float p = 0;
		for (long i = 0; i < nbr_spl; ++i)
		{
			p = std::max(p, std::fabs(row(buf)[i]));
		}
		return p;
	}

	plx_test::SynthRegistryStub reg;
	mppi::FreqUnit freq_unit;
	mppi::ModChannel chn;
	mppi::HPDspMgr hp_mgr;
	std::unique_ptr<ScratchBufArray> bufs { new ScratchBufArray() };
	// Built from the registry, the frequency unit and the buffers, so it must be declared after
	// them.
	SynthCore core { reg, freq_unit, *bufs };
};

}  // namespace plx_test
