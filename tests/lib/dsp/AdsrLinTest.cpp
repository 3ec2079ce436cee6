/*
 * Checks a linear envelope by counting samples: note_on starts a section, then render or
 * skip_block advances it to a boundary where the value is known. At the default 44100 Hz the
 * attack takes 441 samples, the decay 4410 down to 0.85, the sustain 176400 and the release 11025.
 */
#include "dsp/AdsrLin.h"

#include <gtest/gtest.h>

#include <vector>

using dsp::AdsrLin;

namespace
{

std::vector<float> render(AdsrLin& env, long n)
{
	// Expected values lie within 0 to 1, so a sample left at -1 shows that it was not written.
	std::vector<float> out(size_t(n), -1.f);
	env.process_block(out.data(), n);
	return out;
}

}  // namespace

TEST(AdsrLin, default_sections_have_their_sample_counts_and_exact_ends)
{
	AdsrLin env;
	env.note_on();

	const auto attack = render(env, 441);
	// The first output is already one step up, so the 441st lands on 1 exactly.
	EXPECT_FLOAT_EQ(1.f / 441, attack[0]);
	EXPECT_LT(attack[439], 1.f);
	EXPECT_EQ(1.0f, attack[440]);

	const auto decay = render(env, 4410);
	EXPECT_LT(decay[0], 1.f);
	EXPECT_GT(decay[4408], 0.85f);
	EXPECT_EQ(0.85f, decay[4409]);

	// The sustain falls to 0 over 4 s; the sample that ends it is 0 and the envelope idles.
	const auto sustain = render(env, 176400);
	EXPECT_LT(sustain[0], 0.85f);
	EXPECT_GT(sustain[176398], 0.f);
	EXPECT_NEAR(0.f, sustain[176399], 1e-9);
	const auto idle = render(env, 3);
	EXPECT_EQ((std::vector<float> { 0, 0, 0 }), idle);
}

TEST(AdsrLin, zero_attack_time_lasts_one_sample)
{
	AdsrLin env;
	env.set_attack_time(0);
	env.note_on();
	const auto out = render(env, 2);
	EXPECT_EQ(1.0f, out[0]);
	EXPECT_LT(out[1], 1.0f);
}

TEST(AdsrLin, flat_sustain_holds_then_releases_on_its_own)
{
	AdsrLin env;
	// At 100 Hz the sections are short enough to count: 0.01 s is 1 sample, 0.1 s is 10 and 1998 s
	// is 199800.
	env.set_sample_freq(100);
	env.set_sustain_time(1998);
	env.note_on();
	env.skip_block(1 + 10);  // attack 1 sample, decay 10 samples
	EXPECT_EQ(0.85f, env.get_val());
	env.skip_block(199800);
	EXPECT_EQ(0.85f, env.get_val());
	// The hold has ended: the release (25 samples) takes its first step.
	env.skip_block(1);
	EXPECT_FLOAT_EQ(0.85f * 24 / 25, env.get_val());
	env.skip_block(24);
	EXPECT_EQ(0.f, env.get_val());
}

TEST(AdsrLin, note_off_cases)
{
	AdsrLin env;
	env.note_off();
	EXPECT_EQ(0.f, env.get_val());
	EXPECT_EQ((std::vector<float> { 0, 0 }), render(env, 2));

	// Note on then off at once: the value is 0, so the envelope goes straight to idle.
	env.note_on();
	env.note_off();
	EXPECT_EQ((std::vector<float> { 0, 0 }), render(env, 2));

	// Releasing: a second note_off changes nothing.
	env.note_on();
	env.skip_block(441);
	env.note_off();
	const float v0 = env.get_val();
	// Copied before the second note_off, so the twin shows the release undisturbed.
	AdsrLin twin = env;
	env.note_off();
	const auto a = render(env, 100);
	const auto b = render(twin, 100);
	EXPECT_EQ(b, a);
	EXPECT_EQ(1.0f, v0);
	EXPECT_FLOAT_EQ(1.f - 100.f / 11025, a[99]);
}

TEST(AdsrLin, retrigger_during_release_ramps_from_the_present_value)
{
	AdsrLin env;
	env.set_release_time(1);
	env.note_on();
	env.skip_block(441);
	env.note_off();
	// 1 -> 0 over 44100 samples: 0.3 after 30870.
	env.skip_block(30870);
	EXPECT_NEAR(0.3f, env.get_val(), 1e-6);
	env.note_on();
	const auto out = render(env, 441);
	// The remaining 0.7 is spread over the full 441 samples.
	EXPECT_NEAR(0.3 + 0.7 / 441, out[0], 1e-6);
	EXPECT_EQ(1.0f, out[440]);
}

TEST(AdsrLin, decay_time_change_applies_from_the_next_decay)
{
	AdsrLin env;
	env.note_on();
	env.skip_block(441 + 10);
	env.set_decay_time(0.5f);
	// 10 + 4400 completes the old 4410 samples; at the new 22050 the value would still be about
	// 0.97.
	env.skip_block(4400);
	EXPECT_EQ(0.85f, env.get_val());
}

TEST(AdsrLin, skip_block_ends_on_the_last_value_process_block_writes)
{
	// One sample, mid-attack, the attack's last sample, the decay's first, and past the decay's
	// end at 4851.
	for (long n : { 1L, 100L, 441L, 442L, 5000L })
	{
		AdsrLin a;
		AdsrLin b;
		a.note_on();
		b.note_on();
		a.skip_block(n);
		const auto out = render(b, n);
		EXPECT_EQ(out.back(), a.get_val()) << n;
	}
}

TEST(AdsrLin, kill_ramps_restarts_the_attack_from_zero_keeping_its_end)
{
	AdsrLin env;
	env.note_on();
	env.skip_block(241);
	env.kill_ramps();
	EXPECT_EQ(0.f, env.get_val());
	const auto out = render(env, 200);
	// 441 - 241 leaves 200 samples, so the new slope is 1/200.
	EXPECT_FLOAT_EQ(1.f / 200, out[0]);
	EXPECT_EQ(1.0f, out[199]);

	// In the decay nothing changes.
	env.skip_block(10);
	const float v = env.get_val();
	env.kill_ramps();
	EXPECT_EQ(v, env.get_val());
}

TEST(AdsrLin, process_block_mul_multiplies_by_the_envelope)
{
	AdsrLin env;
	// Four samples of attack give 0.25, 0.5, 0.75 and 1, each times 2.
	env.set_attack_time(4.f / 44100);
	env.note_on();
	std::vector<float> d(4, 2.f);
	env.process_block_mul(d.data(), 4);
	EXPECT_EQ((std::vector<float> { 0.5f, 1.f, 1.5f, 2.f }), d);
}

TEST(AdsrLin, count_zero_and_bad_rate_change_nothing)
{
	AdsrLin env;
	env.note_on();
	env.skip_block(0);
	env.process_block(nullptr, 0);
	env.set_sample_freq(0);
	env.set_sample_freq(-5);
	const auto out = render(env, 441);
	// Still 1 at sample 441, so the rate stayed at 44100 and no sample was consumed.
	EXPECT_EQ(1.0f, out[440]);
}
