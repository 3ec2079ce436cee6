#include "synth/engine/SplLevelProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

constexpr double RATE = 44800;

double db(double power)
{
	return 10 * std::log10(power);
}

// Mip levels of 1024 >> k samples; level k holds amp_arr[k] of full scale
// over its first half and late_arr[k] over its second.
class Levels
{
public:
	Levels(std::vector<double> const& amp_arr, std::vector<double> const& late_arr)
	{
		for (int level = 0; level < SplSampleData::NBR_TABLES; ++level)
		{
			const long len = 1024 >> level;
			_table_arr[level].resize(size_t(len));
			for (long pos = 0; pos < len; ++pos)
			{
				const double amp = (pos < len / 2 ? amp_arr : late_arr)[size_t(level)];
				// Alternating signs: the mean square is amp^2.
				_table_arr[level][size_t(pos)] = short(std::lround((pos % 2 == 0 ? 1 : -1) * amp * 32768));
			}
			_data._table_arr[level] = _table_arr[level].data();
			_data._len_arr[level] = len;
		}
	}

	SplSampleData _data;
	std::vector<short> _table_arr[SplSampleData::NBR_TABLES];
};

}  // namespace

// Each level keeps what lies under the rate / 2^(k + 1): a low-pass there lets
// its power through, and one between two edges a power between theirs on a
// straight line in decibels per octave.
TEST(SplLevelProfileTest, the_power_under_a_low_pass_follows_the_mip_levels)
{
	const std::vector<double> amp_arr { 0.5, 0.4, 0.3, 0.2, 0.1, 0.05, 0.025, 0.0125 };
	Levels lv(amp_arr, amp_arr);
	SplLevelProfile profile;
	EXPECT_FALSE(profile.is_set());
	EXPECT_EQ(profile.get_power_under(1000), 0.0);
	profile.compute(lv._data, RATE);
	ASSERT_TRUE(profile.is_set());
	const struct
	{
		double _freq;
		double _expected_db;
	} case_arr[] = {
		{ RATE, db(0.25) },                           // over the rate: all of level 0
		{ RATE / 2, db(0.25) },
		{ RATE / 4, db(0.16) },
		{ RATE / 8, db(0.09) },
		{ RATE / 2 / std::sqrt(2.0), (db(0.25) + db(0.16)) / 2 },  // half an octave down
		{ RATE / 256, db(0.0125 * 0.0125) },
		{ 10, db(0.0125 * 0.0125) },                  // under the last edge: the last level
	};
	for (auto const& c : case_arr)
	{
		EXPECT_NEAR(db(profile.get_power_under(c._freq)), c._expected_db, 0.01) << c._freq << " Hz";
	}
	EXPECT_EQ(profile.get_power_under(0), 0.0);
}

// An oscillator that restarts at a place plays the span there: a sample
// that dies away is loud at its start only.
TEST(SplLevelProfileTest, a_span_has_the_power_of_its_part_of_the_sample)
{
	const std::vector<double> loud(8, 0.5);
	const std::vector<double> soft(8, 0.05);
	Levels lv(loud, soft);
	SplLevelProfile profile;
	profile.compute(lv._data, RATE);
	EXPECT_NEAR(db(profile.get_power_under(RATE / 2, 0.0)), db(0.25), 0.01);
	EXPECT_NEAR(db(profile.get_power_under(RATE / 2, 0.49)), db(0.25), 0.01);
	EXPECT_NEAR(db(profile.get_power_under(RATE / 2, 0.51)), db(0.0025), 0.01);
	EXPECT_NEAR(db(profile.get_power_under(RATE / 2, 1.0)), db(0.0025), 0.01);
	// The whole sample: the mean of both halves.
	EXPECT_NEAR(db(profile.get_power_under(RATE / 2)), db((0.25 + 0.0025) / 2), 0.01);
}

// The weight a loudness meter gives each band: its two filters' response,
// within 0.2 dB.
TEST(SplLevelProfileTest, bands_are_weighed_as_a_loudness_meter_weighs_them)
{
	const struct
	{
		double _freq;
		double _meter_db;
	} case_arr[] = {
		{ 30, -8.30 }, { 60, -2.90 }, { 100, -1.13 }, { 200, -0.26 },
		{ 1000, 0.70 }, { 2000, 3.07 }, { 4000, 3.97 }, { 10000, 4.04 },
	};
	for (auto const& c : case_arr)
	{
		EXPECT_NEAR(db(SplLevelProfile::compute_heard_weight(c._freq)), c._meter_db, 0.2) << c._freq << " Hz";
	}
}

// Played faster, a sample's bands rise and the meter weighs them more; a
// low-pass in the played sound cuts the same bands as at the sample's own
// rate moved by the speed.
TEST(SplLevelProfileTest, the_heard_power_follows_the_speed_and_the_low_pass)
{
	// All the power in the top octave of level 0 (11.2 to 22.4 kHz).
	const std::vector<double> top { 0.5, 0, 0, 0, 0, 0, 0, 0 };
	// All of it under 175 Hz.
	const std::vector<double> low { 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5 };
	Levels lv_top(top, top);
	Levels lv_low(low, low);
	SplLevelProfile p_top;
	SplLevelProfile p_low;
	p_top.compute(lv_top._data, RATE);
	p_low.compute(lv_low._data, RATE);
	// Bright: +4 dB, also at a quarter of the speed (2.8 to 5.6 kHz).
	EXPECT_NEAR(db(p_top.get_heard_power_under(RATE, 1)), db(0.25) + 4.0, 0.2);
	EXPECT_NEAR(db(p_top.get_heard_power_under(RATE, 0.25)), db(0.25) + 3.9, 0.2);
	// A low-pass an octave under the band lets nothing of it through.
	EXPECT_LT(p_top.get_heard_power_under(RATE / 8, 1), 1e-6);
	// Low: the meter's weight of ~120 Hz; played two octaves down, under
	// its high-pass.
	EXPECT_NEAR(db(p_low.get_heard_power_under(RATE, 1)), db(0.25) - 0.8, 0.2);
	EXPECT_NEAR(db(p_low.get_heard_power_under(RATE, 0.25)), db(0.25) - 8.0, 0.2);
	// A low-pass at 1 kHz in a sound played twice as fast stands at 500 Hz
	// in the sample: all of the low band passes.
	EXPECT_NEAR(db(p_low.get_heard_power_under(1000, 2)), db(p_low.get_heard_power_under(RATE, 2)), 0.01);
}
