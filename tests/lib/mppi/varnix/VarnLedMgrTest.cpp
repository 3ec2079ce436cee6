#include "mppi/varnix/VarnLedMgr.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace
{

typedef mppi::VarnLedMgr<12> LedMgr;
typedef mppi::VarnLedMgrInterface::LedValue LedValue;

constexpr float FS = 44100.0f;

class VarnLedMgrTest : public ::testing::Test
{
protected:
	VarnLedMgrTest()
	{
		_led.init();
		_led.set_sample_freq(FS);
		_led.activate(true);
		// Takes the key 0 that init presents as posted, then darkens all.
		_led.tick(64);
		_led.reset(-1);
	}

	// Only key lit, at val; every other dark.
	void expect_only(int key, float val) const
	{
		for (int k = 0; k < 12; ++k)
		{
			EXPECT_FLOAT_EQ(_led.get_key_led_value(k), (k == key) ? val : 0.0f) << "key " << k;
		}
	}

	LedMgr _led;
};

TEST_F(VarnLedMgrTest, FreshManagerLightsKeyZeroAtFirstActiveTick)
{
	LedMgr led;
	EXPECT_EQ(led.get_nbr_key(), 12);
	led.init();
	led.set_sample_freq(FS);
	led.tick(64);
	EXPECT_FLOAT_EQ(led.get_key_led_value(0), 0.0f) << "inactive: the posted key waits";
	led.activate(true);
	led.tick(64);
	EXPECT_FLOAT_EQ(led.get_key_led_value(0), 1.0f);
	// Outside the zone: dark, never out of bounds.
	EXPECT_FLOAT_EQ(led.get_key_led_value(-1), 0.0f);
	EXPECT_FLOAT_EQ(led.get_key_led_value(12), 0.0f);
}

TEST_F(VarnLedMgrTest, LinearFadeAdvancesBySubBlocksAndEndsOnTarget)
{
	_led.morph_to(3, 0.1f);  // 4410 samples
	for (int t = 1; t <= 68; ++t)
	{
		_led.tick(64);
		ASSERT_NEAR(_led.get_key_led_value(3), float(64 * t) / 4410.0f, 1e-6f) << "tick " << t;
	}
	EXPECT_LT(_led.get_key_led_value(3), 1.0f);
	_led.tick(64);
	expect_only(3, 1.0f);
	_led.tick(64);
	expect_only(3, 1.0f);
}

// Fade times in samples at 1000 Hz: a time of 0.128 s is two ticks of 64.
TEST(VarnLedMgrScenarioTest, LightChangesResetsAndActivity)
{
	enum Act { MORPH_TO, MORPH_LIST, MORPH_BACK, STOP, RESET, RESET_ASYNC, ACTIVATE, TICK };
	struct Lit
	{
		int _key;
		float _val;
	};
	struct Step
	{
		Act _act;
		int _arg;      // key, list entry count, flag or tick count
		float _time;   // s
		std::vector<Lit> _lit;  // after the step; unlisted keys dark
	};
	const LedValue list[] = { { 2, 0.5f }, { 7, 1.0f }, { 2, 0.25f } };
	const Step step_arr[] =
	{
		{ TICK, 1, 0, { { 0, 1.0f } } },                      // init posts key 0
		{ MORPH_TO, 5, 0.128f, { { 0, 1.0f } } },              // nothing before a tick
		{ TICK, 1, 0, { { 0, 0.5f }, { 5, 0.5f } } },
		{ TICK, 1, 0, { { 5, 1.0f } } },
		{ MORPH_BACK, 0, 0.128f, { { 5, 1.0f } } },
		{ TICK, 2, 0, { { 0, 1.0f } } },                      // back to where the fade began
		{ MORPH_LIST, 3, 0.0f, { { 0, 1.0f } } },
		{ TICK, 1, 0, { { 2, 0.25f }, { 7, 1.0f } } },        // later entry wins
		{ MORPH_LIST, 1, 0.128f, { { 2, 0.25f }, { 7, 1.0f } } },
		{ TICK, 1, 0, { { 2, 0.375f }, { 7, 0.5f } } },
		{ STOP, 0, 0, { { 2, 0.375f }, { 7, 0.5f } } },
		{ TICK, 3, 0, { { 2, 0.375f }, { 7, 0.5f } } },        // frozen
		{ MORPH_TO, 9, 0.128f, { { 2, 0.375f }, { 7, 0.5f } } },
		{ TICK, 1, 0, { { 2, 0.1875f }, { 7, 0.25f }, { 9, 0.5f } } },
		{ RESET, -1, 0, {} },                                  // dark at once, fade stopped
		{ TICK, 2, 0, {} },
		{ RESET, 4, 0, {} },
		{ TICK, 1, 0, { { 4, 1.0f } } },
		{ RESET_ASYNC, -1, 0, { { 4, 1.0f } } },
		{ RESET_ASYNC, 6, 0, { { 4, 1.0f } } },                // only the newest is taken
		{ TICK, 1, 0, { { 6, 1.0f } } },
		{ ACTIVATE, 0, 0, { { 6, 1.0f } } },
		{ MORPH_TO, 1, 0.0f, { { 6, 1.0f } } },                // ignored while inactive
		{ RESET_ASYNC, 3, 0, { { 6, 1.0f } } },
		{ TICK, 4, 0, { { 6, 1.0f } } },                       // the posted key waits
		{ ACTIVATE, 1, 0, { { 6, 1.0f } } },
		{ TICK, 1, 0, { { 3, 1.0f } } },
		{ MORPH_TO, 11, 0.128f, { { 3, 1.0f } } },
		{ TICK, 5, 0, { { 11, 1.0f } } },
	};

	LedMgr led;
	led.init();
	led.set_sample_freq(1000.0f);
	led.activate(true);
	int step_nbr = 0;
	for (Step const& step : step_arr)
	{
		switch (step._act)
		{
		case MORPH_TO: led.morph_to(step._arg, step._time); break;
		case MORPH_LIST: led.morph_to(list, step._time, step._arg); break;
		case MORPH_BACK: led.morph_back(step._time); break;
		case STOP: led.stop(); break;
		case RESET: led.reset(step._arg); break;
		case RESET_ASYNC: led.reset_async(step._arg); break;
		case ACTIVATE: led.activate(step._arg != 0); break;
		case TICK:
			for (int t = 0; t < step._arg; ++t)
			{
				led.tick(64);
			}
			break;
		}
		std::array<float, 12> expected {};
		for (Lit const& lit : step._lit)
		{
			expected[size_t(lit._key)] = lit._val;
		}
		for (int k = 0; k < 12; ++k)
		{
			EXPECT_FLOAT_EQ(led.get_key_led_value(k), expected[size_t(k)]) << "step " << step_nbr << " key " << k;
		}
		++step_nbr;
	}
}

TEST_F(VarnLedMgrTest, ZeroOrUnusableTimesGiveOneSampleFade)
{
	for (float time : { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN() })
	{
		_led.reset(-1);
		_led.morph_to(3, time);
		_led.tick(1);
		expect_only(3, 1.0f);
	}
	// A huge time still fades, without overflowing the length.
	_led.reset(-1);
	_led.morph_to(5, 1e30f);
	_led.tick(64);
	EXPECT_GE(_led.get_key_led_value(5), 0.0f);
	EXPECT_LT(_led.get_key_led_value(5), 1e-6f);
}

TEST_F(VarnLedMgrTest, KeysOutsideTheZoneLightNothing)
{
	const LedValue list[] = { { -1, 1.0f }, { 12, 1.0f }, { 4, 0.5f } };
	_led.morph_to(list, 0.0f, 3);
	_led.tick(64);
	expect_only(4, 0.5f);
	_led.morph_to(40, 0.0f);
	_led.tick(64);
	expect_only(-1, 0.0f);
}

TEST_F(VarnLedMgrTest, InitStartsAfreshAndPostsKeyZero)
{
	_led.morph_to(7, 1.0f);
	_led.tick(64);
	_led.init();
	expect_only(-1, 0.0f);
	_led.tick(64);
	expect_only(0, 1.0f);
}

}  // namespace
