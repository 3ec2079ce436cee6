/*
 * Checks the table of mixing kernels that CpuOpt holds as static function pointers, which its
 * set-up calls point at portable, SSE or AVX2 code. Some tests compare the pointers themselves;
 * the others run a kernel under one family, switch the table, run it again on an identical buffer
 * set and compare the results. The table is shared by the whole process, so a test that switches
 * it first declares a guard whose destructor selects the processor's own families again. The AVX2
 * set-up replaces only part of the table and is therefore applied over the SSE one.
 */
#include "synth/effects/CpuOpt.h"

#include "brn/archi/CpuId.h"
#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingAvx.h"
#include "dsp/BasicMixingSseGccAlign.h"
#include "dsp/KernelIsa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Puts the table back as the process set it up.
struct TableRestore
{
	// Being a destructor, this also runs when a failed ASSERT leaves the test early, so the next
	// test does not inherit a forced family.
	~TableRestore()
	{
		// The order matters: the portable set-up comes first, and each later one overrides slots
		// of the one before. Run the other way round, the portable kernels would end up on top.
		CpuOpt::setup_cpp();
		if (brn::archi::CpuId::_instance._sse2_flag)
		{
			CpuOpt::setup_sse();
		}
		if (brn::archi::CpuId::_instance._sse2_flag && brn::archi::CpuId::_instance._avx2_flag)
		{
			CpuOpt::setup_avx2();
		}
	}
};

// Two outputs and two inputs, each starting off floats past a 16-byte
// boundary, as the host's own buffers may.
struct Bufs
{
	// The furthest frame used is offset 3 plus length 125, which is 128 floats. The 12 or more
	// left in each row show whether a kernel writes past its end.
	static constexpr long LEN = 140;

	// The contents depend on row and index but not on the offset or on chance, so two sets built
	// alike start with the same bits and can serve as reference and candidate.
	explicit Bufs(int off)
	{
		for (long i = 0; i < LEN; ++i)
		{
			for (int b = 0; b < 4; ++b)
			{
				_mem[b][i] = std::sin(float(i) * 0.37f + float(b)) * float(b + 1);
			}
		}
		for (int b = 0; b < 4; ++b)
		{
			// The pointers lead into this object's own rows. A copied Bufs would still point into
			// the one it was copied from, so build a new one instead.
			_ptr[b] = _mem[b] + off;
		}
	}

	// A row of 140 floats is 560 bytes, or 35 times 16, so every row starts on a 16-byte boundary
	// and offsets 1, 2 and 3 land 4, 8 and 12 bytes past one. A LEN that is not a multiple of 4
	// would break this.
	alignas(16) float _mem[4][LEN];
	float* _ptr[4];
};

// Rows 0 and 1 of p are the outputs, rows 2 and 3 the inputs, save in the cases marked as in
// place.
typedef std::function<void(float* const* p, long n)> Kernel;

struct Case
{
	std::string _name;
	// The slot is read from the table when the case is called, not when it is built, so one case
	// runs whichever family was selected last.
	Kernel _fnc;
	// Ramps may differ in the last bits between the two families.
	float _tol;
};

std::vector<Case> build_cases()
{
	// The ramped matrix cases go from level a to level b; the constant ones use a alone.
	const dsp::StereoLevel a { 0.9f, -0.3f, 0.25f, 1.1f };
	const dsp::StereoLevel b { 0.1f, 0.7f, -0.5f, 0.4f };
	// This is scaled by 1 + |x| where it is used: for a sample of 3 it allows a difference of
	// 4e-5.
	const float r = 1e-5f;
	// Of the vlrauto cases, some get equal end gains and others different ones, so that both a
	// steady gain and a real ramp go through those slots.
	return {
		{ "scale_1_v", [](float* const* p, long n) { CpuOpt::scale_1_v(p[0], n, 0.7f); }, 0 },
		{ "scale_1_vlr", [](float* const* p, long n) { CpuOpt::scale_1_vlr(p[0], n, 0.2f, 1.3f); }, r },
		{ "scale_1_vlrauto", [](float* const* p, long n) { CpuOpt::scale_1_vlrauto(p[0], n, 0.2f, 0.2f); }, 0 },
		{ "scale_2_v", [](float* const* p, long n) { CpuOpt::scale_2_v(p[0], p[1], n, -1.3f); }, 0 },
		{ "copy_1_1", [](float* const* p, long n) { CpuOpt::copy_1_1(p[0], p[2], n); }, 0 },
		{ "copy_1_1_v", [](float* const* p, long n) { CpuOpt::copy_1_1_v(p[0], p[2], n, -0.4f); }, 0 },
		{ "copy_1_1_vlr", [](float* const* p, long n) { CpuOpt::copy_1_1_vlr(p[0], p[2], n, 1, 0); }, r },
		{ "copy_1_1_vlrauto", [](float* const* p, long n) { CpuOpt::copy_1_1_vlrauto(p[0], p[2], n, 0.5f, 0.75f); }, r },
		{ "copy_1_2", [](float* const* p, long n) { CpuOpt::copy_1_2(p[0], p[1], p[2], n); }, 0 },
		{ "copy_2_1", [](float* const* p, long n) { CpuOpt::copy_2_1(p[0], p[2], p[3], n); }, 0 },
		{ "copy_2_2", [](float* const* p, long n) { CpuOpt::copy_2_2(p[0], p[1], p[2], p[3], n); }, 0 },
		{ "copy_mat_2_2_v", [a](float* const* p, long n) { CpuOpt::copy_mat_2_2_v(p[0], p[1], p[2], p[3], n, a); }, r },
		{ "copy_mat_2_2_vlr", [a, b](float* const* p, long n) { CpuOpt::copy_mat_2_2_vlr(p[0], p[1], p[2], p[3], n, a, b); }, r },
		{ "copy_mat_2_2_vlrauto", [a, b](float* const* p, long n) { CpuOpt::copy_mat_2_2_vlrauto(p[0], p[1], p[2], p[3], n, a, b); }, r },
		// In place, as the voice mixes its two oscillators.
		{ "copy_mat_2_2_vlrauto in place", [a, b](float* const* p, long n) { CpuOpt::copy_mat_2_2_vlrauto(p[0], p[1], p[0], p[1], n, a, b); }, r },
		{ "mix_1_1", [](float* const* p, long n) { CpuOpt::mix_1_1(p[0], p[2], n); }, 0 },
		{ "mix_1_1_v", [](float* const* p, long n) { CpuOpt::mix_1_1_v(p[0], p[2], n, 0.3f); }, r },
		{ "mix_1_1_vlr", [](float* const* p, long n) { CpuOpt::mix_1_1_vlr(p[0], p[2], n, 0.3f, -2); }, r },
		{ "mix_1_1_vlrauto", [](float* const* p, long n) { CpuOpt::mix_1_1_vlrauto(p[0], p[2], n, 0.3f, 0.3f); }, r },
		{ "mix_1_2", [](float* const* p, long n) { CpuOpt::mix_1_2(p[0], p[1], p[2], n); }, 0 },
		{ "mix_2_1_v", [](float* const* p, long n) { CpuOpt::mix_2_1_v(p[0], p[2], p[3], n, 0.6f); }, r },
		{ "mix_2_1_vlr", [](float* const* p, long n) { CpuOpt::mix_2_1_vlr(p[0], p[2], p[3], n, 0.6f, 0.1f); }, r },
		{ "mix_2_2", [](float* const* p, long n) { CpuOpt::mix_2_2(p[0], p[1], p[2], p[3], n); }, 0 },
		{ "mix_mat_2_2_v", [a](float* const* p, long n) { CpuOpt::mix_mat_2_2_v(p[0], p[1], p[2], p[3], n, a); }, r },
		{ "mix_mat_2_2_vlr", [a, b](float* const* p, long n) { CpuOpt::mix_mat_2_2_vlr(p[0], p[1], p[2], p[3], n, a, b); }, r },
		{ "mix_mat_2_2_vlrauto", [a](float* const* p, long n) { CpuOpt::mix_mat_2_2_vlrauto(p[0], p[1], p[2], p[3], n, a, a); }, r },
		{ "copy_spread_1_2_v", [](float* const* p, long n) { CpuOpt::copy_spread_1_2_v(p[0], p[1], p[2], n, 0.6f, -0.45f); }, 0 },
		{ "mix_spread_1_2_v", [](float* const* p, long n) { CpuOpt::mix_spread_1_2_v(p[0], p[1], p[2], n, 0.6f, -0.45f); }, 0 },
		// In place, as a band's result may be spread over its own row.
		{ "mix_spread_1_2_v in place", [](float* const* p, long n) { CpuOpt::mix_spread_1_2_v(p[0], p[1], p[0], n, 1.7f, 0.2f); }, 0 },
		{ "mult_ip_1_1", [](float* const* p, long n) { CpuOpt::mult_ip_1_1(p[0], p[2], n); }, 0 },
		{ "mult_ip_1_2", [](float* const* p, long n) { CpuOpt::mult_ip_1_2(p[0], p[1], p[2], n); }, 0 },
		{ "clear", [](float* const* p, long n) { CpuOpt::clear(p[0], n); }, 0 },
		{ "fill", [](float* const* p, long n) { CpuOpt::fill(p[0], n, 0.125f); }, 0 },
		{ "add_cst_1_1", [](float* const* p, long n) { CpuOpt::add_cst_1_1(p[0], n, -1); }, 0 }
	};
}

// The kernel families this processor runs, each with the set-up that
// selects it.
std::vector<std::pair<std::string, std::function<void()>>> kernel_families()
{
	std::vector<std::pair<std::string, std::function<void()>>> families = { { "portable", &CpuOpt::setup_cpp } };
	if (brn::archi::CpuId::_instance._sse2_flag)
	{
		families.emplace_back("SSE", &CpuOpt::setup_sse);
		if (brn::archi::CpuId::_instance._avx2_flag)
		{
			// The SSE set-up has to come first, as the AVX2 one leaves slots such as mix_2_1_vlr
			// as it finds them; alone, it would give a mixture that depends on the family tested
			// before.
			families.emplace_back("AVX2", [] { CpuOpt::setup_sse(); CpuOpt::setup_avx2(); });
		}
	}
	return families;
}

}  // namespace

TEST(CpuOpt, the_table_is_ready_at_once_and_a_second_setup_changes_nothing)
{
	CpuOpt::setup();
	EXPECT_TRUE(CpuOpt::is_ready());
	// Two slots stand for the table here: their pointers are kept and must be the same after the
	// second call.
	const CpuOpt::Copy22 mix = CpuOpt::mix_2_2;
	const CpuOpt::Mat22Vlr mat = CpuOpt::copy_mat_2_2_vlrauto;
	CpuOpt::setup();
	EXPECT_EQ(CpuOpt::mix_2_2, mix);
	EXPECT_EQ(CpuOpt::copy_mat_2_2_vlrauto, mat);
	const bool sse_flag = brn::archi::CpuId::_instance._sse2_flag;
	const bool avx2_flag = sse_flag && brn::archi::CpuId::_instance._avx2_flag;
	// Each comparison is checked both ways: the kernel must be in the slot when the flags ask for
	// it and must not be there when they don't. With neither flag set, both sides are false.
	EXPECT_EQ(CpuOpt::mix_2_2 == &dsp::BasicMixingSseGccAlign::mix_2_2, sse_flag && ! avx2_flag);
	EXPECT_EQ(CpuOpt::mix_2_2 == &dsp::BasicMixingAvx::mix_2_2, avx2_flag);
	// The DSP library's wider kernels follow the processor too.
	EXPECT_EQ(dsp::KernelIsa::is_avx2(), avx2_flag);
}

TEST(CpuOpt, each_choice_fills_every_slot_from_one_family)
{
	TableRestore restore;
	CpuOpt::setup_cpp();
	EXPECT_EQ(CpuOpt::scale_1_v, &dsp::BasicMixing::scale_1_v);
	EXPECT_EQ(CpuOpt::copy_mat_2_2_vlrauto, &dsp::BasicMixing::copy_mat_2_2_vlrauto);
	EXPECT_EQ(CpuOpt::mix_2_1_vlr, &dsp::BasicMixing::mix_2_1_vlr);
	EXPECT_EQ(CpuOpt::add_cst_1_1, &dsp::BasicMixing::add_cst_1_1);
	CpuOpt::setup_sse();
	EXPECT_EQ(CpuOpt::scale_1_v, &dsp::BasicMixingSseGccAlign::scale_1_v);
	EXPECT_EQ(CpuOpt::copy_mat_2_2_vlrauto, &dsp::BasicMixingSseGccAlign::copy_mat_2_2_vlrauto);
	EXPECT_EQ(CpuOpt::mix_2_1_vlr, &dsp::BasicMixingSseGccAlign::mix_2_1_vlr);
	EXPECT_EQ(CpuOpt::add_cst_1_1, &dsp::BasicMixingSseGccAlign::add_cst_1_1);
	EXPECT_EQ(CpuOpt::scale_2_v, &dsp::BasicMixingSseGccAlign::scale_2_v);
	// The spreads have only the portable kernels below AVX2.
	EXPECT_EQ(CpuOpt::mix_spread_1_2_v, &dsp::BasicMixing::mix_spread_1_2_v);
	// The other processor families have nothing to offer here.
	CpuOpt::setup_altivec();
	CpuOpt::setup_3dnow();
	EXPECT_EQ(CpuOpt::mix_1_1, &dsp::BasicMixingSseGccAlign::mix_1_1);
	// AVX2 takes the busiest slots only.
	if (__builtin_cpu_supports("avx2"))
	{
		// This lands on the SSE table selected above, which is what lets the last checks of this
		// block find SSE kernels in the slots AVX2 does not take.
		CpuOpt::setup_avx2();
		EXPECT_EQ(CpuOpt::mix_1_1, &dsp::BasicMixingAvx::mix_1_1);
		EXPECT_EQ(CpuOpt::copy_mat_2_2_vlrauto, &dsp::BasicMixingAvx::copy_mat_2_2_vlrauto);
		// What every block's mix stage and output take, notes or not.
		EXPECT_EQ(CpuOpt::mix_mat_2_2_v, &dsp::BasicMixingAvx::mix_mat_2_2_v);
		EXPECT_EQ(CpuOpt::copy_2_2, &dsp::BasicMixingAvx::copy_2_2);
		// What every playing band and the master volume take.
		EXPECT_EQ(CpuOpt::copy_spread_1_2_v, &dsp::BasicMixingAvx::copy_spread_1_2_v);
		EXPECT_EQ(CpuOpt::mix_spread_1_2_v, &dsp::BasicMixingAvx::mix_spread_1_2_v);
		EXPECT_EQ(CpuOpt::scale_2_v, &dsp::BasicMixingAvx::scale_2_v);
		// What the voice buses take at every block a voice plays.
		EXPECT_EQ(CpuOpt::clear, &dsp::BasicMixingAvx::clear);
		EXPECT_EQ(CpuOpt::fill, &dsp::BasicMixingAvx::fill);
		EXPECT_EQ(CpuOpt::add_cst_1_1, &dsp::BasicMixingAvx::add_cst_1_1);
		EXPECT_EQ(CpuOpt::copy_mat_4_4_v, &dsp::BasicMixingAvx::copy_mat_4_4_v);
		EXPECT_EQ(CpuOpt::copy_sel_4_v, &dsp::BasicMixingAvx::copy_sel_4_v);
		EXPECT_EQ(CpuOpt::mix_2_1_vlr, &dsp::BasicMixingSseGccAlign::mix_2_1_vlr);
		EXPECT_EQ(CpuOpt::copy_mat_2_2_vlr, &dsp::BasicMixingSseGccAlign::copy_mat_2_2_vlr);
	}
}

TEST(CpuOpt, plain_and_sse_kernels_give_equal_output_on_unaligned_buffers)
{
	TableRestore restore;
	for (Case const& c : build_cases())
	{
		for (int off : { 0, 1, 2, 3 })
		{
			// Against vectors of four floats these are nothing at all, tails alone (1, 3), one
			// exact vector (4), a vector and a tail (7), and long runs without and with a tail
			// (64, and 125 = 31 * 4 + 1).
			for (long n : { 0L, 1L, 3L, 4L, 7L, 64L, 125L })
			{
				SCOPED_TRACE(c._name + " offset " + std::to_string(off) + " length " + std::to_string(n));
				Bufs plain(off);
				Bufs sse(off);
				CpuOpt::setup_cpp();
				c._fnc(plain._ptr, n);
				CpuOpt::setup_sse();
				c._fnc(sse._ptr, n);
				// All four rows are compared over their full length, not just the n frames, so a
				// stray write before the offset, past the end or into an input shows too.
				for (int b = 0; b < 4; ++b)
				{
					for (long i = 0; i < Bufs::LEN; ++i)
					{
						const float x = plain._mem[b][i];
						ASSERT_NEAR(sse._mem[b][i], x, c._tol * (1 + std::fabs(x))) << "buffer " << b << " at " << i;
					}
				}
			}
		}
	}
}

TEST(CpuOpt, sse_and_avx2_tables_give_the_same_bits_on_unaligned_buffers)
{
	// AVX2 kernels would stop the process with an illegal instruction on a processor without them.
	if (! __builtin_cpu_supports("avx2"))
	{
		GTEST_SKIP() << "no AVX2";
	}
	TableRestore restore;
	for (Case const& c : build_cases())
	{
		for (int off : { 0, 1, 2, 3 })
		{
			// With vectors of eight floats, 7 is a tail alone, 8 one exact vector, 13 a vector and
			// five more, and 125 fifteen vectors and five more.
			for (long n : { 0L, 1L, 7L, 8L, 13L, 64L, 125L })
			{
				SCOPED_TRACE(c._name + " offset " + std::to_string(off) + " length " + std::to_string(n));
				Bufs sse(off);
				Bufs avx(off);
				CpuOpt::setup_sse();
				c._fnc(sse._ptr, n);
				CpuOpt::setup_avx2();
				c._fnc(avx._ptr, n);
				// Comparing bytes is stricter than a tolerance of zero: it also tells -0 from +0.
				// The tolerance of the case is not used here.
				ASSERT_EQ(0, std::memcmp(sse._mem, avx._mem, sizeof(sse._mem)));
			}
		}
	}
}

// The mix stage's four buses into the four bands in one call: the bits of the
// two copies then two mixes it stands for, in each family, nothing written
// past the frames.
TEST(CpuOpt, the_four_bus_matrix_is_the_copies_and_mixes_of_its_pairs)
{
	TableRestore restore;
	const float gain[16] = { 0.9f, -0.3f, 0.25f, 1.1f, 0.1f, 0.7f, -0.5f, 0.4f, 1.3f, 0.f, -0.8f, 0.6f, 0.2f, -1.2f, 0.45f, 0.05f };
	// The gains are stored bus by bus, four bands each. This cuts out the 2 by 2 part for two
	// neighbouring buses and bands: lvl(2, 0) takes entries 8, 9, 12 and 13, that is 1.3, 0, 0.2
	// and -1.2. Both arguments may be 2 at most, which reaches entry 15.
	auto lvl = [&gain] (int bus, int band)
	{
		return dsp::StereoLevel { gain[bus * 4 + band], gain[bus * 4 + band + 1], gain[bus * 4 + 4 + band], gain[bus * 4 + 4 + band + 1] };
	};
	const auto families = kernel_families();
	for (auto const& family : families)
	{
		family.second();
		for (int off : { 0, 1, 3 })
		{
			for (long n : { 0L, 1L, 7L, 8L, 13L, 64L, 125L })
			{
				SCOPED_TRACE(family.first + " offset " + std::to_string(off) + " length " + std::to_string(n));
				Bufs in(off);
				// Sets of one offset start out alike; this makes input row 0 differ from what
				// output row 0 already holds.
				for (float& x : in._mem[0])
				{
					x *= -0.7f;
				}
				Bufs pairs(off);
				Bufs fused(off);
				// The copies must precede the mixes, since a copy overwrites its outputs and a mix
				// adds to them. Band 0 ends up as 0.9, 0.1, 1.3 and 0.2 times buses 0 to 3.
				CpuOpt::copy_mat_2_2_v(pairs._ptr[0], pairs._ptr[1], in._ptr[0], in._ptr[1], n, lvl(0, 0));
				CpuOpt::copy_mat_2_2_v(pairs._ptr[2], pairs._ptr[3], in._ptr[0], in._ptr[1], n, lvl(0, 2));
				CpuOpt::mix_mat_2_2_v(pairs._ptr[0], pairs._ptr[1], in._ptr[2], in._ptr[3], n, lvl(2, 0));
				CpuOpt::mix_mat_2_2_v(pairs._ptr[2], pairs._ptr[3], in._ptr[2], in._ptr[3], n, lvl(2, 2));
				CpuOpt::copy_mat_4_4_v(fused._ptr, in._ptr, n, gain);
				ASSERT_EQ(0, std::memcmp(pairs._mem, fused._mem, sizeof(pairs._mem)));
			}
		}
	}
}

// Bands that take one bus or none: that bus times its gain, or zeros, in each
// family, nothing written past the frames and no row of none read.
TEST(CpuOpt, a_band_that_takes_one_bus_is_that_bus_times_its_gain_and_one_that_takes_none_is_zero)
{
	TableRestore restore;
	const float gain[4] = { 0.9f, -0.3f, 0.f, 1.7f };
	const auto families = kernel_families();
	for (auto const& family : families)
	{
		family.second();
		for (int off : { 0, 1, 3 })
		{
			for (long n : { 0L, 1L, 7L, 8L, 13L, 31L, 32L, 40L, 64L, 125L })
			{
				SCOPED_TRACE(family.first + " offset " + std::to_string(off) + " length " + std::to_string(n));
				Bufs in(off);
				Bufs out(off);
				Bufs before(off);
				// Band 3 takes none: its row must not be read.
				const float* sel[4] = { in._ptr[2], in._ptr[0], nullptr, in._ptr[0] };
				// Rows 1 and 3 share one source, and row 2 has a null one, so its gain plays no
				// part.
				CpuOpt::copy_sel_4_v(out._ptr, sel, n, gain);
				for (int o = 0; o < 4; ++o)
				{
					for (long i = 0; i < Bufs::LEN - off; ++i)
					{
						// Past the n frames the expected value is what the row held at the start,
						// taken from the untouched third set. A row without a source must hold +0
						// exactly, as the bytes are compared.
						const float x = (i >= n) ? before._ptr[o][i] : (sel[o] == nullptr) ? 0.0f : sel[o][i] * gain[o];
						ASSERT_EQ(std::memcmp(&out._ptr[o][i], &x, sizeof(x)), 0) << "row " << o << " at " << i;
					}
				}
			}
		}
	}
}

TEST(CpuOpt, a_matrix_ramp_between_equal_levels_is_the_constant_matrix)
{
	TableRestore restore;
	const dsp::StereoLevel lvl { 0.5f, 0.25f, -1, 2 };
	for (bool sse_flag : { false, true })
	{
		sse_flag ? CpuOpt::setup_sse() : CpuOpt::setup_cpp();
		Bufs ramp(1);
		Bufs cst(1);
		// 37 frames are nine vectors of four and one more, so both the vector part and the tail
		// are covered.
		CpuOpt::copy_mat_2_2_vlrauto(ramp._ptr[0], ramp._ptr[1], ramp._ptr[2], ramp._ptr[3], 37, lvl, lvl);
		CpuOpt::copy_mat_2_2_v(cst._ptr[0], cst._ptr[1], cst._ptr[2], cst._ptr[3], 37, lvl);
		for (long i = 0; i < 37; ++i)
		{
			EXPECT_EQ(ramp._ptr[0][i], cst._ptr[0][i]);
			EXPECT_EQ(ramp._ptr[1][i], cst._ptr[1][i]);
			// This ties the constant matrix to plain arithmetic and fixes the order of the levels:
			// the first and third are the gains of the two inputs into the first output, here 0.5
			// and -1.
			EXPECT_FLOAT_EQ(cst._ptr[0][i], cst._ptr[2][i] * 0.5f + cst._ptr[3][i] * -1);
		}
	}
}
