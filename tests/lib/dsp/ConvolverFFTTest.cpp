/*
 * Checks the FFT block convolver against a time-domain sum, known delays, stored output hashes and
 * its own odd-outputs variant. Most tests feed a random signal through `run`, which fills the
 * input buffer, calls process() and collects one block at a time, so the convolver's history has
 * to carry across blocks. `direct` gives the expected value of a single output sample. The
 * instruction set is chosen through a global switch, so the test that changes it also puts it
 * back.
 */
#include "dsp/ConvolverFFT.h"

#include "dsp/KernelIsa.h"

#include "BitPrint.h"
#include "RandomSignal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

// Streams the input through the convolver block by block, from stream index
// `from`, and appends the output.
void run(dsp::ConvolverFFT& conv, std::vector<float> const& in, long from, long to, std::vector<float>& out)
{
	// Read on each call, since set_impulse can change the block length between two runs on one
	// convolver.
	const long blk = conv.get_block_len();
	// Whole blocks only: when to - from is no multiple of blk, the output runs past `to`. With 130
	// taps, 3000 samples take 8 blocks of 383, giving 3064 outputs.
	for (long pos = from; pos < to; pos += blk)
	{
		float* dst = conv.get_input_buffer();
		for (long i = 0; i < blk; ++i)
		{
			// Past the end of the signal the last block is padded with silence.
			dst[i] = (pos + i < long(in.size())) ? in[pos + i] : 0.0f;
		}
		conv.process();
		float const* src = conv.get_output_buffer();
		out.insert(out.end(), src, src + blk);
	}
}

double direct(std::vector<float> const& imp, std::vector<float> const& in, long n)
{
	double sum = 0;
	// Stopping at m = n treats everything before the stream's start as zero, as a convolver with
	// empty history does.
	for (long m = 0; m < long(imp.size()) && m <= n; ++m)
	{
		sum += double(imp[m]) * in[n - m];
	}
	return sum;
}

}  // namespace

TEST(ConvolverFFT, lengths_follow_the_impulse_length)
{
	struct Case { long imp_len; long fft_len; long block_len; long overlap; };
	// In each row the overlap is imp_len - 1, the transform is the smallest power of two holding
	// twice that, and the block is what remains. For 130 taps: overlap 129, 258 rounds up to 512,
	// block 512 - 129 = 383.
	const Case cases[] = {
		{ 2, 2, 1, 1 }, { 3, 4, 2, 2 }, { 8, 16, 9, 7 }, { 129, 256, 128, 128 }, { 130, 512, 383, 129 },
	};
	for (auto const& c : cases)
	{
		const std::vector<float> imp(static_cast<size_t>(c.imp_len), 0.5f);
		dsp::ConvolverFFT conv(c.imp_len, imp.data());
		EXPECT_TRUE(conv.is_valid());
		EXPECT_EQ(c.fft_len, conv.get_fft_len()) << c.imp_len;
		EXPECT_EQ(c.block_len, conv.get_block_len()) << c.imp_len;
		EXPECT_EQ(c.overlap, conv.get_overlap()) << c.imp_len;
	}
}

TEST(ConvolverFFT, an_impulse_at_tap_k_delays_by_exactly_k_across_blocks)
{
	const auto in = plx_test::random_signal(200, 1);
	// Eight taps give blocks of 9 with 7 samples of history, so k = 7 makes a block's first output
	// reach back to the oldest sample kept.
	for (long k : { 0L, 1L, 5L, 7L })
	{
		std::vector<float> imp(8, 0.0f);
		imp[k] = 1.0f;
		dsp::ConvolverFFT conv(8, imp.data());
		std::vector<float> out;
		run(conv, in, 0, 180, out);
		for (long n = 0; n < 180; ++n)
		{
			ASSERT_NEAR(n >= k ? in[n - k] : 0.0f, out[n], 1e-6) << "k " << k << " n " << n;
		}
	}

	const float ident[2] = { 1, 0 };
	dsp::ConvolverFFT conv2(2, ident);
	std::vector<float> out;
	run(conv2, in, 0, 50, out);
	for (long n = 0; n < 50; ++n)
	{
		ASSERT_NEAR(in[n], out[n], 1e-6) << n;
	}
}

TEST(ConvolverFFT, output_is_the_linear_convolution_and_clearing_restarts_from_silence)
{
	const auto in = plx_test::random_signal(1000, 2);
	const auto imp = plx_test::random_signal(129, 3);
	dsp::ConvolverFFT conv(129, imp.data());
	std::vector<float> out;
	run(conv, in, 0, 640, out);
	for (long n = 0; n < 640; ++n)
	{
		ASSERT_NEAR(direct(imp, in, n), out[n], 2e-5) << n;
	}

	// Without this the first outputs below would still hold samples 512 to 639 through the
	// 128-sample history, while `direct` on the tail assumes silence there.
	conv.clear_buffers();
	out.clear();
	const std::vector<float> tail(in.begin() + 640, in.end());
	run(conv, tail, 0, 128, out);
	for (long n = 0; n < 128; ++n)
	{
		ASSERT_NEAR(direct(imp, tail, n), out[n], 2e-5) << n;
	}
}

TEST(ConvolverFFT, a_new_length_with_the_same_transform_keeps_the_convolution_exact)
{
	const auto in = plx_test::random_signal(400, 4);
	const auto imp5 = plx_test::random_signal(5, 5);
	dsp::ConvolverFFT conv(5, imp5.data());
	ASSERT_EQ(8, conv.get_fft_len());
	std::vector<float> out;
	run(conv, in, 0, 40, out);

	// Shorter impulse, same 8-point transform: the block grows, history shrinks.
	const auto imp4 = plx_test::random_signal(4, 6);
	conv.set_impulse(4, imp4.data());
	ASSERT_EQ(8, conv.get_fft_len());
	ASSERT_EQ(5, conv.get_block_len());
	ASSERT_EQ(3, conv.get_overlap());
	std::vector<float> out4;
	// From 40 to 100 is exactly 12 blocks of 5, so no padding enters the history that the next
	// impulse takes over.
	run(conv, in, 40, 100, out4);
	for (long n = 40; n < 100; ++n)
	{
		// The first outputs need in[37] to in[39], fed under the old impulse: set_impulse has to
		// keep them.
		ASSERT_NEAR(direct(imp4, in, n), out4[n - 40], 1e-5) << n;
	}

	// Back to 5 taps: the older sample never kept counts as silence, so a last
	// tap of 0 keeps the result exact.
	auto imp5b = plx_test::random_signal(5, 7);
	// At n = 100 this tap would multiply in[96], but the 3-sample history reaches back only to
	// in[97].
	imp5b[4] = 0.0f;
	conv.set_impulse(5, imp5b.data());
	ASSERT_EQ(4, conv.get_block_len());
	ASSERT_EQ(4, conv.get_overlap());
	std::vector<float> out5;
	run(conv, in, 100, 160, out5);
	for (long n = 100; n < 160; ++n)
	{
		ASSERT_NEAR(direct(imp5b, in, n), out5[n - 100], 1e-5) << n;
	}
}

TEST(ConvolverFFT, an_empty_convolver_has_no_buffers_and_ignores_process)
{
	dsp::ConvolverFFT conv;
	EXPECT_FALSE(conv.is_valid());
	EXPECT_EQ(0, conv.get_block_len());
	EXPECT_EQ(nullptr, conv.get_input_buffer());
	// Nothing to compare: the test passes if both calls return without touching the absent
	// buffers.
	conv.process();
	conv.clear_buffers();
}

TEST(ConvolverFFT, outputs_keep_their_exact_figures)
{
	// Bit patterns of the whole output stream, taken before the transforms were
	// vectorised: the same rounding, block after block.
	struct Case { long imp_len; uint64_t print; };
	const Case cases[] = {
		{ 2, 2777051061691556655ULL }, { 3, 8903128135631183638ULL },
		{ 8, 2517729463604224135ULL }, { 129, 16385022826549866284ULL },
		{ 130, 672389086981714417ULL },
	};
	// Each instruction set the processor has.
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	for (int isa = 0; isa < (avx2_flag ? 2 : 1); ++isa)
	{
		// Set before the convolver is built, so its construction and its processing both run under
		// the chosen set.
		dsp::KernelIsa::use_avx2(isa == 1);
		for (auto const& c : cases)
		{
			const auto imp = plx_test::random_signal(c.imp_len, unsigned(c.imp_len));
			const auto in = plx_test::random_signal(3000, unsigned(c.imp_len + 1));
			dsp::ConvolverFFT conv(c.imp_len, imp.data());
			std::vector<float> out;
			run(conv, in, 0, 3000, out);
			plx_test::BitPrint p;
			p.add(out.data(), long(out.size()));
			// One figure serves both instruction sets, so they must agree with each other to the
			// last bit. The hash also covers the zero-padded end of the last block.
			EXPECT_EQ(c.print, p.get()) << "impulse length " << c.imp_len << " avx2 " << isa;
		}
	}
	dsp::KernelIsa::use_avx2(false);
}

TEST(ConvolverFFT, the_odd_outputs_match_the_full_process_exactly_block_after_block)
{
	// 129 taps fill half the transform (the pruned inverse); the others take the
	// full one.
	for (long imp_len : { 2L, 8L, 65L, 129L, 130L })
	{
		const auto imp = plx_test::random_signal(imp_len, unsigned(imp_len + 3));
		const auto in = plx_test::random_signal(2000, unsigned(imp_len + 4));
		// Two convolvers, because each keeps its own history: a process_odd that left a different
		// history would show in later blocks.
		dsp::ConvolverFFT full(imp_len, imp.data());
		dsp::ConvolverFFT odd(imp_len, imp.data());
		const long blk = full.get_block_len();
		// Stops at the last whole block, as the copies below do no padding.
		for (long pos = 0; pos + blk <= long(in.size()); pos += blk)
		{
			std::copy(in.begin() + pos, in.begin() + pos + blk, full.get_input_buffer());
			std::copy(in.begin() + pos, in.begin() + pos + blk, odd.get_input_buffer());
			full.process();
			odd.process_odd();
			for (long i = 1; i < blk; i += 2)
			{
				ASSERT_EQ(full.get_output_buffer()[i], odd.get_output_buffer()[i])
					<< "taps " << imp_len << " block at " << pos << " output " << i;
			}
		}
	}
}
