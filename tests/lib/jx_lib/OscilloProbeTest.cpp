#include "jx_lib/OscilloProbeBiPole.h"
#include "jx_lib/OscilloProbeOnePole.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{

struct Reading
{
	float lo;
	float hi;
};

Reading read(jx_lib::OscilloProbeBase const& probe)
{
	Reading r { -1, -1 };
	probe.do_get_min_max(r.lo, r.hi);
	return r;
}

TEST(OscilloProbe, a_new_probe_reads_a_flat_line)
{
	jx_lib::OscilloProbeOnePole one;
	jx_lib::OscilloProbeBiPole bi;
	EXPECT_FLOAT_EQ(read(one).lo, 1);
	EXPECT_FLOAT_EQ(read(one).hi, 1);
	EXPECT_FLOAT_EQ(read(bi).lo, 0.5f);
	EXPECT_FLOAT_EQ(read(bi).hi, 0.5f);
}

TEST(OscilloProbe, the_unipolar_probe_reads_what_was_swept_since_its_reset)
{
	jx_lib::OscilloProbeOnePole probe;
	probe.tick(64, 0.5f, 1);
	probe.do_reset();
	probe.tick(64, 0.25f, 1);
	probe.tick(64, 0.75f, 1);
	EXPECT_FLOAT_EQ(read(probe).lo, 0.25f);
	EXPECT_FLOAT_EQ(read(probe).hi, 0.75f);
	probe.do_reset();
	EXPECT_FLOAT_EQ(read(probe).lo, 0.25f);
	EXPECT_FLOAT_EQ(read(probe).hi, 0.25f);

	probe.tick(64, 1.5f, 1);
	EXPECT_FLOAT_EQ(read(probe).lo, 0);
	probe.do_reset();
	probe.tick(64, -0.5f, 1);
	EXPECT_FLOAT_EQ(read(probe).hi, 1);
	probe.do_reset();
	probe.tick(64, NAN, 1);
	EXPECT_FLOAT_EQ(read(probe).lo, 1);
}

TEST(OscilloProbe, the_bipolar_probe_follows_the_sign_and_size_of_the_amount)
{
	struct Case { float amount; float val; float reading; };
	const Case case_arr[] =
	{
		{ 1, 1, 0 }, { 1, -1, 1 }, { -1, 1, 1 }, { -1, -1, 0 }, { 0, 1, 0.5f }, { 0, -1, 0.5f },
	};
	for (auto const& c : case_arr)
	{
		jx_lib::OscilloProbeBiPole probe;
		probe.tick(64, c.val, c.amount);
		probe.do_reset();
		EXPECT_NEAR(read(probe).lo, c.reading, 1e-6) << c.amount << " " << c.val;
		EXPECT_NEAR(read(probe).hi, c.reading, 1e-6) << c.amount << " " << c.val;
	}
	// A small amount stays visible.
	jx_lib::OscilloProbeBiPole probe;
	probe.tick(64, 1, 0.05f);
	probe.do_reset();
	const float k = 1.1f - 0.11f / 0.15f;
	EXPECT_NEAR(read(probe).lo, 0.5f - 0.5f * k, 1e-6);
}

// The audio thread ticks while the editor reads and resets: readings stay
// within the display.
TEST(OscilloProbe, readings_stay_on_the_display_while_both_threads_run)
{
	jx_lib::OscilloProbeBiPole probe;
	std::atomic<bool> done { false };
	std::thread audio([&] {
		for (int i = 0; i < 20000; ++i)
		{
			probe.tick(64, std::sin(i * 0.01f), (i % 3) - 1.0f);
		}
		done.store(true);
	});
	while (! done.load())
	{
		const Reading r = read(probe);
		ASSERT_GE(r.lo, 0);
		ASSERT_LE(r.hi, 1);
		probe.do_reset();
	}
	audio.join();
}

}  // namespace

namespace
{

// The toolkit's scope renderer knows the probe only through its own interface.
TEST(OscilloProbe, the_scope_renderer_reads_and_resets_through_the_toolkit_interface)
{
	jx_lib::OscilloProbeOnePole probe;
	pengui::OscilloProbeInterface& src = probe;
	probe.tick(64, 0.5f, 1);
	float lo = -1;
	float hi = -1;
	src.get_min_max(lo, hi);
	Reading const direct = read(probe);
	EXPECT_FLOAT_EQ(direct.lo, lo);
	EXPECT_FLOAT_EQ(direct.hi, hi);
	EXPECT_LT(lo, 1);
	src.reset();
	src.get_min_max(lo, hi);
	EXPECT_FLOAT_EQ(lo, hi);
}

}  // namespace
