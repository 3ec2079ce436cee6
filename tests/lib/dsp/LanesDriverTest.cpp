// The eight-lane kernels on integer or float rows share one block driver:
// eight frames at a time, then a frame at a time. Each kernel, at every length
// around those steps, gives the bits of its base instruction set's path, rows
// and histories, in place or not, and writes nothing past its block.

#include "dsp/Biquad.h"
#include "dsp/DcBiquadLanes.h"
#include "dsp/KernelIsa.h"
#include "dsp/OnePole.h"
#include "dsp/StereoLevel.h"

#include "DspTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

namespace
{

constexpr int DRIVER_LANES = 8;
constexpr long DRIVER_ROW_LEN = 80;
const long DRIVER_LEN_ARR[] = { 0, 1, 7, 8, 9, 63, 64, 65 };
// Past the block: no kernel may write there.
constexpr float MARK = 7.0f;

dsp::OnePole make_one_pole(int k)
{
	dsp::OnePole f;
	const float b[2] = { 0.995f - 0.002f * float(k), -0.995f + 0.001f * float(k) };
	const float a[2] = { 1, -0.99f + 0.004f * float(k) };
	f.set_z_eq(b, a);
	f.set_mem_dc(0.01f * float(k));
	return f;
}

dsp::Biquad make_biquad(int k)
{
	dsp::Biquad f;
	const float b[3] = { 0.1f + 0.01f * float(k), 0.2f, 0.1f - 0.005f * float(k) };
	const float a[3] = { 1, -1.2f + 0.03f * float(k), 0.5f - 0.02f * float(k) };
	f.set_z_eq(b, a);
	// Odd lanes start from the other history slot order.
	float x[3] = { 0.3f, -0.2f, 0.1f * float(k) };
	f.process_block(x, (k % 2 == 1) ? 3 : 2);
	return f;
}

// Each lane's integers, and where its floats go: over them in place, else
// a row of marks of its own.
class Rows
{
public:
	Rows(int nbr, bool in_place)
	:	_in(size_t(nbr), std::vector<int>(DRIVER_ROW_LEN))
	,	_out(size_t(nbr), std::vector<float>(DRIVER_ROW_LEN, MARK))
	,	_in_place(in_place)
	{
		std::mt19937 gen(static_cast<unsigned>(nbr));
		std::uniform_int_distribution<int> dist(-32768, 32767);
		for (auto& row : _in)
		{
			for (auto& v : row)
			{
				v = dist(gen);
			}
		}
		for (int k = 0; k < nbr; ++k)
		{
			_src_arr[k] = _in[size_t(k)].data();
			_dst_arr[k] = in_place ? reinterpret_cast<float*>(_in[size_t(k)].data()) : _out[size_t(k)].data();
		}
	}

	// What each lane's float row holds, as bits.
	std::vector<std::vector<float> > floats() const
	{
		if (! _in_place)
		{
			return _out;
		}
		std::vector<std::vector<float> > f(_in.size(), std::vector<float>(DRIVER_ROW_LEN));
		for (size_t k = 0; k < _in.size(); ++k)
		{
			std::memcpy(f[k].data(), _in[k].data(), DRIVER_ROW_LEN * sizeof(float));
		}
		return f;
	}

	std::vector<std::vector<int> > _in;
	std::vector<std::vector<float> > _out;
	bool _in_place;
	const int* _src_arr[DRIVER_LANES] = {};
	float* _dst_arr[DRIVER_LANES] = {};
};

const float SCALE_ARR[DRIVER_LANES] = {
	1.0f / 16384, 1.0f / 32768, 1.0f / 16384, 1.0f / 8192, 1.0f / 16384, 1.0f / 32768, 1.0f / 4096, 1.0f / 16384
};

// One block from fresh sections on nbr lanes: the histories it leaves in
// them (the lanes from nbr on are no section's).
typedef std::function<std::vector<float> (Rows& rows, int nbr, long len)> Kernel;

std::vector<float> histories(std::initializer_list<std::pair<float const*, int> > parts)
{
	std::vector<float> h;
	for (auto const& p : parts)
	{
		h.insert(h.end(), p.first, p.first + p.second);
	}
	return h;
}

std::vector<float> one_pole_lanes(Rows& rows, int nbr, long len)
{
	dsp::OnePole::LaneState st;
	for (int k = 0; k < DRIVER_LANES; ++k)
	{
		st.put(k, make_one_pole(k));
	}
	dsp::OnePole::process_block_lanes_int(st, rows._dst_arr, rows._src_arr, SCALE_ARR, nbr, len);
	return histories({ { st._x1, nbr }, { st._y1, nbr } });
}

std::vector<float> one_pole_sections(Rows& rows, int nbr, long len)
{
	std::vector<dsp::OnePole> f(static_cast<size_t>(nbr));
	dsp::OnePole* f_arr[DRIVER_LANES] = {};
	for (int k = 0; k < nbr; ++k)
	{
		f[size_t(k)] = make_one_pole(k);
		f_arr[k] = &f[size_t(k)];
	}
	dsp::OnePole::process_block_lanes_int(f_arr, rows._dst_arr, rows._src_arr, SCALE_ARR, nbr, len);
	static_assert(sizeof(dsp::OnePole) == 6 * sizeof(float));
	return histories({ { reinterpret_cast<float const*>(f.data()), 6 * nbr } });
}

Kernel dc_biquad_lanes(int nbr_mixed)
{
	return [nbr_mixed] (Rows& rows, int nbr, long len)
	{
		dsp::OnePole::LaneState dc;
		dsp::Biquad::LaneState bq;
		for (int k = 0; k < DRIVER_LANES; ++k)
		{
			dc.put(k, make_one_pole(k));
			bq.put(k, make_biquad(k));
		}
		static const dsp::StereoLevel mix_arr_src[2] = { { 0.8f, 0.35f, 0.2f, 0.9f }, { 1.0f, -0.5f, 0.25f, 0.75f } };
		dsp::StereoLevel const* mix_arr[DRIVER_LANES / 2] = {};
		for (int p = 0; p < nbr_mixed && p < nbr / 2; ++p)
		{
			mix_arr[p] = &mix_arr_src[p % 2];
		}
		dsp::DcBiquadLanes::process_block_int(dc, bq, rows._dst_arr, rows._src_arr, SCALE_ARR, mix_arr, nbr, len);
		return histories({ { dc._x1, nbr }, { dc._y1, nbr }, { bq._x1, nbr }, { bq._x2, nbr }, { bq._y1, nbr }, { bq._y2, nbr } });
	};
}

// The biquads run on float rows in place: each lane's integers, scaled,
// become its row's floats first.
void float_rows(Rows& rows, int nbr, long len)
{
	for (int k = 0; k < nbr; ++k)
	{
		for (long i = 0; i < len; ++i)
		{
			rows._dst_arr[k][i] = float(rows._src_arr[k][i]) * SCALE_ARR[k];
		}
	}
}

std::vector<float> biquad_lanes(Rows& rows, int nbr, long len)
{
	float_rows(rows, nbr, len);
	dsp::Biquad::LaneState st;
	for (int k = 0; k < DRIVER_LANES; ++k)
	{
		st.put(k, make_biquad(k));
	}
	dsp::Biquad::process_block_lanes(st, rows._dst_arr, nbr, len);
	return histories({ { st._x1, nbr }, { st._x2, nbr }, { st._y1, nbr }, { st._y2, nbr } });
}

std::vector<float> biquad_sections(Rows& rows, int nbr, long len)
{
	float_rows(rows, nbr, len);
	std::vector<dsp::Biquad> f(static_cast<size_t>(nbr));
	dsp::Biquad* f_arr[DRIVER_LANES] = {};
	for (int k = 0; k < nbr; ++k)
	{
		f[size_t(k)] = make_biquad(k);
		f_arr[k] = &f[size_t(k)];
	}
	dsp::Biquad::process_block_lanes(f_arr, rows._dst_arr, nbr, len);
	// Newest first, whichever slot order each path leaves.
	dsp::Biquad::LaneState st;
	for (int k = 0; k < nbr; ++k)
	{
		st.put(k, f[size_t(k)]);
	}
	return histories({ { st._x1, nbr }, { st._x2, nbr }, { st._y1, nbr }, { st._y2, nbr } });
}

bool same_bits(std::vector<float> const& a, std::vector<float> const& b)
{
	return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(LanesDriver, each_kernel_gives_the_bits_of_its_base_path_around_every_pass_of_eight)
{
	if (! __builtin_cpu_supports("avx2"))
	{
		GTEST_SKIP() << "no AVX2";
	}
	const dsp_test::IsaRestore restore;
	struct Case
	{
		char const* what;
		Kernel kernel;
		std::vector<int> nbr_list;
	};
	const Case case_arr[] = {
		{ "one-poles kept in lanes", one_pole_lanes, { 1, 2, 3, 5, 7, 8 } },
		// Up to two lanes the pair kernel serves, on both sets.
		{ "one-poles gathered", one_pole_sections, { 3, 5, 7, 8 } },
		{ "one-poles and biquads, no matrix", dc_biquad_lanes(0), { 2, 4, 6, 8 } },
		{ "one-poles and biquads, the first pair mixed", dc_biquad_lanes(1), { 4, 6, 8 } },
		{ "one-poles and biquads, every pair mixed", dc_biquad_lanes(DRIVER_LANES / 2), { 2, 4, 6, 8 } },
		{ "biquads kept in lanes", biquad_lanes, { 1, 2, 3, 5, 7, 8 } },
		// Up to two lanes the pair kernel serves, on both sets.
		{ "biquads gathered", biquad_sections, { 3, 5, 7, 8 } },
	};
	for (Case const& c : case_arr)
	{
		for (int nbr : c.nbr_list)
		{
			for (bool in_place : { false, true })
			{
				for (long len : DRIVER_LEN_ARR)
				{
					SCOPED_TRACE(testing::Message() << c.what << ", " << nbr << " lanes, "
						<< (in_place ? "in place" : "own rows") << ", " << len << " samples");
					const Rows orig(nbr, in_place);
					Rows ref_rows(nbr, in_place);
					Rows rows(nbr, in_place);
					dsp::KernelIsa::use_avx2(false);
					const std::vector<float> ref_hist = c.kernel(ref_rows, nbr, len);
					dsp::KernelIsa::use_avx2(true);
					const std::vector<float> hist = c.kernel(rows, nbr, len);
					const auto ref_f = ref_rows.floats();
					const auto f = rows.floats();
					for (int k = 0; k < nbr; ++k)
					{
						ASSERT_TRUE(same_bits(ref_f[size_t(k)], f[size_t(k)])) << "lane " << k;
						for (long i = len; i < DRIVER_ROW_LEN; ++i)
						{
							const bool kept = in_place ? rows._in[size_t(k)][size_t(i)] == orig._in[size_t(k)][size_t(i)]
							                           : rows._out[size_t(k)][size_t(i)] == MARK;
							ASSERT_TRUE(kept) << "lane " << k << " written at " << i;
						}
					}
					ASSERT_TRUE(same_bits(ref_hist, hist)) << "histories";
				}
			}
		}
	}
}

}  // namespace
