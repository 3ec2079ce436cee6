#include "synth/presets/BankConverter.h"
#include "synth/presets/JxvPresetCodec.h"
#include "synth/presets/PresetConsistency.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/ProgramSlot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

int band_param(int band, int ofs)
{
	return 652 + 141 * band + ofs;
}

// Oscillator balance centred, spread, sub and noise off; "Poly" mode or not;
// every band parallel, without distortion.
mppi::ProgramSlot make_prog(bool poly_flag)
{
	mppi::ProgramSlot prog;
	prog.set_nbr_param(1216);
	prog.set_param(376, 0.5f);
	prog.set_param(347, 0.5f);
	prog.set_param(405, poly_flag ? 0.0f : 0.5f);
	return prog;
}

double vca_of(mppi::ProgramSlot const& prog)
{
	return 4 * (std::pow(256.0, prog.get_param(390)) - 1) / 255;
}

float mix_norm(double g)
{
	return float(std::log(1 + 99 * g) / std::log(100.0));
}

}  // namespace

TEST(PresetConsistencyCheck, vca_level_from_the_voice_mixer)
{
	PresetConsistency pc;
	mppi::ProgramSlot poly = make_prog(true);
	pc.check_preset(poly);
	EXPECT_NEAR(pc.get_vca_level(), 2.0, 1e-9);
	EXPECT_NEAR(poly.get_param(390), std::log(128.5) / std::log(256.0), 1e-6);
	EXPECT_NEAR(poly.get_param(390), 0.8757, 1e-4);

	mppi::ProgramSlot mono = make_prog(false);
	pc.check_preset(mono);
	EXPECT_NEAR(vca_of(mono), 4 / std::sqrt(3.0), 1e-5);
	EXPECT_NEAR(vca_of(mono), 2.3094, 1e-4);
}

TEST(PresetConsistencyCheck, overloaded_band_gains_are_scaled)
{
	PresetConsistency pc;
	mppi::ProgramSlot prog = make_prog(true);
	prog.set_param(406, 1.0f);                  // "Bus1" into band 1 at gain 1: s = 2
	prog.set_param(406 + 14 * 1, mix_norm(0.25)); // band 2: s = 0.5, kept
	pc.get_data(prog);
	pc.fix_vca_data();
	pc.fix_mix_data();
	EXPECT_NEAR(pc.get_mix_gain(0, 0), 0.5, 1e-6);
	EXPECT_NEAR(pc.get_band_input(0), 1.0, 1e-12);
	EXPECT_NEAR(pc.get_mix_gain(0, 1), 0.25, 1e-6);
	EXPECT_NEAR(pc.get_band_input(1), 0.5, 1e-6);
}

TEST(PresetConsistencyCheck, cutoffs_move_by_filter_type)
{
	struct Case { int type; double hz; double expect; };
	const Case cases[] = { { 0, 50, 100 }, { 7, 9000, 7000 }, { 27, 9000, 5000 }, { 22, 9000, 9000 } };
	mppi::ProgramSlot prog = make_prog(true);
	for (int j = 0; j < 4; ++j)
	{
		prog.set_param(band_param(j, 14), float(cases[j].type / 29.0));
		prog.set_param(band_param(j, 15), float(std::log2(cases[j].hz / 20) / 10));
	}
	PresetConsistency pc;
	pc.get_data(prog);
	pc.fix_band_filter_data();
	for (int j = 0; j < 4; ++j)
	{
		EXPECT_NEAR(pc.get_cutoff(j), cases[j].expect, 0.01) << cases[j].type;
	}
	pc.check_preset(prog);
	EXPECT_NEAR(20 * std::pow(2.0, 10.0 * prog.get_param(band_param(1, 15))), 7000, 0.05);
}

TEST(PresetConsistencyCheck, master_volume_is_the_inverse_of_the_band_outputs)
{
	mppi::ProgramSlot prog = make_prog(true);
	for (int j = 0; j < 4; ++j)
	{
		prog.set_param(406 + 14 * j, mix_norm(0.5));  // weight 2 x 0.5: input level 1
	}
	PresetConsistency pc;
	pc.check_preset(prog);
	EXPECT_NEAR(pc.get_master_vol(), 0.25, 1e-6);
	EXPECT_NEAR(10 * (std::pow(1000.0, prog.get_param(630)) - 1) / 999, 0.25, 1e-5);

	// A short program is left alone.
	mppi::ProgramSlot small;
	small.set_nbr_param(100);
	pc.check_preset(small);
	EXPECT_EQ(small.get_param(99), 0.0f);
}

TEST(BankConverterCheck, banks_of_twelve_with_a_valid_first_program)
{
	JxvPreset preset;
	mppi::ProgramSlot valid;
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(preset, valid);
	BankConverter conv;

	for (int n : { 0, 11, 13 })
	{
		mppi::BankManager bank(n);
		for (int p = 0; p < n; ++p) bank[p] = valid;
		EXPECT_FALSE(conv.convert_bank(bank)) << n;
	}
	mppi::BankManager bank(12);
	for (int p = 0; p < 12; ++p) bank[p] = valid;
	bank[5].set_extra_byte_size(0);
	EXPECT_TRUE(conv.convert_bank(bank));
	bank[0].use_extra_byte_buf()[0] = 'X';   // no "PIID"
	EXPECT_FALSE(conv.convert_bank(bank));
	EXPECT_FALSE(conv.convert_prog(bank[5]));
	EXPECT_TRUE(conv.convert_prog(bank[1]));
}
