// Routing layouts and band links, driven through the parameters as the host
// would.
#include "app/synth/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using plx_test::EngineHarness;
typedef BandsPathStage::Cnx Cnx;

constexpr int N = BandsPathStage::NONE;

bool same(Cnx const& a, Cnx const& b)
{
	return a._in == b._in && a._in2 == b._in2 && a._work == b._work && a._send == b._send;
}

TEST(BandsPathStageTest, EverySwitchCombinationGivesItsLayout)
{
	// Switches G ("Band 12-34"), A ("Band 1-2"), B ("Band 3-4").
	const struct { int g, a, b; Cnx rec[4]; } table[] =
	{
		{ 0, 0, 0, { { 7, N, 11, N }, { 8, N, 11, N }, { 9, N, 11, N }, { 10, N, 11, N } } },
		{ 0, 0, 1, { { 7, N, 11, N }, { 8, N, 11, N }, { 9, N, 11, N }, { 10, 11, 12, N } } },
		{ 0, 1, 0, { { 7, N, 11, N }, { 8, 11, 12, N }, { 9, N, 11, N }, { 10, N, 11, N } } },
		{ 0, 1, 1, { { 7, N, 11, N }, { 8, 11, 12, N }, { 9, N, 11, N }, { 10, 11, 12, N } } },
		{ 1, 0, 0, { { 7, N, 11, N }, { 8, N, 12, 11 }, { 9, 11, 12, N }, { 10, 11, 12, N } } },
		{ 1, 0, 1, { { 7, N, 11, N }, { 8, N, 12, 11 }, { 9, 11, 12, N }, { 10, 12, 11, N } } },
		{ 1, 1, 0, { { 7, N, 11, N }, { 8, 11, 12, N }, { 9, 12, 11, N }, { 10, 12, 11, N } } },
		{ 1, 1, 1, { { 7, N, 11, N }, { 8, 11, 12, N }, { 9, 12, 11, N }, { 10, 11, 12, N } } },
	};
	EngineHarness eng;
	BandsPathStage& path = eng.fx.use_path_stage();
	for (int b = 0; b < 4; ++b)
	{
		EXPECT_TRUE(same(path.use_band_connection(b), table[0].rec[b])) << b;
	}
	for (auto const& t : table)
	{
		// Half way up selects "Serial", just below stays "//".
		eng.reg.use_param(649).set_norm_val(t.g ? 0.5f : 0.49f);
		eng.reg.use_param(650).set_norm_val(t.a ? 1.0f : 0.0f);
		eng.reg.use_param(651).set_norm_val(t.b ? 0.75f : 0.25f);
		path.tick(64);
		EXPECT_EQ(path.get_serial_global_flag(), bool(t.g));
		for (int b = 0; b < 4; ++b)
		{
			EXPECT_TRUE(same(path.use_band_connection(b), t.rec[b])) << t.g << t.a << t.b << " band " << b;
		}
	}
	path.set_default_state();
	path.tick(64);
	EXPECT_TRUE(same(path.use_band_connection(3), table[0].rec[3]));
}

// A band's added input is the work row of a band before it in the same
// sub-block, never one left from the sub-block before: while all bands
// before it sleep, that row is all zero.
TEST(BandsPathStageTest, EveryAddedInputIsTheWorkRowOfAnEarlierBand)
{
	for (int layout = 0; layout < 8; ++layout)
	{
		Cnx const* rec = BandsPathStage::_layout_arr[layout];
		for (int b = 0; b < 4; ++b)
		{
			if (rec[b]._in2 == N)
			{
				continue;
			}
			bool found = false;
			for (int e = 0; e < b; ++e)
			{
				found = found || rec[e]._work == rec[b]._in2;
			}
			EXPECT_TRUE(found) << "layout " << layout << " band " << b;
		}
	}
}

// Band 1's filter is at 1000 Hz (or f1); the links are set through the
// parameters and the followers' cutoffs read after one sub-block.
class BandsLinkStageTest : public ::testing::Test
{
protected:
	void set_link(double on, double mode, double ratio, double f1 = 1000)
	{
		eng.reg.use_param(633).set_val(on);
		eng.reg.use_param(634).set_val(mode);
		eng.reg.use_param(635).set_val(ratio);
		eng.reg.use_param(652 + 15).set_val(f1);
		eng.clear_rows();
		// The cutoff glides over 0.05 s: let it settle.
		for (int i = 0; i < 60; ++i)
		{
			eng.run_fx(64);
		}
	}

	float freq_of(int band)
	{
		return eng.fx.use_band(band).use_filter_unit().use_filter().use_module(
			eng.fx.use_band(band).use_filter_unit().use_filter().get_active_index()).get_freq();
	}

	EngineHarness eng;
};

TEST_F(BandsLinkStageTest, LinkedFrequenciesFollowBand1)
{
	EXPECT_FALSE(eng.fx.use_link_stage().get_freq_link_flag());
	EXPECT_TRUE(eng.fx.use_link_stage().get_freq_link_harmonic_flag());
	const struct { double mode, ratio, f1; float f[3]; } table[] =
	{
		{ 0, 1, 1000, { 2000, 4000, 8000 } },
		{ 1, 1, 1000, { 2000, 3000, 4000 } },
		{ 0, -1, 1000, { 500, 250, 125 } },
		{ 1, -1, 1000, { 750, 500, 250 } },
		{ 0, 0, 1000, { 1000, 1000, 1000 } },
		{ 1, 0, 1000, { 1000, 1000, 1000 } },
		{ 0, 1, 10000, { 20000, 20480, 20480 } },
		{ 0, -1, 40, { 20, 20, 20 } },
	};
	for (auto const& t : table)
	{
		set_link(1, t.mode, t.ratio, t.f1);
		EXPECT_TRUE(eng.fx.use_link_stage().get_freq_link_flag());
		EXPECT_NEAR(freq_of(0), t.f1, t.f1 * 1e-4);
		for (int k = 1; k < 4; ++k)
		{
			EXPECT_NEAR(freq_of(k), t.f[k - 1], t.f[k - 1] * 1e-4) << t.mode << " " << t.ratio << " band " << k + 1;
		}
	}
	// Off: each band has its own frequency again.
	set_link(0, 0, 1, 1000);
	EXPECT_NEAR(freq_of(1), 20480, 1);
}

TEST_F(BandsLinkStageTest, ComputedLinkedFrequencyIsClamped)
{
	set_link(1, 1, 1, 1000);
	BandsLinkStage const& link = eng.fx.use_link_stage();
	EXPECT_FLOAT_EQ(link.compute_linked_freq(15000, 3), 20480);
	EXPECT_FLOAT_EQ(link.compute_linked_freq(5, 0), 20);
}

TEST_F(BandsLinkStageTest, ModeChangeNotifiesTheFollowersFiltersOnly)
{
	eng.run_fx(64);
	eng.reg.use_param(634).set_val(1.0);
	eng.fx.use_link_stage().update_params(false);
	for (int b = 1; b < 4; ++b)
	{
		EXPECT_TRUE(eng.fx.use_band(b).use_freq_link_notification().get_state());
		EXPECT_FALSE(eng.fx.use_band(b).use_delay_link_notification().get_state());
	}
	EXPECT_FALSE(eng.fx.use_band(0).use_freq_link_notification().get_state());
}

TEST_F(BandsLinkStageTest, ABand2CutoffChangeLeavesBand1Alone)
{
	eng.run_fx(64);
	eng.reg.use_param(793 + 15).set_val(500.0);
	EXPECT_TRUE(eng.fx.use_band(1).use_freq_link_notification().get_state());
	EXPECT_FALSE(eng.fx.use_band(0).use_freq_link_notification().get_state());
}

TEST_F(BandsLinkStageTest, LinkedDelaysAreQuartersOfBand1AndArriveInTheSameBlock)
{
	eng.run_fx(64);
	// 2 beats at 120 BPM: 1 s.
	eng.reg.use_param(632).set_val(1.0);
	eng.reg.use_param(652).set_val(2.0);
	eng.run_fx(64);
	for (int k = 0; k < 4; ++k)
	{
		EXPECT_NEAR(eng.fx.use_link_stage().get_link_delay_time(k), 0.25 * (k + 1), 1e-6);
		EXPECT_NEAR(eng.fx.use_band(k).use_tap_delay_unit().get_dly_spl(), 44100 * 0.25 * (k + 1), 0.05) << k;
	}
}

}  // namespace
