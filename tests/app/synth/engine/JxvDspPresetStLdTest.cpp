/*
 * Sends programs through the running engine and back. get_program fills a mppi::ProgramSlot, a
 * JxvPresetCodec turns it into a JxvPreset that can be edited or inspected, and set_program
 * applies the slot encoded from it. Parameter values and polyphony are checked straight after
 * set_program, the sample banker only once a block has been rendered. Each test builds its own
 * DspRootFixture, so no engine state passes from one to the next.
 */
#include "synth/presets/JxvPresetCodec.h"
#include "synth/engine/SampleBanker.h"

#include "mppi/hidden/HPMainMgr.h"
#include "mppi/hidden/HPDspCmdInterface.h"
#include "mppi/modulation/LfoParamBase.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/host/ProgramSlot.h"

#include "app/synth/support/DspRootFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using plx_test::DspRootFixture;

namespace
{

// Takes the counters in parameter order, so two results are equal only if no parameter's counter
// moved in between.
std::vector<unsigned int> change_counts(JXVarnixDsp& dsp)
{
	std::vector<unsigned int> cnt;
	for (int i = 0; i < JXVarnixDsp::NBR_PARAM; ++i)
	{
		cnt.push_back(dsp.get_param_ref(i).get_change_count());
	}
	return cnt;
}

JxvPreset decode(mppi::ProgramSlot const& prog)
{
	JxvPresetCodec codec;
	JxvPreset preset;
	codec.program_slot_to_jxv_preset(prog, preset, 0);
	return preset;
}

}  // namespace

TEST(JxvDspPresetStLd, a_program_read_from_the_engine_changes_no_parameter_when_set_again)
{
	DspRootFixture f;
	mppi::ProgramSlot prog;
	f.dsp->get_program(prog);
	EXPECT_EQ(prog.get_nbr_param(), JXVarnixDsp::NBR_PARAM);
	// Counted after get_program, so that only what set_program does can make a difference.
	const auto before = change_counts(*f.dsp);
	f.dsp->set_program(prog);
	EXPECT_EQ(change_counts(*f.dsp), before);
}

TEST(JxvDspPresetStLd, values_are_applied_and_a_nan_is_always_rewritten)
{
	DspRootFixture f;
	mppi::ProgramSlot prog;
	f.dsp->get_program(prog);
	const int index = 500;
	prog.set_param(index, 0.25f);
	f.dsp->set_program(prog);
	EXPECT_FLOAT_EQ(f.dsp->get_param_ref(index).get_norm_val(), 0.25f);

	// A NaN compares unequal to every number, so a loader that skips unchanged values must still
	// write the 0.25 the slot holds.
	f.dsp->get_param_ref(index).set_norm_val(std::numeric_limits<float>::quiet_NaN());
	// Read after the NaN went in, or that write would itself satisfy the check below.
	const unsigned int cnt = f.dsp->get_param_ref(index).get_change_count();
	f.dsp->set_program(prog);
	EXPECT_GT(f.dsp->get_param_ref(index).get_change_count(), cnt);
	EXPECT_FLOAT_EQ(f.dsp->get_param_ref(index).get_norm_val(), 0.25f);
}

TEST(JxvDspPresetStLd, samples_are_requested_and_an_empty_oscillator_is_released)
{
	DspRootFixture f;
	mppi::ProgramSlot prog;
	f.dsp->get_program(prog);
	JxvPreset preset = decode(prog);
	preset.get_spl_set(0).set_activity(true);
	preset.get_spl_set(0).set_id(1234);
	preset.get_spl_set(0).set_name("/nowhere/a.wav");
	// Both oscillators name the same sample, so that releasing one can be told apart from dropping
	// the sample itself.
	preset.get_spl_set(1).set_activity(true);
	preset.get_spl_set(1).set_id(1234);
	preset.get_spl_set(1).set_name("/nowhere/a.wav");
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(preset, prog);
	f.dsp->set_program(prog);
	std::vector<float> out;
	// The banker is looked at only after a block has run on the new program.
	f.render(out, 16);
	SampleBanker const& banker = f.dsp->use_sample_banker();
	EXPECT_TRUE(banker.is_osc_active(0));
	EXPECT_TRUE(banker.is_osc_active(1));
	EXPECT_EQ(banker.get_sample_id(0), 1234);

	// Oscillator 1 empty: released, even though oscillator 0 keeps the sample.
	preset.get_spl_set(1).set_activity(false);
	codec.jxv_preset_to_program_slot(preset, prog);
	f.dsp->set_program(prog);
	f.render(out, 16);
	EXPECT_TRUE(banker.is_osc_active(0));
	EXPECT_FALSE(banker.is_osc_active(1));

	mppi::ProgramSlot back;
	f.dsp->get_program(back);
	JxvPreset got = decode(back);
	EXPECT_TRUE(got.get_spl_set(0).is_active());
	EXPECT_EQ(got.get_spl_set(0).get_id(), 1234);
	EXPECT_STREQ(got.get_spl_set(0).use_name(), "/nowhere/a.wav");
	EXPECT_FALSE(got.get_spl_set(1).is_active());
}

TEST(JxvDspPresetStLd, polyphony_travels_rounded_through_the_hidden_parameter)
{
	DspRootFixture f;
	mppi::HPMainMgr& hp = f.dsp->use_hp_main_mgr();
	mppi::NormalizedParamInterface& poly = hp.use_param_ref(0);
	// Just under 8 on purpose: truncating would give 7, rounding gives the 8 expected below.
	f.dsp->use_hp_dsp_cmd().set_param(0, poly.normalize_val(7.9999));
	mppi::ProgramSlot prog;
	f.dsp->get_program(prog);
	EXPECT_EQ(decode(prog).get_polyphony(), 8);

	// The other direction: a polyphony set in the preset must reach hidden parameter 0.
	JxvPreset preset = decode(prog);
	preset.set_polyphony(4);
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(preset, prog);
	f.dsp->set_program(prog);
	EXPECT_NEAR(poly.get_val(), 4.0, 1e-6);
}

TEST(JxvDspPresetStLd, the_author_is_cut_to_63_characters_and_emptied_by_restore)
{
	DspRootFixture f;
	JxvDspPresetStLd& ld = f.dsp->use_preset_loader();
	const std::string author(80, 'a');
	ld.init(author.c_str());
	EXPECT_EQ(std::string(ld.get_author_name()), std::string(63, 'a'));
	mppi::ProgramSlot prog;
	f.dsp->get_program(prog);
	// Far larger than the name, so a cut at 63 cannot come from this buffer.
	char name_0[1024];
	decode(prog).get_auth_name(name_0, sizeof(name_0));
	EXPECT_EQ(std::string(name_0), std::string(63, 'a'));
	ld.restore();
	EXPECT_STREQ(ld.get_author_name(), "");
}

// What a saved program keeps of an LFO is the phase it starts at, as set, not
// where the running LFO has got to: a program set and read back after any
// number of blocks, with every LFO running, gives the phases it was given.
TEST(JxvDspPresetStLd, a_program_read_back_after_blocks_keeps_the_lfo_start_phases_it_was_given)
{
	DspRootFixture f;
	mppi::ProgramSlot prog;
	f.dsp->get_program(prog);
	char name[64];
	for (int i = 0; i < JXVarnixDsp::NBR_PARAM; ++i)
	{
		f.dsp->get_param_ref(i).get_name(name, sizeof(name));
		const std::string n = name;
		// The suffix has 8 characters; the size test comes first because size() - 8 would wrap
		// around on a shorter name.
		if (n.size() > 8 && n.compare(n.size() - 8, 8, " LFO Amt") == 0)
		{
			prog.set_param(i, 1.0f);
		}
	}
	JxvPreset preset = decode(prog);
	ASSERT_GT(preset.get_nbr_lfo(), 0);
	for (int l = 0; l < preset.get_nbr_lfo(); ++l)
	{
		// Gives 0.125, 0.375, 0.625, 0.875, then repeats: LFO 5 gets 0.375. These are exact in
		// binary, so the phases can be compared with ASSERT_EQ.
		preset.set_lfo_phase(l, double(l % 4) * 0.25 + 0.125);
	}
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(preset, prog);
	f.dsp->set_program(prog);
	f.note_on(0, 57);
	std::vector<float> out;
	// The same engine runs on through the three rounds, so the read-backs come after 0, 1 and 38
	// blocks in total.
	for (int blocks : { 0, 1, 37 })
	{
		for (int b = 0; b < blocks; ++b)
		{
			f.render(out, 256);
		}
		mppi::ProgramSlot back;
		f.dsp->get_program(back);
		const JxvPreset got = decode(back);
		ASSERT_EQ(got.get_nbr_lfo(), preset.get_nbr_lfo());
		for (int l = 0; l < got.get_nbr_lfo(); ++l)
		{
			ASSERT_EQ(got.get_lfo_phase(l), preset.get_lfo_phase(l)) << blocks << " blocks, LFO " << l;
		}
	}
	// The running LFO did move: the phase kept is not the running one.
	EXPECT_NE(f.dsp->use_lfo(0).get_cur_phase(), f.dsp->use_lfo(0).get_start_phase());
}
