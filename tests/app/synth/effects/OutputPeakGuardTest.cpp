// The output's peak guard: transparent under -1 dBFS, never over full scale,
// without latency and the same at every block size.
#include "synth/effects/OutputPeakGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{

constexpr float GUARD_RATE = 44100;

// 1.5 s of a 220 Hz tone of peak level lvl on the left, 330 Hz on the right,
// and a burst of 1 ms at burst times full scale at 0.5 s on both.
void guard_signal(std::vector<float>& l, std::vector<float>& r, float lvl, float burst)
{
	const long n = long(1.5 * GUARD_RATE);
	l.resize(size_t(n));
	r.resize(size_t(n));
	for (long i = 0; i < n; ++i)
	{
		const double t = double(i) / GUARD_RATE;
		l[size_t(i)] = lvl * float(std::sin(2 * M_PI * 220 * t));
		r[size_t(i)] = lvl * float(std::sin(2 * M_PI * 330 * t));
		if (burst > 0 && i >= long(0.5 * GUARD_RATE) && i < long(0.501 * GUARD_RATE))
		{
			l[size_t(i)] *= burst / lvl;
			r[size_t(i)] *= burst / lvl;
		}
	}
}

void guard_run(OutputPeakGuard& guard, std::vector<float>& l, std::vector<float>& r, long block)
{
	for (long pos = 0; pos < long(l.size()); pos += block)
	{
		const long len = std::min(block, long(l.size()) - pos);
		guard.process_block_stereo(l.data() + pos, r.data() + pos, len);
	}
}

float guard_peak(std::vector<float> const& v, long beg, long end)
{
	float p = 0;
	for (long i = beg; i < end; ++i)
	{
		p = std::max(p, std::fabs(v[size_t(i)]));
	}
	return p;
}

}  // namespace

TEST(OutputPeakGuardTest, a_signal_under_minus_1_dBFS_passes_bit_for_bit)
{
	std::vector<float> l;
	std::vector<float> r;
	guard_signal(l, r, std::nextafter(OutputPeakGuard::KNEE, 0.0f), 0);
	const std::vector<float> l0 = l;
	const std::vector<float> r0 = r;
	OutputPeakGuard guard;
	guard.set_sample_freq(GUARD_RATE);
	guard_run(guard, l, r, 64);
	EXPECT_EQ(0, std::memcmp(l.data(), l0.data(), l.size() * sizeof(float)));
	EXPECT_EQ(0, std::memcmp(r.data(), r0.data(), r.size() * sizeof(float)));
	EXPECT_TRUE(guard.is_resting());
}

// A burst of 1 ms at up to 13.6 times full scale (and far more) on a tone
// under the knee: nothing over full scale, not even the burst's first
// sample; the tone is nearly back a tenth of a second on, whatever the
// burst, and passes bit for bit again within a second.
TEST(OutputPeakGuardTest, no_sample_over_full_scale_and_the_tone_comes_back_after_a_burst)
{
	for (float burst : { 1.0f, 2.0f, 13.6f, 1e30f })
	{
		std::vector<float> l;
		std::vector<float> r;
		guard_signal(l, r, 0.5f, burst);
		const std::vector<float> l0 = l;
		OutputPeakGuard guard;
		guard.set_sample_freq(GUARD_RATE);
		guard_run(guard, l, r, 64);
		const long n = long(l.size());
		const long at = long(0.5 * GUARD_RATE);
		EXPECT_LE(guard_peak(l, 0, n), OutputPeakGuard::CEILING) << burst;
		EXPECT_LE(guard_peak(r, 0, n), OutputPeakGuard::CEILING) << burst;
		// The burst still stands out of the tone.
		EXPECT_GT(guard_peak(l, at, at + 44), 0.9f) << burst;
		const long later = at + long((OutputPeakGuard::HOLD_S + 0.1) * GUARD_RATE);
		EXPECT_GT(guard_peak(l, later, later + 441), 0.4f) << burst;
		const long after = at + long(GUARD_RATE);
		EXPECT_EQ(0, std::memcmp(l.data() + after, l0.data() + after, size_t(n - after) * sizeof(float))) << burst;
	}
}

TEST(OutputPeakGuardTest, the_knee_starts_at_minus_1_dBFS_with_no_step_and_never_reaches_full_scale)
{
	EXPECT_EQ(OutputPeakGuard::compute_gain(OutputPeakGuard::KNEE), 1.0f);
	EXPECT_EQ(OutputPeakGuard::compute_gain(0.5f), 1.0f);
	float prev = OutputPeakGuard::KNEE;
	for (float lvl = OutputPeakGuard::KNEE; lvl < 1e6f; lvl *= 1.01f)
	{
		const float out = lvl * OutputPeakGuard::compute_gain(lvl);
		EXPECT_GE(out, prev - 1e-6f) << lvl;
		EXPECT_LE(out, OutputPeakGuard::CEILING) << lvl;
		EXPECT_LE(out - prev, (lvl * 0.01f) + 1e-6f) << lvl;
		prev = out;
	}
}

TEST(OutputPeakGuardTest, samples_that_are_not_numbers_or_infinite_leave_as_zero)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	std::vector<float> l = { 0.1f, nan, inf, -inf, 0.2f, 3.0f };
	std::vector<float> r = { 0.1f, 0.3f, 0.3f, nan, 0.2f, -3.0f };
	OutputPeakGuard guard;
	guard.set_sample_freq(GUARD_RATE);
	guard.process_block_stereo(l.data(), r.data(), long(l.size()));
	EXPECT_EQ(l[1], 0.0f);
	EXPECT_EQ(l[2], 0.0f);
	EXPECT_EQ(l[3], 0.0f);
	EXPECT_EQ(r[3], 0.0f);
	for (size_t i = 0; i < l.size(); ++i)
	{
		EXPECT_TRUE(std::isfinite(l[i]) && std::isfinite(r[i])) << i;
		EXPECT_LE(std::fabs(l[i]), 1.0f) << i;
		EXPECT_LE(std::fabs(r[i]), 1.0f) << i;
	}
	std::vector<float> m = { nan, 2.0f, 0.5f };
	guard.clear_buffers();
	guard.process_block_mono(m.data(), long(m.size()));
	EXPECT_EQ(m[0], 0.0f);
	EXPECT_LE(m[1], 1.0f);
}

// Looking at no sample ahead and keeping its state per sample, the guard
// gives the same bits whatever the block size.
TEST(OutputPeakGuardTest, the_same_bits_at_every_block_size)
{
	std::vector<float> ref_l;
	std::vector<float> ref_r;
	guard_signal(ref_l, ref_r, 1.5f, 5.0f);
	{
		OutputPeakGuard guard;
		guard.set_sample_freq(GUARD_RATE);
		guard_run(guard, ref_l, ref_r, 64);
	}
	for (long block : { 1L, 7L, 33L, 512L })
	{
		std::vector<float> l;
		std::vector<float> r;
		guard_signal(l, r, 1.5f, 5.0f);
		OutputPeakGuard guard;
		guard.set_sample_freq(GUARD_RATE);
		guard_run(guard, l, r, block);
		EXPECT_EQ(0, std::memcmp(l.data(), ref_l.data(), l.size() * sizeof(float))) << block;
		EXPECT_EQ(0, std::memcmp(r.data(), ref_r.data(), r.size() * sizeof(float))) << block;
	}
}
