/*
 * Drives two complete engines through one list of setting, note and transport changes and requires
 * them to stay identical to the last bit. One renders as it normally does; the other has its
 * voices woken before every block. After each step, 90 short blocks are rendered on both, and each
 * block's output and the values held by voices and oscillators are compared. Steps build on the
 * state left by earlier ones, so their order matters.
 */
#include "synth/engine/JXVarnixDsp.h"
#include "synth/engine/SynthCore.h"
#include "synth/engine/Voice.h"

#include "app/synth/support/DspRootFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using plx_test::DspRootFixture;

namespace
{

// Offsets of the settings after a description.
constexpr int VOICE_LFO_AMT = 2;
constexpr int VOICE_ADSR_AMT = 7;

struct VoiceTwin
{
	DspRootFixture f;

	// Finds a setting by its exact description with a linear scan, then moves on by sub places.
	// The caller must keep i + sub inside the parameter range, as nothing checks it here.
	mppi::NormalizedParamInterface& param(std::string const& name, int sub = 0) const
	{
		for (int i = 0; i < JXVarnixDsp::NBR_PARAM; ++i)
		{
			char name_0[256];
			f.dsp->get_param_ref(i).get_name(name_0, sizeof(name_0));
			if (name == name_0)
			{
				return f.dsp->get_param_ref(i + sub);
			}
		}
		// A wrong name fails the test without stopping it, so parameter 0 is returned just to give
		// the caller a valid reference.
		ADD_FAILURE() << name;
		return f.dsp->get_param_ref(0);
	}

	// Every note gets the same stamp. For example, first 48, nbr 4 and step 4 start 48, 52, 56 and
	// 60; notes_off needs the same three numbers to release them.
	void notes_on(long stamp, int first, int nbr, int step = 1)
	{
		for (int k = 0; k < nbr; ++k)
		{
			f.note_on(stamp, first + k * step);
		}
	}

	void notes_off(long stamp, int first, int nbr, int step = 1)
	{
		for (int k = 0; k < nbr; ++k)
		{
			f.note_off(stamp, first + k * step);
		}
	}

	// Goes through all voices, playing or not. The effect has to be renewed for each block, so the
	// test calls this right before each render of the full engine.
	void wake_voices()
	{
		SynthCore& core = f.dsp->use_synth_core();
		for (int v = 0; v < SynthCore::NBR_VOICES; ++v)
		{
			core.use_voice(v).wake_phantoms();
		}
	}
};

struct VoiceStep
{
	// Goes into the failure messages to tell which step broke the match.
	const char* _name;
	// Runs once per engine, so it must act through t alone and do the same each time.
	std::function<void (VoiceTwin& t)> _act;
};

// What moves a voice's copies of its parameters, or sets them resting again.
const std::vector<VoiceStep>& voice_script()
{
	static const std::vector<VoiceStep> steps =
	{
		{ "chord", [] (VoiceTwin& t) { t.notes_on(5, 48, 4, 4); } },
		{ "cutoff", [] (VoiceTwin& t) { t.param("Voice Filter Cutoff").set_norm_val(0.3f); } },
		{ "cutoff LFO", [] (VoiceTwin& t) { t.param("Voice Filter Cutoff", VOICE_LFO_AMT).set_norm_val(0.8f); } },
		{ "reso and spread", [] (VoiceTwin& t) { t.param("Voice Filter Reso").set_norm_val(0.7f); t.param("Osc Spread").set_norm_val(0.9f); } },
		{ "cutoff LFO off", [] (VoiceTwin& t) { t.param("Voice Filter Cutoff", VOICE_LFO_AMT).set_norm_val(0.5f); } },
		{ "cutoff envelope", [] (VoiceTwin& t) { t.param("Voice Filter Cutoff", VOICE_ADSR_AMT).set_norm_val(0.8f); } },
		{ "notes for the envelope", [] (VoiceTwin& t) { t.notes_on(20, 62, 3, 2); } },
		{ "pitch LFO", [] (VoiceTwin& t) { t.param("Osc 1 Master Transp Fine", VOICE_LFO_AMT).set_norm_val(0.9f); } },
		{ "pitch", [] (VoiceTwin& t) { t.param("Osc 2 Master Transp Coarse").set_norm_val(0.6f); } },
		{ "bend and wheel", [] (VoiceTwin& t) { t.f.dsp->send_midi_pitch_bend(0, 0.4f); t.f.dsp->send_midi_cc(0, 1, 100); } },
		{ "bend back", [] (VoiceTwin& t) { t.f.dsp->send_midi_pitch_bend(0, 0.0f); } },
		{ "releases", [] (VoiceTwin& t) { t.notes_off(3, 48, 4, 4); } },
		{ "glide", [] (VoiceTwin& t) { t.param("Portamento time").set_norm_val(0.4f); t.notes_on(0, 70, 1); } },
		{ "glide on", [] (VoiceTwin& t) { t.notes_off(0, 70, 1); t.notes_on(1, 58, 1); } },
		{ "more notes than voices", [] (VoiceTwin& t) { t.notes_on(7, 30, 40); } },
		{ "tempo", [] (VoiceTwin& t) { t.f.dsp->set_tempo(97); } },
		{ "all off", [] (VoiceTwin& t) { t.notes_off(0, 30, 40); t.notes_off(0, 58, 10, 2); } },
		{ "program change", [] (VoiceTwin& t) { t.f.dsp->send_midi_program_change(0, 3); } },
		{ "notes after it", [] (VoiceTwin& t) { t.notes_on(9, 50, 6, 3); } },
		{ "clear", [] (VoiceTwin& t) { t.f.dsp->clear_buffers(); } },
		{ "notes after the clear", [] (VoiceTwin& t) { t.notes_on(2, 41, 5, 5); } },
	};
	return steps;
}

// Stricter than ==: 0.0 and -0.0 count as different, while two NaNs with the same bits count as
// equal.
bool same_bits(double a, double b)
{
	return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// The engine as it runs, beside one whose voices look at every copy of
// their parameters in every sub-block (blocks of at most one sub-block): the
// same output and the same values, bit for bit.
TEST(VoiceRestRender, skipping_resting_copies_changes_no_bit_of_output_or_value)
{
	VoiceTwin skipped;
	VoiceTwin full;
	// Two blocks make one sub-block of the 64-sample grid where they split.
	const long len_arr[] = { 64, 37, 27, 16, 48, 64 };
	std::vector<float> out_s;
	std::vector<float> out_f;
	float peak = 0;
	for (VoiceStep const& step : voice_script())
	{
		step._act(skipped);
		step._act(full);
		for (int b = 0; b < 90; ++b)
		{
			// One cycle adds up to 256 samples, four cells of 64 (37 + 27 and 16 + 48 fill one
			// each). The 90 blocks are 15 whole cycles, so each step starts at the same place in
			// the grid.
			const long len = len_arr[b % std::size(len_arr)];
			skipped.f.render(out_s, len);
			full.wake_voices();
			full.f.render(out_f, len);
			for (float x : out_s)
			{
				peak = std::max(peak, std::fabs(x));
			}
			ASSERT_EQ(std::memcmp(out_s.data(), out_f.data(), out_s.size() * sizeof(float)), 0) << step._name << " block " << b;
			// Values are compared for idle voices too, which catches a difference that the output
			// doesn't reveal.
			for (int v = 0; v < SynthCore::NBR_VOICES; ++v)
			{
				Voice& run = skipped.f.dsp->use_synth_core().use_voice(v);
				Voice& ref = full.f.dsp->use_synth_core().use_voice(v);
				for (int p = 0; p < Voice::ParamIndex_NBR_ELT; ++p)
				{
					ASSERT_TRUE(same_bits(run.use_phantom(p).get_val(), ref.use_phantom(p).get_val()))
						<< step._name << " block " << b << " voice " << v << " param " << p;
				}
				for (int o = 0; o < Voice::NBR_OSC; ++o)
				{
					for (int p = 0; p < OscWrapperMulti::PhantomIndex_NBR_ELT; ++p)
					{
						ASSERT_TRUE(same_bits(run.use_osc(o).use_phantom(p).get_val(), ref.use_osc(o).use_phantom(p).get_val()))
							<< step._name << " block " << b << " voice " << v << " osc " << o << " param " << p;
					}
				}
			}
		}
	}
	// Two silent engines would match trivially, so some sound must have been rendered.
	EXPECT_GT(peak, 1e-3f);
}

}  // namespace
