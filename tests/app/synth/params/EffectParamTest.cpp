// Parameter numbers, names and printed defaults of the mix stage and the
// effect section, as a program stores them.
#include "jx_lib/ParamMasterVol.h"
#include "synth/params/ParamLimiterAmount.h"

#include "app/synth/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using plx_test::EngineHarness;

// One engine is built for the whole suite and shared by its tests, so a test that changes a
// parameter has to put it back or later tests may read the wrong defaults.
class EffectParamTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { _eng = std::make_unique<EngineHarness>(); }
	static void TearDownTestSuite() { _eng.reset(); }
	static std::unique_ptr<EngineHarness> _eng;
};

std::unique_ptr<EngineHarness> EffectParamTest::_eng;

TEST_F(EffectParamTest, NumbersRunTo1215AndTheHiddenVolumeIsNotAmongThem)
{
	EXPECT_EQ(_eng->init_ret, 0);
	// The next free number is 1216, so 0 to 1215 are taken. The hidden volume sits in a manager of
	// its own, as number 0 there, and uses up none of them.
	EXPECT_EQ(_eng->reg.get_next_param_id(), 1216);
	EXPECT_EQ(_eng->hp_mgr.get_nbr_param(), 1);
	EXPECT_EQ(_eng->name_of(630), "Master Vol");
	EXPECT_EQ(_eng->name_of(631), "Limiter Amount");
	EXPECT_EQ(_eng->print_of(630), "-6.0");
	EXPECT_EQ(_eng->print_of(631), "Off");
	EXPECT_FALSE(_eng->fx.use_limiter().is_active());
	EXPECT_DOUBLE_EQ(_eng->hp_mgr.use_param_ref(0).get_val(), 0.5);
}

TEST_F(EffectParamTest, MixGainsAreBusMajorWithTheDiagonalOpen)
{
	const char* const bus[4] = { "Bus1", "Bus2", "Sub", "RM" };
	for (int i = 0; i < 4; ++i)
	{
		for (int j = 0; j < 4; ++j)
		{
			// Each gain takes 14 numbers and the band runs fastest. Bus 2 with band 2 gives 406 +
			// 14 * 10 = 546, "Mix Sub-B3", and the sixteen gains end at 629, just before the
			// master volume.
			const int n = 406 + 14 * (4 * i + j);
			SCOPED_TRACE(n);
			EXPECT_EQ(_eng->name_of(n), std::string("Mix ") + bus[i] + "-B" + std::to_string(j + 1));
			EXPECT_EQ(_eng->print_of(n), (i == j) ? "-12.0" : "-oo");
		}
	}
	EXPECT_EQ(_eng->name_of(546), "Mix Sub-B3");
	// The stored default is the normalised value, the same as get_default_vol returns: 0.7053886
	// prints as -12.0, and the 0.0 off the diagonal prints as -oo.
	EXPECT_NEAR(_eng->reg.use_param(406).get_norm_val(), 0.7053886, 1e-6);
	EXPECT_NEAR(MixStage::get_default_vol(0, 0), 0.7053886, 1e-6);
	EXPECT_EQ(MixStage::get_default_vol(1, 0), 0.0);
}

TEST_F(EffectParamTest, LinkAndRoutingSwitchesFollowTheVolumes)
{
	// The ratio at 635 is followed by a gap of 13 numbers before 649, the same spacing of 14 that
	// the mix gains have.
	const struct { int n; const char* name; const char* txt; } table[] =
	{
		{ 632, "Dly Lnk", "Off" },
		{ 633, "Frq Lnk", "Off" },
		{ 634, "Frq Lnk Mode", "Harmonic" },
		{ 635, "Frq Lnk Rat", "0.00" },
		{ 649, "Band 12-34", "//" },
		{ 650, "Band 1-2", "//" },
		{ 651, "Band 3-4", "//" },
	};
	for (auto const& t : table)
	{
		SCOPED_TRACE(t.n);
		EXPECT_EQ(_eng->name_of(t.n), t.name);
		EXPECT_EQ(_eng->print_of(t.n), t.txt);
	}
}

TEST_F(EffectParamTest, BandBlocksHold141NumbersInChainOrder)
{
	// The offsets step by 14 except after the filter type, which takes a single number: 14 is
	// followed by 15. The pan starts at 127 and its 14 numbers complete the 141.
	const struct { int ofs; const char* suffix; } table[] =
	{
		{ 0, " Dly" }, { 14, " Flt Type" }, { 15, " Flt Frq" }, { 29, " Flt Fat" },
		{ 43, " Flt Res" }, { 57, " Dist Type" }, { 71, " Dist Lvl" }, { 85, " Dist Fat" },
		{ 99, " Dry/Wet" }, { 113, " Gain" }, { 127, " Pan" },
	};
	for (int b = 1; b <= 4; ++b)
	{
		const int first = 652 + 141 * (b - 1);
		for (auto const& t : table)
		{
			SCOPED_TRACE(first + t.ofs);
			EXPECT_EQ(_eng->name_of(first + t.ofs), "B" + std::to_string(b) + t.suffix);
		}
	}
	EXPECT_EQ(652 + 141 * 3 + 140, 1215);
}

TEST_F(EffectParamTest, BandDefaultsPrintAsTheUserSeesThem)
{
	const double pan[4] = { -0.4, 0.4, 0.0, 0.0 };
	for (int b = 0; b < 4; ++b)
	{
		const int first = 652 + 141 * b;
		SCOPED_TRACE(b);
		// get_val reads the parameter in its natural unit, unlike get_norm_val, so the filter
		// frequency is 20480 and a gain of 1.0 is unity.
		EXPECT_DOUBLE_EQ(_eng->reg.use_param(first).get_val(), 0.0);
		EXPECT_NEAR(_eng->reg.use_param(first + 14).get_val(), 4.0, 1e-9);
		EXPECT_NEAR(_eng->reg.use_param(first + 15).get_val(), 20480.0, 0.01);
		EXPECT_NEAR(_eng->reg.use_param(first + 29).get_val(), 0.5, 1e-6);
		EXPECT_NEAR(_eng->reg.use_param(first + 43).get_val(), 0.25, 1e-6);
		EXPECT_EQ(_eng->print_of(first + 99), "[0.0]/[100.0]");
		EXPECT_NEAR(_eng->reg.use_param(first + 113).get_val(), 1.0, 1e-5);
		EXPECT_NEAR(_eng->reg.use_param(first + 127).get_val(), pan[b], 1e-6);
	}
}

TEST_F(EffectParamTest, DistortionTypePrintsItsShaper)
{
	auto& type = _eng->reg.use_param(652 + 57);
	// The text joins the normalised value times 100 with the shaper's name: 0.3 prints as 30.0 and
	// is still in the first shaper's range.
	const struct { float norm; const char* txt; } table[] =
	{
		{ 0.0f, "0.0 Odrv" }, { 0.3f, "30.0 Odrv" }, { 1.0f, "100.0 Pnch" },
	};
	for (auto const& t : table)
	{
		type.set_norm_val(t.norm);
		EXPECT_EQ(_eng->print_of(652 + 57), t.txt);
	}
	// The engine is shared with the other tests, so the type must not stay at 1.0.
	type.set_norm_val(0);
}

TEST(EffectFlagsTest, EachVolumeRaisesTheVolumeFlagAndOnlyTheAmountTheLimiterFlag)
{
	// This test changes volumes and the limiter, so it builds its own engine instead of using the
	// shared one.
	EngineHarness eng;
	Effect& fx = eng.fx;
	// Settles the flags raised during construction. Each later update clears what the previous
	// change raised, so the next pair of checks sees one change alone.
	fx.update_params(true);
	fx.use_master_vol_param().set_val(1.0);
	EXPECT_TRUE(fx.use_vol_change_flag().get_state());
	EXPECT_FALSE(fx.use_limiter_change_flag().get_state());
	fx.update_params(false);
	fx.use_hidden_vol_param().set_val(2.0);
	EXPECT_TRUE(fx.use_vol_change_flag().get_state());
	EXPECT_FALSE(fx.use_limiter_change_flag().get_state());
	fx.update_params(false);
	// The target is read after the update that takes in the change: master 1.0 with hidden 2.0
	// gives 2.0.
	EXPECT_FLOAT_EQ(fx.get_vol_target(), 2.0f);
	fx.use_limiter_amount_param().set_val(0.5);
	EXPECT_FALSE(fx.use_vol_change_flag().get_state());
	EXPECT_TRUE(fx.use_limiter_change_flag().get_state());
	fx.update_params(false);
	// The limiter is inactive at its default amount and becomes active once an update has taken in
	// an amount of 0.5.
	EXPECT_TRUE(fx.use_limiter().is_active());
}

}  // namespace
