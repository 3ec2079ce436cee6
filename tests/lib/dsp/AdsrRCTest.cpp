#include "dsp/AdsrRC.h"
#include "dsp/EnvRCSection.h"
#include "dsp/KernelIsa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

using dsp::AdsrRC;
using dsp::EnvRCSection;

namespace
{

// Samples process_sample() spends in the present section, and the last value it returned.
struct SectionRun
{
	long nbr_spl = 0;
	float last = 0;
	float max = -1e9f;
};

SectionRun run_section(AdsrRC& env, long limit = 10000000)
{
	SectionRun r;
	const int section = env.get_cur_section();
	while (env.get_cur_section() == section && r.nbr_spl < limit)
	{
		r.last = env.process_sample();
		r.max = std::max(r.max, r.last);
		++r.nbr_spl;
	}
	return r;
}

}  // namespace

TEST(EnvRCSection, default_length_and_aim_rule)
{
	EnvRCSection s;
	EXPECT_EQ(1417, s.get_nbr_spl_left());
	// Already within the precision of the target: on it, zero length.
	s.setup_and_set_val(0.5f, 0.9f, 0.01f, 0.505f);
	EXPECT_EQ(0, s.get_nbr_spl_left());
	EXPECT_EQ(0.5f, s.get_val());
	// Factor 1 never ends.
	s.setup_and_set_val(0.f, 1.f, 0.01f, 1.f);
	EXPECT_EQ(EnvRCSection::NEVER, s.get_nbr_spl_left());
	// From 1 toward 0 with precision 0.01 and factor 0.5: |state| 1.01 shrinks to 0.01.
	s.setup_and_set_val(0.f, 0.5f, 0.01f, 1.f);
	EXPECT_EQ(7, s.get_nbr_spl_left());  // ceil(log2(101)) = 7
	std::vector<float> d(9);
	s.process_block(d.data(), 9);
	EXPECT_FLOAT_EQ(1.f, d[0]);
	EXPECT_FLOAT_EQ(1.01f * 0.5f - 0.01f, d[1]);
	EXPECT_EQ(d[7], d[8]);  // held after the end
	EXPECT_NEAR(0.f, d[7], 0.01f);
}

TEST(EnvRCSection, skip_block_matches_processing_and_jumps_to_the_target_at_the_end)
{
	EnvRCSection a;
	EnvRCSection b;
	a.setup_and_set_val(0.f, 0.9f, 0.01f, 1.f);
	b = a;
	std::vector<float> d(5);
	a.process_block(d.data(), 5);
	b.skip_block(5);
	EXPECT_NEAR(a.get_val(), b.get_val(), 1e-6);
	b.skip_block(1000);
	EXPECT_EQ(0.f, b.get_val());
	EXPECT_EQ(0, b.get_nbr_spl_left());
}

namespace
{

// The decay as a plain loop, one sample at a time: what the grouped kernel
// must give bit for bit.
double decay_model(float dst[], long n, double state, double offset, double coef, bool mul)
{
	for (long i = 0; i < n; ++i)
	{
		const float v = float(state + offset);
		dst[i] = mul ? dst[i] * v : v;
		state *= coef;
	}
	return state;
}

}  // namespace

TEST(EnvRCSection, decay_kernel_gives_the_bits_of_the_sample_loop)
{
	struct Case
	{
		double state;
		double offset;
		double coef;
		long len;
	};
	// Lengths around the groups of four and eight; rising and falling, tiny steps,
	// an offset that nearly cancels the state, a coefficient of 1.
	const Case case_arr[] = {
		{ 1.0, 0.0, 0.5, 0 },
		{ 1.0, 0.0, 0.5, 1 },
		{ -1.0039, 1.0039, 0.9993, 3 },
		{ -1.0039, 1.0039, 0.9993, 4 },
		{ 0.7500145, -0.0000145, 0.99998, 5 },
		{ 0.3, 0.7, 0.9999999, 511 },
		{ -0.25, 0.25000001, 0.97, 1023 },
		{ 1e-30, 1e-7, 0.9, 64 },
		{ 0.123456789, -0.5, 1.0, 37 },
		{ 0.9, 0.01, 0.999, 8 },
		{ 0.9, 0.01, 0.999, 15 },
	};
	auto check = [](Case const& c, bool mul)
	{
		std::vector<float> want(size_t(c.len) + 1);
		for (size_t i = 0; i < want.size(); ++i)
		{
			want[i] = 0.5f + float(i % 7) * 0.1f;
		}
		std::vector<float> got = want;
		const double s_want = decay_model(want.data() + 1, c.len, c.state, c.offset, c.coef, mul);
		// One float in: the groups start off the vector alignment.
		const double s_got = mul
			? EnvRCSection::render_decay_mul(got.data() + 1, c.len, c.state, c.offset, c.coef)
			: EnvRCSection::render_decay(got.data() + 1, c.len, c.state, c.offset, c.coef);
		EXPECT_EQ(s_want, s_got);
		EXPECT_EQ(0, std::memcmp(want.data(), got.data(), want.size() * sizeof(float)));
	};
	// Each instruction set the processor has.
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	for (int isa = 0; isa < (avx2_flag ? 2 : 1); ++isa)
	{
		dsp::KernelIsa::use_avx2(isa == 1);
		for (Case const& c : case_arr)
		{
			for (bool mul : { false, true })
			{
				SCOPED_TRACE(testing::Message() << "len " << c.len << " coef " << c.coef << " mul " << mul << " avx2 " << isa);
				check(c, mul);
			}
		}
	}
	dsp::KernelIsa::use_avx2(false);
}

TEST(AdsrRC, default_sections_at_44100)
{
	AdsrRC env;
	EXPECT_EQ(0, env.get_cur_section());
	EXPECT_EQ(0.f, env.process_sample());
	env.note_on();
	EXPECT_EQ(1, env.get_cur_section());

	const SectionRun attack = run_section(env);
	EXPECT_EQ(221, attack.nbr_spl);
	EXPECT_NEAR(0.99875f, attack.max, 5e-5);
	EXPECT_EQ(2, env.get_cur_section());

	// The decay restarts from the last attack output, 0.99875: ceil(1557.7) samples.
	const SectionRun decay = run_section(env);
	EXPECT_EQ(1558, decay.nbr_spl);
	EXPECT_EQ(3, env.get_cur_section());

	const SectionRun sustain = run_section(env, 100000);
	EXPECT_EQ(100000, sustain.nbr_spl);
	EXPECT_EQ(3, env.get_cur_section());
	EXPECT_NEAR(0.7500145f, sustain.last, 1e-6);
}

TEST(AdsrRC, first_output_of_the_attack_is_its_start_value)
{
	AdsrRC env;
	env.note_on();
	EXPECT_EQ(0.f, env.process_sample());
	EXPECT_GT(env.process_sample(), 0.f);
}

TEST(AdsrRC, note_on_then_note_off_at_zero_goes_idle_at_once)
{
	AdsrRC env;
	env.note_on();
	env.note_off();
	EXPECT_EQ(0, env.get_cur_section());
	EXPECT_EQ(0.f, env.process_sample());
}

TEST(AdsrRC, note_off_when_idle_or_releasing_changes_nothing)
{
	AdsrRC env;
	env.note_off();
	EXPECT_EQ(0, env.get_cur_section());

	env.note_on();
	run_section(env);
	run_section(env);
	env.note_off();
	for (int i = 0; i < 100; ++i)
	{
		env.process_sample();
	}
	AdsrRC twin = env;
	env.note_off();
	for (int i = 0; i < 1000; ++i)
	{
		ASSERT_EQ(twin.process_sample(), env.process_sample());
	}
}

TEST(AdsrRC, attack_is_passed_through_near_one)
{
	AdsrRC env;
	env.set_attack_time(0.5f);
	env.note_on();
	while (env.get_val() < 0.97f)
	{
		env.process_sample();
	}
	// Stop the attack at about 0.97 by restarting from there.
	AdsrRC twin = env;
	twin.note_on();
	EXPECT_EQ(2, twin.get_cur_section());
	EXPECT_EQ(env.get_val(), twin.process_sample());
}

TEST(AdsrRC, sustain_below_1999_s_falls_and_goes_idle_by_itself)
{
	AdsrRC env;
	env.set_sample_freq(100);
	env.set_sustain_time(1998);
	env.note_on();
	run_section(env);
	run_section(env);
	ASSERT_EQ(3, env.get_cur_section());
	const SectionRun sustain = run_section(env, 1000000);
	EXPECT_EQ(0, env.get_cur_section());
	EXPECT_LT(sustain.nbr_spl, 1000000);
	EXPECT_GT(sustain.nbr_spl, 100000);
	EXPECT_NEAR(0.f, sustain.last, 1e-3);
}

TEST(AdsrRC, freezing_the_sustain_and_moving_the_level)
{
	AdsrRC env;
	env.set_sustain_time(1);
	env.note_on();
	run_section(env);
	run_section(env);
	// About 0.066: after 0.6 s of the 1 s fall to 1 %.
	while (env.get_val() > 0.066f)
	{
		env.process_sample();
	}
	env.set_sustain_time(1999);
	const float held = env.process_sample();
	EXPECT_NEAR(0.066f, held, 1e-4);
	for (int i = 0; i < 1000; ++i)
	{
		ASSERT_EQ(held, env.process_sample());
	}
	env.set_sustain_level(0.5f);
	EXPECT_EQ(2, env.get_cur_section());
	const SectionRun glide = run_section(env);
	EXPECT_EQ(2205, glide.nbr_spl);
	EXPECT_EQ(3, env.get_cur_section());
	EXPECT_NEAR(0.5056f, env.get_val(), 5e-4);
	const float v = env.get_val();
	for (int i = 0; i < 1000; ++i)
	{
		ASSERT_EQ(v, env.process_sample());
	}
}

TEST(AdsrRC, sustain_level_change_while_on_the_level_keeps_the_value)
{
	AdsrRC env;
	env.note_on();
	run_section(env);
	run_section(env);
	const float held = env.get_val();
	env.set_sustain_level(0.755f);
	EXPECT_EQ(3, env.get_cur_section());
	EXPECT_EQ(held, env.process_sample());
}

TEST(AdsrRC, block_forms_agree_and_zero_the_idle_tail)
{
	const long n = 8000;
	auto make = [] {
		AdsrRC env;
		env.set_sustain_time(0.01f);
		env.note_on();
		return env;
	};
	AdsrRC a = make();
	std::vector<float> blk(size_t(n), -1.f);
	a.process_block(blk.data(), n);
	EXPECT_EQ(0, a.get_cur_section());
	EXPECT_EQ(0.f, blk.back());
	EXPECT_NEAR(0.f, blk[0], 1e-9);
	EXPECT_NEAR(1.f, *std::max_element(blk.begin(), blk.end()), 3e-3);

	// In uneven pieces, multiplied, skipped: the same envelope.
	AdsrRC b = make();
	std::vector<float> pieces(size_t(n), 2.f);
	for (long done = 0, len = 1; done < n; done += len, len = len * 3 % 1000 + 1)
	{
		b.process_block_mul(pieces.data() + done, std::min(len, n - done));
	}
	for (long i = 0; i < n; ++i)
	{
		// The section state is kept in single precision between calls.
		ASSERT_NEAR(2.f * blk[size_t(i)], pieces[size_t(i)], 1e-5) << i;
	}
	// Skipping lands a finished section exactly on its target (1 for the attack, where
	// the block path has gone one step past it), so the paths differ slightly.
	for (long len : { 100L, 221L, 1000L, 1779L })
	{
		AdsrRC c = make();
		c.skip_block(len);
		EXPECT_NEAR(blk[size_t(len)], c.process_sample(), 3e-3) << len;
	}

	// The per-sample path restarts each section from its last output, one step short
	// of where the block path restarts it.
	AdsrRC d = make();
	for (long i = 0; i < 1700; ++i)
	{
		ASSERT_NEAR(blk[size_t(i)], d.process_sample(), 3e-3) << i;
	}
}

// A zero time is one sample instead of a division by zero. Each section starts from
// the previous one's last output, so a one-sample attack hands 0 to the decay.
TEST(AdsrRC, zero_times_last_one_sample)
{
	AdsrRC env;
	env.set_attack_time(0);
	env.set_release_time(0);
	env.note_on();
	EXPECT_EQ(0.f, env.process_sample());
	EXPECT_EQ(2, env.get_cur_section());
	SectionRun decay = run_section(env);
	EXPECT_EQ(3, env.get_cur_section());
	EXPECT_NEAR(0.75f, decay.last, 0.011f);
	env.note_off();
	EXPECT_EQ(4, env.get_cur_section());
	env.process_sample();
	EXPECT_EQ(0, env.get_cur_section());
	EXPECT_EQ(0.f, env.process_sample());
}

TEST(AdsrRC, copies_run_on_their_own_sections)
{
	AdsrRC a;
	a.note_on();
	for (int i = 0; i < 10; ++i)
	{
		a.process_sample();
	}
	AdsrRC b = a;
	std::vector<float> va;
	std::vector<float> vb;
	for (int i = 0; i < 300; ++i)
	{
		va.push_back(a.process_sample());
	}
	for (int i = 0; i < 300; ++i)
	{
		vb.push_back(b.process_sample());
	}
	EXPECT_EQ(va, vb);
}

// Envelopes in every state side by side, block after block: in one section
// over the whole block or not, ending a section on the block's last sample
// or within it, idle, released halfway. The lanes must give what each gives
// alone, bit for bit, on each instruction set the processor has.
TEST(AdsrRC, envelopes_in_lanes_give_the_bits_of_each_run_alone)
{
	struct Setup
	{
		float attack;
		float decay;
		float sustain_time;
		float sustain_lvl;
		float release;
		int note_off_block;   // -1: held
	};
	const Setup setup_arr[] = {
		{ 0.005f, 0.05f, 1999, 0.75f, 0.1f, -1 },
		{ 0.0004f, 0.002f, 0.01f, 0.3f, 0.001f, 9 },
		{ 0.0f, 0.0f, 1999, 1.0f, 0.0f, 3 },
		{ 0.05f, 0.2f, 0.5f, 0.5f, 0.3f, 20 },
		{ 0.001f, 0.01f, 1999, 0.0f, 0.002f, 40 },
		{ 0.003f, 0.003f, 0.003f, 0.6f, 0.003f, 1 },
	};
	const long len_arr[] = { 64, 128, 1, 37, 64, 4, 128, 5, 64, 64, 3, 100, 128, 8, 64 };
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	for (int isa = 0; isa < (avx2_flag ? 2 : 1); ++isa)
	{
		dsp::KernelIsa::use_avx2(isa == 1);
		for (int nbr = 1; nbr <= int(std::size(setup_arr)); ++nbr)
		{
			SCOPED_TRACE(testing::Message() << "avx2 " << isa << " envelopes " << nbr);
			std::vector<AdsrRC> lane_arr(static_cast<size_t>(nbr));
			for (int k = 0; k < nbr; ++k)
			{
				Setup const& s = setup_arr[k];
				AdsrRC& env = lane_arr[size_t(k)];
				env.set_sample_freq(44100);
				env.set_attack_time(s.attack);
				env.set_decay_time(s.decay);
				env.set_sustain_time(s.sustain_time);
				env.set_sustain_level(s.sustain_lvl);
				env.set_release_time(s.release);
				// The last one stays idle throughout.
				if (k < 5)
				{
					env.note_on();
				}
			}
			std::vector<AdsrRC> alone_arr = lane_arr;
			std::vector<std::vector<float>> got(size_t(nbr), std::vector<float>(128));
			std::vector<std::vector<float>> want = got;
			for (int blk = 0; blk < 60; ++blk)
			{
				const long len = len_arr[size_t(blk) % std::size(len_arr)];
				AdsrRC* env_ptr_arr[std::size(setup_arr)];
				float* data_arr[std::size(setup_arr)];
				for (int k = 0; k < nbr; ++k)
				{
					if (setup_arr[k].note_off_block == blk)
					{
						lane_arr[size_t(k)].note_off();
						alone_arr[size_t(k)].note_off();
					}
					env_ptr_arr[k] = &lane_arr[size_t(k)];
					data_arr[k] = got[size_t(k)].data();
					alone_arr[size_t(k)].process_block(want[size_t(k)].data(), len);
				}
				AdsrRC::process_block_lanes(env_ptr_arr, data_arr, nbr, len);
				for (int k = 0; k < nbr; ++k)
				{
					ASSERT_EQ(0, std::memcmp(want[size_t(k)].data(), got[size_t(k)].data(), size_t(len) * sizeof(float)))
						<< "block " << blk << " envelope " << k;
					ASSERT_EQ(alone_arr[size_t(k)].get_cur_section(), lane_arr[size_t(k)].get_cur_section());
					ASSERT_EQ(alone_arr[size_t(k)].get_val(), lane_arr[size_t(k)].get_val());
				}
			}
		}
	}
	dsp::KernelIsa::use_avx2(false);
}
