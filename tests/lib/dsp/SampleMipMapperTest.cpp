/*
 * Checks how a source is filtered down to eight 16-bit levels, each half as long as the one
 * before, rounded up, with guard samples on both sides. A test sizes the storage with init, wraps
 * a function of the sample position in a provider, runs the builder and then reads the level
 * tables or the provider's record of calls and stores. The init has to come first, because the
 * build writes through the tables it sets up. The sources are a constant, a ramp, a sine and
 * noise, so that the right levels are either known by formula or held as recorded figures.
 */
#include "dsp/KernelIsa.h"

#include "BitPrint.h"
#include "RandomSignal.h"
#include "SplDataTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using plx_test::FncProvider;
using plx_test::MipMapper;
using plx_test::SplData;
using plx_test::SplStorage;

TEST(SplLoadMonoData, level_lengths_halve_rounding_up)
{
	struct Case { long len; long lvl[8]; };
	const Case cases[] = {
		{ 10, { 10, 5, 3, 2, 1, 1, 1, 1 } },
		{ 0, { 0, 0, 0, 0, 0, 0, 0, 0 } },
		{ 1, { 1, 1, 1, 1, 1, 1, 1, 1 } },
		{ 1000, { 1000, 500, 250, 125, 63, 32, 16, 8 } },
	};
	for (auto const& c : cases)
	{
		SplStorage data(1000, 1000);
		data.init(c.len);
		for (int k = 0; k < 8; ++k)
		{
			EXPECT_EQ(c.lvl[k], data.use_sample_data()._len_arr[k]) << c.len << " level " << k;
		}
	}
}

TEST(SplLoadMonoData, short_samples_share_one_buffer_with_the_levels_in_a_row)
{
	SplStorage data(1000, 1000);
	data.init(10);
	ASSERT_TRUE(data.is_single_buffer());
	short const* buf = data.get_single_buffer();
	const long lens[8] = { 10, 5, 3, 2, 1, 1, 1, 1 };
	long total = 0;
	for (long l : lens)
	{
		// Each level takes 1060 samples beyond its length: 529 guards before index 0 and 531 after
		// the last sample.
		total += l + 1060;
	}
	EXPECT_EQ(1000 + total + 1000, data.get_single_buffer_len());
	long pos = 1000;
	for (int k = 0; k < 8; ++k)
	{
		EXPECT_EQ(buf + pos + 529, data.use_sample_data()._table_arr[k]) << k;
		pos += lens[k] + 1060;
	}
	// With the single buffer in use, the per-level buffers stay empty.
	EXPECT_EQ(0, data.get_buffer_len(0));
}

TEST(SplLoadMonoData, the_single_buffer_holds_up_to_34048_samples)
{
	// With margins 1000 + 1000 the limit is 16 x 2000 + 2048 = 34048 samples.
	long len = 1;
	// The total never falls as the length grows, so the last length that fits is the largest. It
	// is 12832: its levels add up to 25565, plus 8 x 1060 gives 34045, while 12833 gives 34051.
	for (long l = 1; l < 40000; ++l)
	{
		long lv = l;
		long total = 0;
		for (int k = 0; k < 8; ++k)
		{
			total += lv + 1060;
			lv = (lv + 1) >> 1;
		}
		if (total <= 34048)
		{
			len = l;
		}
	}
	SplStorage data(1000, 1000);
	data.init(len);
	EXPECT_TRUE(data.is_single_buffer());
	data.init(len + 1);
	ASSERT_FALSE(data.is_single_buffer());
	for (int k = 0; k < 8; ++k)
	{
		const long lvl_len = long(data.use_sample_data()._len_arr[k]);
		// On their own, the levels each carry both margins, 1000 before and 1000 after, instead of
		// sharing one pair.
		EXPECT_EQ(lvl_len + 1060 + 2000, data.get_buffer_len(k));
		EXPECT_EQ(data.get_buffer(k) + 1000 + 529, data.use_sample_data()._table_arr[k]);
	}
}

TEST(SplLoadMonoData, same_length_keeps_the_buffers_and_their_contents)
{
	SplStorage data(0, 0);
	data.init(100000);
	short* tab = data.use_sample_data()._table_arr[0];
	// A mark in the data tells a kept buffer from one that was cleared or refilled at the same
	// address.
	tab[5] = 1234;
	data.init(100000);
	EXPECT_EQ(tab, data.use_sample_data()._table_arr[0]);
	EXPECT_EQ(1234, data.use_sample_data()._table_arr[0][5]);
	data.init(100002);
	EXPECT_EQ(100002 + 1060, data.get_buffer_len(0));
	// Level 1 is 50001 samples in both cases and keeps its buffer.
	EXPECT_EQ(50001 + 1060, data.get_buffer_len(1));
}

TEST(SampleMipMapper, stage_start_positions_and_block_length)
{
	// Level 7 starts one block of 128 ahead of its first readable sample: -529 - 128 = -657. Going
	// down, each start is twice the one above plus 64, as in 2 x -1249 + 64 = -2434, except that
	// level 6 adds 65 because level 7 sits one sample later.
	const long expected[8] = { -75904, -37984, -19024, -9544, -4804, -2434, -1249, -657 };
	for (int k = 0; k < 8; ++k)
	{
		EXPECT_EQ(expected[k], MipMapper::get_start_pos(k)) << k;
	}
	MipMapper mm;
	EXPECT_EQ(128, mm.get_block_len());
}

namespace
{

// Checks that the stores of one build cover every readable sample of every
// level exactly once and nothing else.
void expect_exact_cover(SplData const& sd, std::vector<FncProvider::Store> const& stores)
{
	std::map<int, std::vector<int> > hits;
	for (int k = 0; k < 8; ++k)
	{
		// One counter for each readable sample; index -529 of the level is counter 0.
		hits[k].assign(size_t(sd._len_arr[k] + 1060), 0);
	}
	for (auto const& s : stores)
	{
		bool found = false;
		for (int k = 0; k < 8 && ! found; ++k)
		{
			const long off = long(s.dst - sd._table_arr[k]);
			if (off >= -529 && off + s.len <= sd._len_arr[k] + 531
				&& sd._table_arr[k] - 529 <= s.dst)
			{
				for (long i = 0; i < s.len; ++i)
				{
					++hits[k][size_t(off + 529 + i)];
				}
				found = true;
			}
		}
		// A store that runs from one level into the next lies inside neither, so it fails here
		// too.
		ASSERT_TRUE(found) << "store outside every level";
	}
	for (int k = 0; k < 8; ++k)
	{
		for (size_t i = 0; i < hits[k].size(); ++i)
		{
			ASSERT_EQ(1, hits[k][i]) << "level " << k << " index " << long(i) - 529;
		}
	}
}

}  // namespace

TEST(SampleMipMapper, every_readable_sample_is_stored_once_and_the_block_count_follows_the_length)
{
	for (long len : { 0L, 1L, 10L, 1000L, 40000L })
	{
		SplStorage data(1000, 1000);
		data.init(len);
		FncProvider prov([](long) { return 0.25f; });
		MipMapper mm;
		ASSERT_EQ(0, mm.build_mipmaps(data.use_sample_data(), prov));
		SplData const& sd = data.use_sample_data();
		EXPECT_EQ(1, prov._nbr_restart);
		EXPECT_EQ(-75904, prov._restart_pos);
		// One block of 128 source samples goes to each level 7 step, from -657 to the last guard
		// at length + 530, which makes length + 1188 blocks. A source of 1000 samples has 8 at
		// level 7 and takes 1196.
		EXPECT_EQ(sd._len_arr[7] + 1188, prov._nbr_get_block) << len;
		EXPECT_EQ(1, prov._nbr_stop);
		expect_exact_cover(sd, prov._stores);
	}
}

TEST(SampleMipMapper, a_constant_source_gives_constant_levels_guards_included)
{
	SplStorage data(1000, 1000);
	data.init(1);
	FncProvider prov([](long) { return 0.5f; });
	MipMapper mm;
	ASSERT_EQ(0, mm.build_mipmaps(data.use_sample_data(), prov));
	SplData const& sd = data.use_sample_data();
	for (int k = 0; k < 8; ++k)
	{
		ASSERT_EQ(1, sd._len_arr[k]);
		for (long i = -529; i <= 530; ++i)
		{
			// Half of full scale is 0.5 x 32768 = 16384; the 16 steps leave room for the filter's
			// gain error and rounding.
			ASSERT_NEAR(16384, sd._table_arr[k][i], 16) << "level " << k << " index " << i;
		}
	}
}

TEST(SampleMipMapper, levels_are_aligned_on_the_odd_samples_of_the_level_below)
{
	// A ramp survives the symmetric filter, so each sample shows where it is
	// centred: level k+1 sample q on level-k index 2q + 1 (2q + 2 for level 7).
	const double slope = 0.25 / 32768.0;
	SplStorage data(1000, 1000);
	data.init(4000);
	FncProvider prov([slope](long pos) { return float(double(pos) * slope); });
	MipMapper mm;
	ASSERT_EQ(0, mm.build_mipmaps(data.use_sample_data(), prov));
	SplData const& sd = data.use_sample_data();
	for (int k = 0; k < 8; ++k)
	{
		const long mul = 1L << k;
		// Going up a level, index 2q + 1 turns the offset into 2^k - 1. Level 7 reads level 6 at
		// 2q + 2, so its source position is 64 x (2q + 2) + 63 = 128q + 191.
		const long off = (k < 7) ? mul - 1 : 64 * 2 + 63;
		for (long q = -529; q < sd._len_arr[k] + 531; ++q)
		{
			const double expected = double(q * mul + off) * 0.25;
			const double tol = 2.0 + std::fabs(expected) * 2e-3;
			ASSERT_NEAR(expected, sd._table_arr[k][q], tol) << "level " << k << " q " << q;
		}
	}
}

TEST(SampleMipMapper, a_cyclic_source_fills_the_guards_with_the_wrapped_sample)
{
	const long len = 3000;
	std::vector<float> spl(len);
	for (long i = 0; i < len; ++i)
	{
		// Seven whole periods fit in the sample, so the tone goes on without a jump where it
		// wraps.
		spl[i] = float(0.5 * std::sin(2 * 3.141592653589793 * 7.0 * double(i) / double(len)));
	}
	SplStorage data(1000, 1000);
	data.init(len);
	FncProvider prov(plx_test::cyclic(spl));
	MipMapper mm;
	ASSERT_EQ(0, mm.build_mipmaps(data.use_sample_data(), prov));
	short const* tab = data.use_sample_data()._table_arr[0];
	for (long i = -529; i < 0; ++i)
	{
		// One wrap is enough because the sample is longer than either guard; a length under 531
		// would need a modulo here.
		ASSERT_EQ(tab[i + len], tab[i]) << i;
	}
	for (long i = len; i < len + 531; ++i)
	{
		ASSERT_EQ(tab[i - len], tab[i]) << i;
	}
	// A low tone passes level 0 unchanged.
	for (long i = 0; i < len; ++i)
	{
		ASSERT_NEAR(spl[i] * 32768.0, tab[i], 3) << i;
	}
}

TEST(SampleMipMapper, provider_errors_end_the_build_with_one_stop)
{
	SplStorage data(1000, 1000);
	data.init(100);
	MipMapper mm;

	FncProvider bad_restart([](long) { return 0.0f; });
	bad_restart._restart_ret = -3;
	EXPECT_EQ(-3, mm.build_mipmaps(data.use_sample_data(), bad_restart));
	EXPECT_EQ(1, bad_restart._nbr_stop);
	EXPECT_EQ(0, bad_restart._nbr_get_block);

	FncProvider bad_block([](long) { return 0.0f; });
	bad_block._fail_at_block = 10;
	EXPECT_EQ(-5, mm.build_mipmaps(data.use_sample_data(), bad_block));
	EXPECT_EQ(1, bad_block._nbr_stop);
	// Blocks count from 0, so a failure at block 10 comes with the eleventh call, and none follows
	// it.
	EXPECT_EQ(11, bad_block._nbr_get_block);

	// The builder is reusable after a failure.
	FncProvider good([](long) { return 0.0f; });
	EXPECT_EQ(0, mm.build_mipmaps(data.use_sample_data(), good));
	EXPECT_EQ(1, good._nbr_stop);
}

namespace
{

// Noise that depends on the index alone, so that it is defined everywhere and
// repeats nowhere.
float noise_at(long pos)
{
	// Positions before the sample are negative; the conversion to unsigned wraps in a defined way,
	// so they get noise as well.
	uint64_t z = uint64_t(pos) + 0x9e3779b97f4a7c15ULL;
	z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
	z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
	z ^= z >> 31;
	// The top 24 bits divided by 2^23 lie in [0, 2), and taking 1 away gives [-1, 1). A float
	// holds 24 significant bits, so the result is exact.
	return float(double(z >> 40) / double(1L << 23) - 1.0);
}

std::function<float(long)> source(char kind, long len)
{
	switch (kind)
	{
	case 'n':  // cyclic noise, as the engine delivers a sample
		return plx_test::cyclic(plx_test::random_signal(len, unsigned(len + 11)));
	case 'c':  // cyclic noise too loud for 16 bits: the clipping is in the figures
	{
		// The seed follows the length and differs from that of the quieter noise, so the cases do
		// not share a signal.
		auto spl = plx_test::random_signal(len, unsigned(len + 12));
		for (auto& v : spl)
		{
			v *= 1.7f;
		}
		return plx_test::cyclic(spl);
	}
	default:  // endless noise
		return noise_at;
	}
}

}  // namespace

TEST(SampleMipMapper, levels_keep_their_exact_figures)
{
	// Bit patterns of every readable sample of every level, taken before the
	// convolution was sped up: the data must not move by a single step.
	struct Case { char kind; long len; uint64_t print; };
	// The figures for 'n' and 'c' also hang on the seeds and on random_signal, so a change there
	// alters them with the builder untouched.
	const Case cases[] = {
		{ 'e', 0, 12471103592341370305ULL },
		{ 'n', 1, 2396993914294978261ULL },
		{ 'n', 10, 16106659668543341120ULL },
		{ 'e', 1000, 9113271904657405959ULL },
		{ 'n', 3001, 4357792436425716996ULL },
		{ 'c', 4096, 14910144675541495851ULL },
		{ 'n', 40000, 10989917223154483760ULL },
		{ 'e', 40001, 15268494619003101136ULL },
	};
	MipMapper mm;
	// Each instruction set the processor has.
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	// Both passes compare with the same figures, so the AVX2 kernels must match the plain ones to
	// the last bit.
	for (int isa = 0; isa < (avx2_flag ? 2 : 1); ++isa)
	{
		dsp::KernelIsa::use_avx2(isa == 1);
		for (auto const& c : cases)
		{
			SplStorage data(1000, 1000);
			data.init(c.len);
			FncProvider prov(source(c.kind, c.len));
			ASSERT_EQ(0, mm.build_mipmaps(data.use_sample_data(), prov));
			SplData const& sd = data.use_sample_data();
			plx_test::BitPrint p;
			for (int k = 0; k < 8; ++k)
			{
				p.add(sd._table_arr[k] - 529, long(sd._len_arr[k]) + 1060);
			}
			EXPECT_EQ(c.print, p.get()) << c.kind << " " << c.len << " avx2 " << isa;
		}
	}
	// The kernel choice outlives this test, so it is set back to the plain kernels for those that
	// run after it.
	dsp::KernelIsa::use_avx2(false);
}
