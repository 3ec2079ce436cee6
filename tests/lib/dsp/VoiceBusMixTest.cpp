/*
 * Compares the mixing kernels bit for bit with a plainer way to the same result: formulas written
 * out sample by sample, or one voice mixed after another. Two BusMixRows made from the same length
 * and seed start out equal; one takes the expected mix, the other the kernel's, and then their
 * buses are compared. Since the kernels add to the buses in place, each comparison needs a fresh
 * pair or a fresh target. The envelope passes are also checked for the state in which they leave
 * the sections.
 */
#include "dsp/VoiceBusMix.h"
#include "dsp/BasicMixingSseGccAlign.h"
#include "dsp/EnvRCSection.h"
#include "dsp/KernelIsa.h"

#include "DspTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using dsp::VoiceBusMix;
using dsp_test::IsaRestore;
using dsp_test::isa_list;

namespace
{

// Size of the arrays below and the upper limit for the voice counts in the tests.
constexpr int MAX_VOICES = 8;

// The four buses and, per voice, its three rows and envelope, all noise
// (the envelope and the ring-modulation bus around 1, as they play).
class BusMixRows
{
public:
	// The content depends on len and seed alone, which lets a test make a second, equal set. The
	// seeds differ for each row: the buses take seed to seed + 3, and voice 2's envelope seed +
	// 111.
	BusMixRows(long len, uint32_t seed)
	:	_len(len)
	{
		for (int b = 0; b < 4; ++b)
		{
			_bus[b] = dsp_test::make_noise(len, 0.5f, seed + uint32_t(b));
		}
		for (float& v : _bus[3])
		{
			// This bus is multiplied by the kernels, not added to, so it is moved to lie around 1.
			v += 1;
		}
		for (int v = 0; v < MAX_VOICES; ++v)
		{
			for (int r = 0; r < 4; ++r)
			{
				_row[v][r] = dsp_test::make_noise(len, 1, seed + 100 + uint32_t(v * 4 + r));
			}
			for (float& e : _row[v][3])
			{
				// Moves the range from -1..1 to 0..1, as an envelope has no negative values.
				e = 0.5f + 0.5f * e;
			}
		}
	}

	float* bus(int b) { return _bus[b].data(); }
	// The lane points into this object's rows, so the object has to outlive it. The kernels change
	// the buses but not the rows, which is why a lane of one set can be mixed into the buses of
	// another.
	VoiceBusMix::Lane lane(int v, float gain) const
	{
		return VoiceBusMix::Lane { _row[v][0].data(), _row[v][1].data(), _row[v][2].data(), _row[v][3].data(), gain };
	}
	float const* env(int v) const { return _row[v][3].data(); }

	bool same_buses(BusMixRows const& other) const
	{
		for (int b = 0; b < 4; ++b)
		{
			// Compares bits and not values, so even 0 and -0 count as different. Both sets must
			// have the same length.
			if (std::memcmp(_bus[b].data(), other._bus[b].data(), sizeof(float) * size_t(_len)) != 0)
			{
				return false;
			}
		}
		return true;
	}

private:
	long _len;
	std::vector<float> _bus[4];
	std::vector<float> _row[MAX_VOICES][4];
};

float gain_of(int v)
{
	// Runs from 0.25 for voice 0 to 1.125 for voice 7, different for each voice, so gains given to
	// the wrong voices would show.
	return 0.25f + 0.125f * float(v);
}

// Lengths below, at and beside multiples of 8, the floats in an AVX2 register, so that both the
// full vectors and the rest are run: 13 is 8 + 5.
const long LEN_ARR[] = { 1, 5, 8, 13, 64, 127, 128 };

// Which of the sub's buses a pass makes.
enum class SubMode
{
	NONE,
	SUB,
	SUB_RM
};
const SubMode SUB_MODE_ARR[] = { SubMode::NONE, SubMode::SUB, SubMode::SUB_RM };

// Mixes one voice. The mode is a run-time value but the kernel takes it as template arguments,
// hence the switch. The envelope is passed apart from the lane, so that a caller can use one it
// has made itself; l._env is not read here.
void mix_gain_in(SubMode mode, BusMixRows& r, VoiceBusMix::Lane const& l, float const* env, long len)
{
	float* const b[4] = { r.bus(0), r.bus(1), r.bus(2), r.bus(3) };
	switch (mode)
	{
	case SubMode::NONE:
		VoiceBusMix::mix_gain<false, false>(b[0], b[1], b[2], b[3], l._osc1, l._osc2, l._sub, env, l._gain, len);
		break;
	case SubMode::SUB:
		VoiceBusMix::mix_gain<true, false>(b[0], b[1], b[2], b[3], l._osc1, l._osc2, l._sub, env, l._gain, len);
		break;
	case SubMode::SUB_RM:
		VoiceBusMix::mix_gain<true, true>(b[0], b[1], b[2], b[3], l._osc1, l._osc2, l._sub, env, l._gain, len);
		break;
	}
}

}  // namespace

TEST(VoiceBusMix, each_kernel_adds_the_terms_of_its_formula_on_every_instruction_set)
{
	IsaRestore restore;
	for (long len : LEN_ARR)
	{
		// Kernels 4 and 5: the sub without the ring-modulation bus, which
		// they leave as it is.
		for (int kernel = 0; kernel < 6; ++kernel)
		{
			// These four flags say which terms each kernel has: 0 and 2 mix the oscillators, 1 and
			// 4 the sub, 3 and 5 both. A new kernel needs its flags here as well as a case in the
			// switch below.
			const bool gain_flag = (kernel == 2 || kernel == 3 || kernel == 5);
			const bool osc_flag = (kernel != 1 && kernel != 4);
			const bool sub_flag = (kernel == 1 || kernel == 3 || kernel == 4 || kernel == 5);
			const bool rm_flag = (kernel == 1 || kernel == 3);
			// The formulas written out, one sample at a time.
			BusMixRows want(len, 7);
			VoiceBusMix::Lane const lane = want.lane(0, 0.75f);
			for (long i = 0; i < len; ++i)
			{
				// The gain goes into the envelope before the rows are multiplied. Another grouping
				// could round differently and fail the comparison of bits.
				const float e = gain_flag ? lane._env[i] * lane._gain : lane._env[i];
				if (osc_flag)
				{
					want.bus(0)[i] += lane._osc1[i] * e;
					want.bus(1)[i] += lane._osc2[i] * e;
				}
				if (sub_flag)
				{
					const float s = lane._sub[i] * e;
					if (rm_flag)
					{
						// The bus is scaled by 1 + s, so a silent sub leaves it unchanged: 0.5
						// stays 0.5, while s = 0.25 makes it 0.625.
						want.bus(3)[i] *= 1 + s;
					}
					want.bus(2)[i] += s;
				}
			}
			for (bool avx2_flag : isa_list())
			{
				SCOPED_TRACE(testing::Message() << "len " << len << " kernel " << kernel << " avx2 " << avx2_flag);
				dsp::KernelIsa::use_avx2(avx2_flag);
				// Made anew for each instruction set, as the kernel before has already added to
				// its buses.
				BusMixRows got(len, 7);
				float* const b[4] = { got.bus(0), got.bus(1), got.bus(2), got.bus(3) };
				switch (kernel)
				{
				case 0:
					VoiceBusMix::mix(b[0], b[1], lane._osc1, lane._osc2, lane._env, len);
					break;
				case 1:
					VoiceBusMix::mix_sub(b[2], b[3], lane._sub, lane._env, len);
					break;
				case 2:
					VoiceBusMix::mix_gain<false>(b[0], b[1], b[2], b[3], lane._osc1, lane._osc2, lane._sub, lane._env, lane._gain, len);
					break;
				case 3:
					VoiceBusMix::mix_gain<true>(b[0], b[1], b[2], b[3], lane._osc1, lane._osc2, lane._sub, lane._env, lane._gain, len);
					break;
				case 4:
					// A null pointer in place of the ring-modulation bus leaves that bus out; the
					// expected bus 3 then stays at its noise.
					VoiceBusMix::mix_sub(b[2], nullptr, lane._sub, lane._env, len);
					break;
				default:
					VoiceBusMix::mix_gain<true, false>(b[0], b[1], b[2], b[3], lane._osc1, lane._osc2, lane._sub, lane._env, lane._gain, len);
					break;
				}
				EXPECT_TRUE(got.same_buses(want));
			}
		}
	}
}

// The sub's buses are touched only with SUB; each voice's terms come in the
// voices' order, so the pass gives the bits of one voice after another.
TEST(VoiceBusMix, voices_mixed_in_one_pass_give_the_bits_of_one_voice_after_another)
{
	IsaRestore restore;
	for (long len : LEN_ARR)
	{
		// Counts below, at and above 4, up to the full 8.
		for (int nbr : { 1, 2, 3, 5, 8 })
		{
			for (SubMode mode : SUB_MODE_ARR)
			{
				for (bool avx2_flag : isa_list())
				{
					SCOPED_TRACE(testing::Message() << "len " << len << " voices " << nbr << " sub " << int(mode) << " avx2 " << avx2_flag);
					dsp::KernelIsa::use_avx2(avx2_flag);
					BusMixRows want(len, 11);
					BusMixRows got(len, 11);
					VoiceBusMix::Lane lane_arr[MAX_VOICES];
					for (int v = 0; v < nbr; ++v)
					{
						// The lanes point to the rows of want but are also used for got below,
						// whose rows are equal.
						VoiceBusMix::Lane const l = want.lane(v, gain_of(v));
						lane_arr[v] = l;
						// The voices are added in rising order. Float sums depend on the order, so
						// the pass has to add them in the same one.
						mix_gain_in(mode, want, l, l._env, len);
					}
					float* const b[4] = { got.bus(0), got.bus(1), got.bus(2), got.bus(3) };
					switch (mode)
					{
					case SubMode::NONE:
						VoiceBusMix::mix_gain_lanes<false, false>(b[0], b[1], b[2], b[3], lane_arr, nbr, len);
						break;
					case SubMode::SUB:
						VoiceBusMix::mix_gain_lanes<true, false>(b[0], b[1], b[2], b[3], lane_arr, nbr, len);
						break;
					case SubMode::SUB_RM:
						VoiceBusMix::mix_gain_lanes<true, true>(b[0], b[1], b[2], b[3], lane_arr, nbr, len);
						break;
					}
					EXPECT_TRUE(got.same_buses(want));
				}
			}
		}
	}
}

#if defined(__x86_64__)

// Each voice's section set apart, with more samples left than a block.
TEST(VoiceBusMix, envelopes_made_in_the_pass_give_the_bits_of_the_sections_own_blocks_first)
{
	// The pass is run with AVX2 alone, so a processor without it skips the test instead of
	// failing.
	if (! __builtin_cpu_supports("avx2"))
	{
		GTEST_SKIP() << "no AVX2";
	}
	IsaRestore restore;
	dsp::KernelIsa::use_avx2(true);
	for (long len : LEN_ARR)
	{
		for (int nbr : { 1, 2, 4, 5, 8 })
		{
			for (SubMode mode : SUB_MODE_ARR)
			{
				SCOPED_TRACE(testing::Message() << "len " << len << " voices " << nbr << " sub " << int(mode));
				dsp::EnvRCSection sec_arr[MAX_VOICES];
				// The pass gets the sections as const and can't move them on; it reports the new
				// states through st_arr instead.
				dsp::EnvRCSection const* sec_ptr_arr[MAX_VOICES];
				for (int v = 0; v < nbr; ++v)
				{
					// Decays and rises of their own speeds and ends.
					sec_arr[v].setup_and_set_val(
						(v & 1) ? 0.9f : 0.05f, 0.99f - 0.001f * float(v), 1.0f / 4096, 0.3f + 0.07f * float(v)
					);
					// The pass makes one unbroken stretch of each section, so a block must not
					// reach beyond the section's end.
					ASSERT_GE(sec_arr[v].get_nbr_spl_left(), len);
					sec_ptr_arr[v] = &sec_arr[v];
				}

				BusMixRows want(len, 23);
				dsp::EnvRCSection want_sec_arr[MAX_VOICES];
				std::vector<float> env(static_cast<size_t>(len));
				for (int v = 0; v < nbr; ++v)
				{
					// A copy is run here, so that the original still stands at its start when the
					// pass reads it.
					want_sec_arr[v] = sec_arr[v];
					want_sec_arr[v].process_block(env.data(), len);
					VoiceBusMix::Lane const l = want.lane(v, gain_of(v));
					mix_gain_in(mode, want, l, env.data(), len);
				}

				BusMixRows got(len, 23);
				VoiceBusMix::EnvLane lane_arr[MAX_VOICES];
				for (int v = 0; v < nbr; ++v)
				{
					VoiceBusMix::Lane const l = got.lane(v, gain_of(v));
					// This lane has no envelope row: the pass works it out from the section while
					// it mixes.
					lane_arr[v] = VoiceBusMix::EnvLane { l._osc1, l._osc2, l._sub, l._gain };
				}
				// Rounded up to whole groups of 4 doubles, 32 bytes each, to fit the alignment: a
				// limit of 5 lanes would give room for 8.
				alignas(32) double st_arr[(VoiceBusMix::MAX_ENV_LANES + 3) / 4 * 4];
				float* const b[4] = { got.bus(0), got.bus(1), got.bus(2), got.bus(3) };
				switch (mode)
				{
				case SubMode::NONE:
					VoiceBusMix::mix_env_lanes<false, false>(b[0], b[1], b[2], b[3], lane_arr, sec_ptr_arr, st_arr, nbr, len);
					break;
				case SubMode::SUB:
					VoiceBusMix::mix_env_lanes<true, false>(b[0], b[1], b[2], b[3], lane_arr, sec_ptr_arr, st_arr, nbr, len);
					break;
				case SubMode::SUB_RM:
					VoiceBusMix::mix_env_lanes<true, true>(b[0], b[1], b[2], b[3], lane_arr, sec_ptr_arr, st_arr, nbr, len);
					break;
				}
				EXPECT_TRUE(got.same_buses(want));
				for (int v = 0; v < nbr; ++v)
				{
					// Completes the pass: the state it returned is put into the section together
					// with the samples used up. After that the section must equal the copy that
					// ran its own block, or the next block would start from another value.
					sec_arr[v].end_block(st_arr[v], len);
					EXPECT_EQ(sec_arr[v].get_state(), want_sec_arr[v].get_state()) << "voice " << v;
					EXPECT_EQ(sec_arr[v].get_nbr_spl_left(), want_sec_arr[v].get_nbr_spl_left()) << "voice " << v;
				}
			}
		}
	}
}

#endif

#if defined(__x86_64__)

// A voice whose gain moves over the block: its envelope as its section's own
// block, scaled in place by the ramp (the SSE ramp, which the processors
// that run the pass use), then through the amplifier; the others under
// their held gains. Ramps up, down, from and to 0, beside held lanes or not.
TEST(VoiceBusMix, gains_that_ramp_in_the_envelope_pass_give_the_bits_of_the_envelope_scaled_by_its_ramp_first)
{
	if (! __builtin_cpu_supports("avx2"))
	{
		GTEST_SKIP() << "no AVX2";
	}
	IsaRestore restore;
	dsp::KernelIsa::use_avx2(true);
	const struct
	{
		int _nbr;
		// Bit v is set if voice v ramps: 0x5A stands for voices 1, 3, 4 and 6, and 0x11 for voices
		// 0 and 4. The remaining voices hold their gain.
		unsigned int _ramp_mask;
	} case_arr[] = {
		{ 1, 0x01 }, { 2, 0x02 }, { 4, 0x0F }, { 5, 0x11 }, { 8, 0xFF }, { 8, 0x5A }, { 7, 0x40 },
	};
	// Voices 0, 3 and 6 end at 0. Voice 1 rises from 0.375 to 0.85, and voice 2 falls from 0.5 to
	// 0.1.
	auto gain_end_of = [] (int v) { return (v % 3 == 0) ? 0.0f : (v % 3 == 1) ? 0.9f - 0.05f * float(v) : 0.1f; };
	// Voice 4 starts from 0, which gives a ramp up from silence to 0.7 when its bit is set, and a
	// silent voice when it isn't.
	auto gain_beg_of = [] (int v) { return (v == 4) ? 0.0f : gain_of(v); };
	// Whole multiples of 8 here, unlike the lengths of the tests above.
	for (long len : { 8L, 16L, 64L, 128L })
	{
		for (auto const& c : case_arr)
		{
			for (SubMode mode : SUB_MODE_ARR)
			{
				SCOPED_TRACE(testing::Message() << "len " << len << " voices " << c._nbr << " ramps " << c._ramp_mask << " sub " << int(mode));
				dsp::EnvRCSection sec_arr[MAX_VOICES];
				dsp::EnvRCSection const* sec_ptr_arr[MAX_VOICES];
				for (int v = 0; v < c._nbr; ++v)
				{
					sec_arr[v].setup_and_set_val(
						(v & 1) ? 0.8f : 0.1f, 0.99f - 0.001f * float(v), 1.0f / 4096, 0.2f + 0.09f * float(v)
					);
					ASSERT_GE(sec_arr[v].get_nbr_spl_left(), len);
					sec_ptr_arr[v] = &sec_arr[v];
				}

				BusMixRows want(len, 41);
				std::vector<float> env(static_cast<size_t>(len));
				for (int v = 0; v < c._nbr; ++v)
				{
					dsp::EnvRCSection sec = sec_arr[v];
					sec.process_block(env.data(), len);
					VoiceBusMix::Lane const l = want.lane(v, gain_beg_of(v));
					if ((c._ramp_mask >> v) & 1)
					{
						float* const b[4] = { want.bus(0), want.bus(1), want.bus(2), want.bus(3) };
						// The ramp already holds the whole gain, so the kernels without a gain
						// follow; using l._gain as well would apply it twice.
						dsp::BasicMixingSseGccAlign::scale_1_vlr(env.data(), len, gain_beg_of(v), gain_end_of(v));
						VoiceBusMix::mix(b[0], b[1], l._osc1, l._osc2, env.data(), len);
						if (mode != SubMode::NONE)
						{
							// The null pointer keeps the ring-modulation bus out of the SUB mode,
							// to match the second template argument of the pass.
							VoiceBusMix::mix_sub(b[2], (mode == SubMode::SUB_RM) ? b[3] : nullptr, l._sub, env.data(), len);
						}
					}
					else
					{
						mix_gain_in(mode, want, l, env.data(), len);
					}
				}

				BusMixRows got(len, 41);
				VoiceBusMix::EnvLane lane_arr[MAX_VOICES];
				float gain_beg_arr[MAX_VOICES];
				for (int v = 0; v < c._nbr; ++v)
				{
					const bool ramp_flag = ((c._ramp_mask >> v) & 1) != 0;
					// For a ramp the lane carries the gain at the end of the block, and
					// gain_beg_arr the one at its start. A held voice has the same value in both.
					VoiceBusMix::Lane const l = got.lane(v, ramp_flag ? gain_end_of(v) : gain_beg_of(v));
					lane_arr[v] = VoiceBusMix::EnvLane { l._osc1, l._osc2, l._sub, l._gain };
					gain_beg_arr[v] = gain_beg_of(v);
				}
				alignas(32) double st_arr[(VoiceBusMix::MAX_ENV_LANES + 3) / 4 * 4];
				float* const b[4] = { got.bus(0), got.bus(1), got.bus(2), got.bus(3) };
				switch (mode)
				{
				case SubMode::NONE:
					// The third template argument turns the ramps on, and the array of starting
					// gains goes with it.
					VoiceBusMix::mix_env_lanes<false, false, true>(b[0], b[1], b[2], b[3], lane_arr, sec_ptr_arr, st_arr, c._nbr, len, gain_beg_arr);
					break;
				case SubMode::SUB:
					VoiceBusMix::mix_env_lanes<true, false, true>(b[0], b[1], b[2], b[3], lane_arr, sec_ptr_arr, st_arr, c._nbr, len, gain_beg_arr);
					break;
				case SubMode::SUB_RM:
					VoiceBusMix::mix_env_lanes<true, true, true>(b[0], b[1], b[2], b[3], lane_arr, sec_ptr_arr, st_arr, c._nbr, len, gain_beg_arr);
					break;
				}
				EXPECT_TRUE(got.same_buses(want));
			}
		}
	}
}

#endif
