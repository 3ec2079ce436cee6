#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"
#include "dsp/Biquad.h"
#include "dsp/DcBiquadLanes.h"
#include "dsp/KernelIsa.h"
#include "dsp/OnePole.h"
#include "dsp/StereoLevel.h"

#include "DspTestUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

namespace
{

constexpr int LANES = dsp::DcBiquadLanes::MAX_LANES;
constexpr long ROW_LEN = 400;

// Eight lanes of each kind, every lane with its own coefficients and
// histories: the lanes past a group's count hold what an earlier holder left.
struct LaneSet
{
	dsp::OnePole::LaneState _dc;
	dsp::Biquad::LaneState _f;
};

LaneSet make_lanes()
{
	LaneSet s;
	for (int k = 0; k < LANES; ++k)
	{
		dsp::OnePole dc;
		const float dc_b[2] = { 0.995f - 0.002f * float(k), -0.995f + 0.001f * float(k) };
		const float dc_a[2] = { 1, -0.99f + 0.004f * float(k) };
		dc.set_z_eq(dc_b, dc_a);
		dc.set_mem_dc(0.01f * float(k));
		s._dc.put(k, dc);
		dsp::Biquad f;
		const float b[3] = { 0.1f + 0.01f * float(k), 0.2f, 0.1f - 0.005f * float(k) };
		const float a[3] = { 1, -1.2f + 0.03f * float(k), 0.5f - 0.02f * float(k) };
		f.set_z_eq(b, a);
		// Odd lanes start from the other history slot order.
		float x[3] = { 0.3f, -0.2f, 0.1f * float(k) };
		f.process_block(x, (k % 2 == 1) ? 3 : 2);
		s._f.put(k, f);
	}
	return s;
}

// The oscillators' integers, each row of floats lying over its own.
std::vector<std::vector<int32_t> > make_rows(int nbr, unsigned seed)
{
	std::mt19937 gen(seed);
	std::uniform_int_distribution<int32_t> dist(-(1 << 20), 1 << 20);
	std::vector<std::vector<int32_t> > rows(static_cast<size_t>(nbr), std::vector<int32_t>(ROW_LEN));
	for (auto& row : rows)
	{
		for (auto& v : row)
		{
			v = dist(gen);
		}
	}
	return rows;
}

bool same_bits(float const* a, float const* b, size_t n)
{
	return std::memcmp(a, b, n * sizeof(float)) == 0;
}

// The passes the fused one replaces, in the voices' order.
void run_apart(
	LaneSet& s, float* const dst_arr[], const int* const src_arr[], const float scale_arr[],
	dsp::StereoLevel const* const mix_arr[], int nbr, long n
)
{
	dsp::OnePole::process_block_lanes_int(s._dc, dst_arr, src_arr, scale_arr, nbr, n);
	for (int k = 0; mix_arr != nullptr && k + 1 < nbr; k += 2)
	{
		if (mix_arr[k / 2] != nullptr)
		{
			dsp::BasicMixing::copy_mat_2_2_v(dst_arr[k], dst_arr[k + 1], dst_arr[k], dst_arr[k + 1], n, *mix_arr[k / 2]);
		}
	}
	dsp::Biquad::process_block_lanes(s._f, dst_arr, nbr, n);
}

enum class MixCase
{
	NO_ARRAY,
	NONE,
	ALL,
	FIRST_PAIR,
	ALL_BUT_FIRST
};

// Each count of lanes a group gives, the pairs' matrices in every mix the
// core passes, and blocks around the passes of eight in a row: the rows and
// every lane's histories (those past the count included) after each block
// are those of the one-pole lanes, the matrix copies and the biquad lanes
// one after the other, once per instruction set the processor has.
TEST(DcBiquadLanesTest, one_pass_gives_the_bits_of_the_separate_passes)
{
	const dsp_test::IsaRestore restore;
	const dsp::StereoLevel mix_a { 0.8f, 0.35f, 0.2f, 0.9f };
	const dsp::StereoLevel mix_b { 1.0f, -0.5f, 0.25f, 0.75f };
	const long lens[] = { 0, 1, 7, 8, 64, 13, 16, 100, 64 };
	for (bool avx2_flag : dsp_test::isa_list())
	{
		dsp::KernelIsa::use_avx2(avx2_flag);
		for (int nbr : { 2, 4, 6, 8 })
		{
			for (MixCase mc : { MixCase::NO_ARRAY, MixCase::NONE, MixCase::ALL, MixCase::FIRST_PAIR, MixCase::ALL_BUT_FIRST })
			{
				SCOPED_TRACE(testing::Message() << "avx2 " << avx2_flag << ", lanes " << nbr << ", mix case " << int(mc));
				dsp::StereoLevel const* mix_arr[LANES / 2] = {};
				for (int p = 0; p < nbr / 2; ++p)
				{
					const bool on = (mc == MixCase::ALL) || (mc == MixCase::FIRST_PAIR && p == 0)
						|| (mc == MixCase::ALL_BUT_FIRST && p > 0);
					mix_arr[p] = on ? ((p % 2 == 0) ? &mix_a : &mix_b) : nullptr;
				}
				dsp::StereoLevel const* const* const mix_ptr = (mc == MixCase::NO_ARRAY) ? nullptr : mix_arr;
				LaneSet ref = make_lanes();
				LaneSet fused = ref;
				auto ref_rows = make_rows(nbr, unsigned(nbr * 10 + int(mc)));
				auto fused_rows = ref_rows;
				const float scale_arr[LANES] = {
					1.0f / 16384, 1.0f / 32768, 1.0f / 16384, 1.0f / 8192, 1.0f / 16384, 1.0f / 32768, 1.0f / 4096, 1.0f / 16384
				};
				long pos = 0;
				for (long len : lens)
				{
					float* ref_dst[LANES];
					const int* ref_src[LANES];
					float* fused_dst[LANES];
					const int* fused_src[LANES];
					for (int k = 0; k < nbr; ++k)
					{
						ref_src[k] = ref_rows[size_t(k)].data() + pos;
						ref_dst[k] = reinterpret_cast<float*>(ref_rows[size_t(k)].data() + pos);
						fused_src[k] = fused_rows[size_t(k)].data() + pos;
						fused_dst[k] = reinterpret_cast<float*>(fused_rows[size_t(k)].data() + pos);
					}
					run_apart(ref, ref_dst, ref_src, scale_arr, mix_ptr, nbr, len);
					dsp::DcBiquadLanes::process_block_int(
						fused._dc, fused._f, fused_dst, fused_src, scale_arr, mix_ptr, nbr, len
					);
					pos += len;
					for (int k = 0; k < nbr; ++k)
					{
						ASSERT_EQ(0, std::memcmp(ref_rows[size_t(k)].data(), fused_rows[size_t(k)].data(), size_t(pos) * 4))
							<< "lane " << k << " after " << pos << " samples";
					}
					ASSERT_TRUE(same_bits(ref._dc._x1, fused._dc._x1, LANES) && same_bits(ref._dc._y1, fused._dc._y1, LANES))
						<< "one-pole histories after " << pos << " samples";
					ASSERT_TRUE(
						   same_bits(ref._f._x1, fused._f._x1, LANES) && same_bits(ref._f._x2, fused._f._x2, LANES)
						&& same_bits(ref._f._y1, fused._f._y1, LANES) && same_bits(ref._f._y2, fused._f._y2, LANES)
					) << "biquad histories after " << pos << " samples";
				}
				ASSERT_LE(pos, ROW_LEN);
			}
		}
	}
}

// The pairs' matrices ramping from block to block, lane 2k adding a row
// under a level that ramps or holds, beside pairs that hold or do neither,
// for each count of lanes a group gives and blocks of multiples of 4 around
// the passes of eight and longer than a pass's table: the rows and every
// lane's histories are those of the one-pole lanes, the voice's own matrix
// and add kernels (the SSE ramps), then the biquad lanes.
TEST(DcBiquadLanesTest, ramps_and_adds_in_the_pass_give_the_bits_of_the_separate_kernels)
{
	const dsp_test::IsaRestore restore;
	using PairRamp = dsp::DcBiquadLanes::PairRamp;
	// Per pair: whether its matrix ramps, holds or is none; its add.
	enum class Mat { NONE, HOLD, RAMP };
	enum class Add { NONE, HOLD, RAMP };
	const struct
	{
		Mat _mat[LANES / 2];
		Add _add[LANES / 2];
	} case_arr[] = {
		{ { Mat::RAMP, Mat::RAMP, Mat::RAMP, Mat::RAMP }, { Add::NONE, Add::NONE, Add::NONE, Add::NONE } },
		{ { Mat::NONE, Mat::NONE, Mat::NONE, Mat::NONE }, { Add::RAMP, Add::RAMP, Add::HOLD, Add::RAMP } },
		{ { Mat::HOLD, Mat::HOLD, Mat::HOLD, Mat::HOLD }, { Add::HOLD, Add::NONE, Add::RAMP, Add::HOLD } },
		{ { Mat::RAMP, Mat::HOLD, Mat::NONE, Mat::RAMP }, { Add::RAMP, Add::HOLD, Add::NONE, Add::RAMP } },
		{ { Mat::NONE, Mat::RAMP, Mat::HOLD, Mat::NONE }, { Add::NONE, Add::RAMP, Add::RAMP, Add::NONE } },
	};
	const long lens[] = { 4, 64, 12, 136, 8, 68, 100 };
	const dsp::StereoLevel mix_a { 0.8f, 0.35f, 0.2f, 0.9f };
	const dsp::StereoLevel mix_b { 1.0f, -0.5f, 0.25f, 0.75f };
	for (bool avx2_flag : dsp_test::isa_list())
	{
		dsp::KernelIsa::use_avx2(avx2_flag);
		for (int nbr : { 2, 4, 6, 8 })
		{
			for (size_t c = 0; c < std::size(case_arr); ++c)
			{
				SCOPED_TRACE(testing::Message() << "avx2 " << avx2_flag << ", lanes " << nbr << ", case " << c);
				LaneSet ref = make_lanes();
				LaneSet fused = ref;
				auto ref_rows = make_rows(nbr, unsigned(nbr * 10 + int(c)));
				auto fused_rows = ref_rows;
				auto add_int = make_rows(LANES / 2, unsigned(77 + c));
				std::vector<std::vector<float> > add_rows(LANES / 2, std::vector<float>(ROW_LEN));
				for (int p = 0; p < LANES / 2; ++p)
				{
					for (long i = 0; i < ROW_LEN; ++i)
					{
						add_rows[size_t(p)][size_t(i)] = float(add_int[size_t(p)][size_t(i)]) * (1.0f / (1 << 20));
					}
				}
				const float scale_arr[LANES] = {
					1.0f / 16384, 1.0f / 32768, 1.0f / 16384, 1.0f / 8192, 1.0f / 16384, 1.0f / 32768, 1.0f / 4096, 1.0f / 16384
				};
				long pos = 0;
				int blk = 0;
				for (long len : lens)
				{
					// Each block's matrix and level go on from where the last ended.
					dsp::StereoLevel beg_arr[LANES / 2];
					dsp::StereoLevel end_arr[LANES / 2];
					dsp::StereoLevel const* mix_arr[LANES / 2] = {};
					PairRamp ramp_arr[LANES / 2];
					for (int p = 0; p < LANES / 2; ++p)
					{
						dsp::StereoLevel const& m = (p % 2 == 0) ? mix_a : mix_b;
						auto t_at = [p] (int b) { return 0.0913f * float((b * 5 + p) % 7) + 0.0171f * float(b); };
						const float t0 = t_at(blk);
						const float t1 = t_at(blk + 1);
						beg_arr[p] = dsp::StereoLevel { m._l2l - t0, m._l2r + t0, m._r2l * (1 - t0), m._r2r };
						end_arr[p] = dsp::StereoLevel { m._l2l - t1, m._l2r + t1, m._r2l * (1 - t1), m._r2r };
						const Mat mat = case_arr[c]._mat[p];
						mix_arr[p] = (mat == Mat::NONE) ? nullptr : &end_arr[p];
						ramp_arr[p] = PairRamp { (mat == Mat::RAMP) ? &beg_arr[p] : nullptr, nullptr, 0, 0 };
						const Add add = case_arr[c]._add[p];
						if (add != Add::NONE)
						{
							ramp_arr[p]._add = add_rows[size_t(p)].data() + pos;
							auto level = [p] (int b) { return 0.31f + 0.0537f * float((b * 7 + p * 3) % 11); };
							ramp_arr[p]._add_end = level(blk);
							ramp_arr[p]._add_beg = (add == Add::RAMP) ? ((blk == 0) ? 0.0f : level(blk - 1)) : level(blk);
						}
					}
					float* ref_dst[LANES];
					const int* ref_src[LANES];
					float* fused_dst[LANES];
					const int* fused_src[LANES];
					for (int k = 0; k < nbr; ++k)
					{
						ref_src[k] = ref_rows[size_t(k)].data() + pos;
						ref_dst[k] = reinterpret_cast<float*>(ref_rows[size_t(k)].data() + pos);
						fused_src[k] = fused_rows[size_t(k)].data() + pos;
						fused_dst[k] = reinterpret_cast<float*>(fused_rows[size_t(k)].data() + pos);
					}
					dsp::OnePole::process_block_lanes_int(ref._dc, ref_dst, ref_src, scale_arr, nbr, len);
					for (int k = 0; k + 1 < nbr; k += 2)
					{
						PairRamp const& r = ramp_arr[k / 2];
						if (r._mix_beg != nullptr)
						{
							dsp::BasicMixingSseGccAlign::copy_mat_2_2_vlr(ref_dst[k], ref_dst[k + 1], ref_dst[k], ref_dst[k + 1], len, *r._mix_beg, *mix_arr[k / 2]);
						}
						else if (mix_arr[k / 2] != nullptr)
						{
							dsp::BasicMixingSseGccAlign::copy_mat_2_2_v(ref_dst[k], ref_dst[k + 1], ref_dst[k], ref_dst[k + 1], len, *mix_arr[k / 2]);
						}
						if (r._add != nullptr && r._add_beg != r._add_end)
						{
							dsp::BasicMixingSseGccAlign::mix_1_1_vlr(ref_dst[k], r._add, len, r._add_beg, r._add_end);
						}
						else if (r._add != nullptr)
						{
							dsp::BasicMixingSseGccAlign::mix_1_1_v(ref_dst[k], r._add, len, r._add_end);
						}
					}
					dsp::Biquad::process_block_lanes(ref._f, ref_dst, nbr, len);
					dsp::DcBiquadLanes::process_block_int_ramps(
						fused._dc, fused._f, fused_dst, fused_src, scale_arr, mix_arr, ramp_arr, nbr, len
					);
					pos += len;
					++blk;
					for (int k = 0; k < nbr; ++k)
					{
						ASSERT_EQ(0, std::memcmp(ref_rows[size_t(k)].data(), fused_rows[size_t(k)].data(), size_t(pos) * 4))
							<< "lane " << k << " after " << pos << " samples";
					}
					ASSERT_TRUE(same_bits(ref._dc._x1, fused._dc._x1, LANES) && same_bits(ref._dc._y1, fused._dc._y1, LANES))
						<< "one-pole histories after " << pos << " samples";
					ASSERT_TRUE(
						   same_bits(ref._f._x1, fused._f._x1, LANES) && same_bits(ref._f._x2, fused._f._x2, LANES)
						&& same_bits(ref._f._y1, fused._f._y1, LANES) && same_bits(ref._f._y2, fused._f._y2, LANES)
					) << "biquad histories after " << pos << " samples";
				}
				ASSERT_LE(pos, ROW_LEN);
			}
		}
	}
}

// A group's rows come back filtered: a steady input gives a steady output
// once the histories settle, the matrix's mix of its two oscillators
// through the pair's filters, not silence nor the input itself.
TEST(DcBiquadLanesTest, a_pair_hears_its_matrix_through_its_filters)
{
	const dsp_test::IsaRestore restore;
	for (bool avx2_flag : dsp_test::isa_list())
	{
		dsp::KernelIsa::use_avx2(avx2_flag);
		SCOPED_TRACE(testing::Message() << "avx2 " << avx2_flag);
		dsp::OnePole::LaneState dc;
		dsp::Biquad::LaneState f;
		// Both sections pass their input: the outputs are the matrix's.
		dsp::OnePole pass_dc;
		const float one_b[2] = { 1, 0 };
		const float one_a[2] = { 1, 0 };
		pass_dc.set_z_eq(one_b, one_a);
		dsp::Biquad pass_f;
		const float b[3] = { 1, 0, 0 };
		const float a[3] = { 1, 0, 0 };
		pass_f.set_z_eq(b, a);
		for (int k = 0; k < LANES; ++k)
		{
			dc.put(k, pass_dc);
			f.put(k, pass_f);
		}
		std::vector<int32_t> l(64, 16384);
		std::vector<int32_t> r(64, -8192);
		float* dst_arr[2] = { reinterpret_cast<float*>(l.data()), reinterpret_cast<float*>(r.data()) };
		const int* src_arr[2] = { l.data(), r.data() };
		const float scale_arr[2] = { 1.0f / 16384, 1.0f / 16384 };
		const dsp::StereoLevel mix { 0.5f, 0.25f, 0.75f, 2.0f };
		dsp::StereoLevel const* mix_arr[1] = { &mix };
		dsp::DcBiquadLanes::process_block_int(dc, f, dst_arr, src_arr, scale_arr, mix_arr, 2, 64);
		// l = 1, r = -0.5: l' = 0.5 - 0.375, r' = 0.25 - 1.
		for (int i = 0; i < 64; ++i)
		{
			ASSERT_EQ(0.125f, dst_arr[0][i]) << i;
			ASSERT_EQ(-0.75f, dst_arr[1][i]) << i;
		}
	}
}

}  // namespace
