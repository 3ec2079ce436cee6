#include "jx_lib/OscilloProbeBiPole.h"
#include "jx_lib/OscilloProbeOnePole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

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

namespace
{

// Reading and resetting in one step gives what a reading then a reset give
// when nothing ticks between them.
TEST(OscilloProbe, read_and_reset_takes_the_range_and_starts_from_the_last_value)
{
	struct Case { float v0; float v1; float amount; };
	Case const case_arr[] = { { 0.25f, 0.75f, 1 }, { 0.9f, 0.1f, -0.5f }, { 0.5f, 0.5f, 0 } };
	for (Case const& c : case_arr)
	{
		jx_lib::OscilloProbeOnePole one_a;
		jx_lib::OscilloProbeOnePole one_b;
		jx_lib::OscilloProbeBiPole bi_a;
		jx_lib::OscilloProbeBiPole bi_b;
		for (mppi::ModProbeInterface* p : std::vector<mppi::ModProbeInterface*> { &one_a, &one_b, &bi_a, &bi_b })
		{
			p->tick(64, c.v0, c.amount);
			p->tick(64, c.v1, c.amount);
		}
		for (auto pair : { std::make_pair<jx_lib::OscilloProbeBase*, jx_lib::OscilloProbeBase*>(&one_a, &one_b),
		                   std::make_pair<jx_lib::OscilloProbeBase*, jx_lib::OscilloProbeBase*>(&bi_a, &bi_b) })
		{
			Reading taken { -1, -1 };
			pair.first->do_read_and_reset(taken.lo, taken.hi);
			Reading const before = read(*pair.second);
			pair.second->do_reset();
			EXPECT_FLOAT_EQ(before.lo, taken.lo) << c.v0;
			EXPECT_FLOAT_EQ(before.hi, taken.hi) << c.v0;
			EXPECT_FLOAT_EQ(read(*pair.second).lo, read(*pair.first).lo) << c.v0;
			EXPECT_FLOAT_EQ(read(*pair.second).hi, read(*pair.first).hi) << c.v0;
		}
	}
}

// The audio thread sweeps the unipolar probe down the scope one small step
// per tick while the editor takes its range: each range starts at most one
// step above the highest point drawn so far, so the trace has no gap, and
// never below where the range before started, so no range keeps an extreme
// of an earlier one.
TEST(OscilloProbe, a_reading_loses_at_most_one_tick_while_the_audio_thread_runs)
{
	constexpr int nbr_ticks = 200000;
	constexpr float step = 1.0f / nbr_ticks;
	jx_lib::OscilloProbeOnePole probe;
	probe.tick(64, 1.0f, 1);
	probe.do_reset();
	std::atomic<bool> done { false };
	std::thread audio([&] {
		for (int i = 1; i <= nbr_ticks; ++i)
		{
			probe.tick(64, 1.0f - float(i) * step, 1);
		}
		done.store(true, std::memory_order_release);
	});
	pengui::OscilloProbeInterface& src = probe;
	float prev_lo = 0;
	float top = 0;
	long nbr_bad = 0;
	auto take = [&] {
		Reading r { -1, -1 };
		src.read_and_reset(r.lo, r.hi);
		bool const ok = r.lo <= r.hi && r.lo <= top + step * 1.5f && r.lo >= prev_lo;
		nbr_bad += ok ? 0 : 1;
		prev_lo = r.lo;
		top = std::max(top, r.hi);
	};
	while (! done.load(std::memory_order_acquire))
	{
		take();
	}
	audio.join();
	take();
	EXPECT_EQ(0, nbr_bad);
	EXPECT_NEAR(1.0f, top, step);
}

}  // namespace
