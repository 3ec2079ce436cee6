/*
 * Checks that a filter designed through FilterDesignMemo is the same as one that designs itself.
 * Two filters get the same settings, case after case: ref computes its design with update_eq,
 * while f takes its own from one memo that lives through the whole run. Coefficients, then output,
 * are compared as bits.
 */
#include "synth/engine/FilterDesignMemo.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace
{

struct MemoCase
{
	dsp::Filter2p::Type _type;
	float _reso;
	float _freq;
	float _fs;
};

using Coefs = std::array<uint32_t, 12>;

// The design's bits: the prototype, then the coefficients.
Coefs coefs_of(dsp::Filter2p const& f)
{
	float b[3];
	float a[3];
	Coefs c {};
	f.get_s_eq(b, a);
	for (int k = 0; k < 3; ++k)
	{
		// As integers, 0.0f and -0.0f differ and a NaN equals itself, unlike in a float
		// comparison.
		c[size_t(k)] = std::bit_cast<uint32_t>(b[k]);
		c[size_t(k + 3)] = std::bit_cast<uint32_t>(a[k]);
	}
	f.get_z_eq(b, a);
	for (int k = 0; k < 3; ++k)
	{
		c[size_t(k + 6)] = std::bit_cast<uint32_t>(b[k]);
		c[size_t(k + 9)] = std::bit_cast<uint32_t>(a[k]);
	}
	return c;
}

void set_case(dsp::Filter2p& f, MemoCase const& c)
{
	f.set_type(c._type);
	f.set_reso(c._reso);
	f.set_q(c._reso);
	f.set_freq(c._freq);
	f.set_sample_freq(c._fs);
}

// Voices ask in turn, often for the design the one before made; each answer
// is the filter's own design, and the memo keeps the filter's histories.
TEST(FilterDesignMemo, every_design_is_the_filters_own_bit_for_bit)
{
	// The order matters: the third to sixth rows each change one setting, so a memo that ignored
	// it would hand back the previous row's design. 1400.0001f is the very next float after 1400.
	const std::vector<MemoCase> cases = {
		{ dsp::Filter2p::Type_LOW_PASS, 0.7f, 1400, 44100 },
		{ dsp::Filter2p::Type_LOW_PASS, 0.7f, 1400, 44100 },
		{ dsp::Filter2p::Type_LOW_PASS, 0.7f, 1400.0001f, 44100 },
		{ dsp::Filter2p::Type_HIGH_PASS, 0.7f, 1400.0001f, 44100 },
		{ dsp::Filter2p::Type_HIGH_PASS, 2.0f, 1400.0001f, 44100 },
		{ dsp::Filter2p::Type_HIGH_PASS, 2.0f, 1400.0001f, 88200 },
		{ dsp::Filter2p::Type_BAND_PASS, 2.0f, 300, 88200 },
		{ dsp::Filter2p::Type_BAND_PASS, 2.0f, 300, 88200 },
		{ dsp::Filter2p::Type_RESONATOR, 0.5f, 300, 88200 },
		// Equal as numbers, apart as designs.
		{ dsp::Filter2p::Type_LOW_PASS, 0.0f, 800, 44100 },
		{ dsp::Filter2p::Type_LOW_PASS, -0.0f, 800, 44100 },
		{ dsp::Filter2p::Type_LOW_PASS, 0.7f, 1400, 44100 },
	};
	FilterDesignMemo memo;
	dsp::Filter2p f;
	dsp::Filter2p ref;
	for (size_t i = 0; i < cases.size(); ++i)
	{
		set_case(ref, cases[i]);
		ref.update_eq();
		set_case(f, cases[i]);
		memo.design(f);
		EXPECT_EQ(coefs_of(f), coefs_of(ref)) << "case " << i;
		// Both filters outlive the loop, so each block starts from the histories earlier cases
		// left, and a design that disturbed them would show in the output.
		float out[] = { 0.5f, -0.25f, 1.0f, 0.125f };
		float out_ref[] = { 0.5f, -0.25f, 1.0f, 0.125f };
		f.process_block(out, 4);
		ref.process_block(out_ref, 4);
		for (int k = 0; k < 4; ++k)
		{
			EXPECT_EQ(std::bit_cast<uint32_t>(out[k]), std::bit_cast<uint32_t>(out_ref[k])) << "case " << i;
		}
	}
}

}  // namespace
