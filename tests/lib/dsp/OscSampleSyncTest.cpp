#include "SplDataTestUtil.h"

#include "dsp/Interpolator.h"
#include "dsp/KernelIsa.h"
#include "dsp/OscSample.h"
#include "dsp/OscSampleSync.h"
#include "dsp/OscSampleSyncFade.h"
#include "dsp/OscSyncFnc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

namespace
{

typedef dsp::OscSample<plx_test::SplData, dsp::Interpolator::CubicHermite, int> Osc;
typedef dsp::OscSampleSync<Osc, 16, 8> OscSync;
typedef dsp::OscSampleSyncFade<Osc> OscFade;

const int OCT = 65536;

// Hand-made levels: every level reads the same buffer, indices -1000 to 2999.
class FlatData
{
public:
	explicit FlatData(long len = 2000)
	:	_buf(4000, 0)
	{
		for (int k = 0; k < 8; ++k)
		{
			_sd._table_arr[k] = _buf.data() + 1000;
			_sd._len_arr[k] = len;
		}
	}
	short& at(long i) { return _buf[size_t(i + 1000)]; }

	std::vector<short> _buf;
	plx_test::SplData _sd;
};

// The engine's step table: raised-cosine step over 16 samples minus the ideal
// step, value n in row n mod 256, column n div 256.
std::unique_ptr<OscSync::StepTable> make_engine_step_table()
{
	auto table = std::make_unique<OscSync::StepTable>();
	for (int n = 0; n < 4096; ++n)
	{
		const double t = n * 2 * 3.141592653589793 / 8192;
		const double v = (n <= 2047) ? 0.5 - 0.5 * std::cos(t) : -0.5 - 0.5 * std::cos(t);
		table->set_sample(n % 256, n / 256, short(16384 * v));
	}
	return table;
}

}  // namespace

TEST(OscSampleSync, master_period_follows_the_pitch_difference)
{
	struct Case { int base; int pitch; double period; };
	const Case cases[] = {
		{ 0, 0, 2.0 }, { 0, OCT, 1.0 }, { 0, 2 * OCT, 0.5 }, { 0, -10 * OCT, 2048.0 },
		{ 5 * OCT, 4 * OCT, 4.0 }, { 0, -OCT / 2, 2.0 * std::sqrt(2.0) },
		// Beyond the owner's limit the period stays at half a sample.
		{ 0, 20 * OCT, 0.5 },
	};
	for (auto const& c : cases)
	{
		const double p = OscSync::compute_period(c.base, c.pitch).get_val_dbl();
		EXPECT_NEAR(c.period, p, c.period * 8e-5) << c.base << " " << c.pitch;
	}
	EXPECT_EQ(basic::FixedPoint(2, 0), OscSync::compute_period(0, 0));
	EXPECT_EQ(basic::FixedPoint(2048, 0), OscSync::compute_period(0, -10 * OCT));
}

TEST(OscSampleSync, output_is_the_head_delayed_by_eight_samples)
{
	FlatData data;
	for (long i = -1000; i < 3000; ++i)
	{
		data.at(i) = 5000;
	}
	const auto table = make_engine_step_table();
	OscSync osc;
	osc.set_steptable(*table);
	osc.set_sample_data(data._sd);
	osc.set_pitch(0);
	osc.set_master_pitch(-3 * OCT);
	osc.set_sync_pos(basic::FixedPoint(100, 0));
	int out[40];
	osc.process_block(out, 40);
	for (int t = 0; t < 40; ++t)
	{
		EXPECT_EQ(t < 8 ? 0 : 5000, out[t]) << t;
	}
}

TEST(OscSampleSync, a_cleared_oscillator_restarts_after_one_sample_with_phase_255)
{
	// Head region 16384 beyond index 16, sync position 0 in a region of 0: each
	// restart jumps by -16384 and row p of the table puts p + 1 on tap 0, so the
	// output shows -(p + 1) at the restart instant.
	FlatData data;
	for (long i = 16; i < 3000; ++i)
	{
		data.at(i) = 16384;
	}
	auto table = std::make_unique<OscSync::StepTable>();
	for (int p = 0; p < 256; ++p)
	{
		table->set_sample(p, 0, short(p + 1));
	}
	OscSync osc;
	osc.set_steptable(*table);
	osc.set_sample_data(data._sd);
	osc.set_base_pitch(16 * OCT);  // stay on level 0
	osc.set_pitch(5 * OCT);        // step 32
	osc.set_master_pitch(0);       // period 2
	osc.set_sync_pos(basic::FixedPoint(0, 0));
	osc.clear_buffers();
	int out[24];
	osc.process_block(out, 24);
	// Restarts at 1 (no jump: the head is still at 0), 3, 5, ...
	const int expected[24] = {
		0, 0, 0, -256, 0, -256, 0, -256,
		0, 16384 - 256, 16384, 16384 - 256, 16384, 16384 - 256, 16384, 16384 - 256,
		16384, 16384 - 256, 16384, 16384 - 256, 16384, 16384 - 256, 16384, 16384 - 256,
	};
	for (int t = 0; t < 24; ++t)
	{
		EXPECT_EQ(expected[t], out[t]) << t;
	}
}

TEST(OscSampleSync, the_correction_spreads_each_jump_and_a_still_sync_position_repeats_every_period)
{
	// Looped sine, period 100 samples.
	std::vector<float> spl(1000);
	for (long i = 0; i < 1000; ++i)
	{
		spl[i] = float(0.5 * std::sin(2 * 3.141592653589793 * double(i) / 100.0));
	}
	plx_test::SplStorage data(1000, 1000);
	data.init(1000);
	plx_test::FncProvider prov(plx_test::cyclic(spl));
	plx_test::MipMapper mm;
	ASSERT_EQ(0, mm.build_mipmaps(data.use_sample_data(), prov));
	const auto table = make_engine_step_table();
	const OscSync::StepTable no_correction;

	auto render = [&](OscSync::StepTable const& steps, int master_pitch)
	{
		OscSync osc;
		osc.set_steptable(steps);
		osc.set_sample_data(data.use_sample_data());
		osc.set_pitch(0);
		osc.set_master_pitch(master_pitch);
		osc.set_sync_pos(basic::FixedPoint(0, 0));
		osc.clear_buffers();
		std::vector<int> out(2048);
		osc.process_block(out.data(), 2048);
		return out;
	};
	auto max_diff = [](std::vector<int> const& out)
	{
		int m = 0;
		for (size_t t = 17; t < out.size(); ++t)
		{
			m = std::max(m, std::abs(out[t] - out[t - 1]));
		}
		return m;
	};

	// Period ~37.3 samples: the head restarts from about sin(0.373 x 2 pi) to 0.
	const int master = -int(std::log2(37.3 / 2) * OCT);
	const int raw = max_diff(render(no_correction, master));
	const int smooth = max_diff(render(*table, master));
	EXPECT_GT(raw, 10000);
	// Natural slope of the sine (~1030) plus a sixteenth-wide raised cosine.
	EXPECT_LT(smooth, 2600);

	// Period 32 exactly, sync speed 0: every period is the same.
	const auto out = render(*table, -4 * OCT);
	for (size_t t = 64; t + 32 < out.size(); ++t)
	{
		ASSERT_EQ(out[t], out[t + 32]) << t;
	}
}

TEST(OscSampleSync, a_shorter_period_than_the_countdown_restarts_at_once)
{
	FlatData data;
	OscSync osc;
	osc.set_sample_data(data._sd);
	osc.set_pitch(0);
	osc.set_master_pitch(-9 * OCT);  // 1024 samples
	int out[64];
	osc.process_block(out, 64);
	EXPECT_EQ(1024 + 1 - 64, osc.get_countdown().get_int_val() + 1);
	osc.set_master_pitch(0);
	EXPECT_EQ(1, osc.get_countdown().get_raw());

	// A longer period extends the countdown by the difference.
	osc.set_master_pitch(-OCT);
	EXPECT_EQ(basic::FixedPoint(2, 1), osc.get_countdown());
}

TEST(OscSampleSync, the_level_0_sync_position_moves_by_whole_blocks_unwrapped)
{
	FlatData data(100);
	OscSync osc;
	osc.set_sample_data(data._sd);
	osc.set_pitch(OCT);  // level 1
	osc.set_master_pitch(-5 * OCT);  // 64 samples
	osc.set_sync_speed(basic::FixedPoint(3, 0));
	osc.set_sync_pos(basic::FixedPoint(10, 0));
	std::vector<int> out(200);
	osc.process_block(out.data(), 200);
	// Level 0 value: not wrapped, the owner re-sets it.
	EXPECT_EQ(basic::FixedPoint(610, 0), osc.get_sync_pos());
}

TEST(OscSampleSyncFade, a_constant_sample_stays_constant_through_the_fades)
{
	FlatData data;
	for (long i = -1000; i < 3000; ++i)
	{
		data.at(i) = 12000;
	}
	OscFade osc;
	osc.set_sample_data(data._sd);
	osc.set_pitch(0);
	osc.set_master_pitch(-OCT * 4 - 1234);
	osc.set_sync_pos(basic::FixedPoint(50, 0));
	EXPECT_EQ(int(16384 / osc.get_master_period().get_val_flt()), osc.get_fade_step());
	std::vector<int> out(1000);
	osc.wrap_osc_pos();
	osc.process_block(out.data(), 1000);
	for (size_t t = 0; t < out.size(); ++t)
	{
		ASSERT_NEAR(12000, out[t], 2) << t;
	}
}

TEST(OscSampleSyncFade, the_first_block_starts_with_a_restart_of_the_other_head)
{
	FlatData data;
	for (long i = 0; i < 3000; ++i)
	{
		data.at(i) = short(i);
	}
	OscFade osc;
	osc.set_sample_data(data._sd);
	osc.set_pitch(0);
	EXPECT_EQ(basic::FixedPoint(10000, 0), osc.get_master_period());
	osc.set_sync_pos(basic::FixedPoint(500, 0));
	EXPECT_EQ(0, osc.get_cur_osc());
	int out[4];
	osc.process_block(out, 4);
	EXPECT_EQ(1, osc.get_cur_osc());
	EXPECT_EQ(basic::FixedPoint(504, 0), osc.get_pos());
	// Gains at the restart: 0 for the new head, 16384 for the old one (no fade
	// step until a master pitch is set).
	EXPECT_EQ(0, osc.get_gain(1));
	EXPECT_EQ(16384, osc.get_gain(0));
	EXPECT_EQ(basic::FixedPoint(10000 - 4, 0), osc.get_countdown());
	// The old head from 0 at full gain.
	for (int t = 0; t < 4; ++t)
	{
		EXPECT_EQ(t, out[t]);
	}
}

TEST(OscSampleSyncFade, a_new_period_scales_the_countdown)
{
	OscFade osc;
	FlatData data;
	osc.set_sample_data(data._sd);
	osc.set_pitch(0);
	osc.set_master_pitch(-4 * OCT);  // 32 samples, countdown 0 stays 0
	int out[8];
	osc.process_block(out, 8);  // restart, then 8 samples: countdown 24
	EXPECT_EQ(basic::FixedPoint(24, 0), osc.get_countdown());
	osc.set_master_pitch(-5 * OCT);  // 64
	EXPECT_EQ(basic::FixedPoint(48, 0), osc.get_countdown());
	EXPECT_EQ(256, osc.get_fade_step());
	osc.set_master_pitch(-5 * OCT);  // same value: nothing
	EXPECT_EQ(basic::FixedPoint(48, 0), osc.get_countdown());
}

TEST(OscSampleSyncFade, wrap_brings_the_fading_head_back_inside_the_guards)
{
	FlatData data(100);
	struct Case { double pos; double expected; };
	const Case cases[] = {
		{ -265.0, -265.0 }, { -265.5, 34.5 }, { -266.25, 33.75 }, { 365.5, 365.5 }, { 366.5, 66.5 }, { 50.0, 50.0 },
	};
	for (auto const& c : cases)
	{
		OscFade osc;
		osc.set_sample_data(data._sd);
		osc.set_pitch(0);
		int out[1];
		osc.process_block(out, 1);  // head 1 restarts and becomes current
		osc.set_pos(basic::FixedPoint::from_double(c.pos - 1));
		osc.clear_buffers();
		osc.process_block(out, 1);  // head 0 restarts, head 1 fades out one sample on
		ASSERT_EQ(0, osc.get_cur_osc());
		osc.wrap_osc_pos();
		EXPECT_DOUBLE_EQ(c.expected, osc.use_osc(1).get_pos_cur_level().get_val_dbl()) << c.pos;
	}
}

// Both heads read the one view they share: a new sample and base pitch taken
// in the middle of a fade reach the fading head as well as the current one.
TEST(OscSampleSyncFade, a_new_sample_reaches_both_heads_at_the_next_pitch)
{
	FlatData data_a;
	FlatData data_b;
	for (long i = -1000; i < 3000; ++i)
	{
		data_a.at(i) = -12000;
		data_b.at(i) = 12000;
	}
	const int nbr_isa = __builtin_cpu_supports("avx2") ? 2 : 1;
	for (int isa = 0; isa < nbr_isa; ++isa)
	{
		dsp::KernelIsa::use_avx2(isa == 1);
		OscFade osc;
		osc.set_sample_data(data_a._sd);
		osc.set_pitch(OCT / 3);
		osc.set_master_pitch(-OCT * 4 - 1234);  // 37 samples
		osc.set_sync_pos(basic::FixedPoint(500, 0));
		std::vector<int> out(64);
		osc.process_block_inline(out.data(), 50);
		ASSERT_NEAR(-12000, out[49], 2);
		ASSERT_GT(osc.get_gain(1 - osc.get_cur_osc()), 4000);
		osc.set_sample_data(data_b._sd);
		osc.set_base_pitch(-2 * OCT);
		osc.set_pitch(OCT / 3);
		ASSERT_EQ(2, osc.use_osc(0).get_level());
		for (int round = 0; round < 3; ++round)
		{
			osc.process_block_inline(out.data(), 64);
			for (int t = 0; t < 64; ++t)
			{
				ASSERT_NEAR(12000, out[t], 2) << isa << " " << round << " " << t;
			}
		}
	}
	dsp::KernelIsa::use_avx2(false);
}

// Short blocks without a restart take one pass, long ones and those with a
// restart the general way: the same samples and the same state after them
// whatever the cut, through restarts inside and at the ends of blocks.
TEST(OscSampleSyncFade, renders_alike_whatever_the_block_cut)
{
	FlatData data;
	std::mt19937 rng(7);
	for (long i = -1000; i < 3000; ++i)
	{
		data.at(i) = short(std::uniform_int_distribution<int>(-32768, 32767)(rng));
	}
	struct Case { int pitch; int master_pitch; double speed; };
	const Case cases[] = {
		{ 0, -OCT * 4 - 1234, 0.0 },   // a period of 37 samples
		{ OCT / 3, -OCT * 6, 0.5 },    // 128: blocks pass whole between restarts
		{ -OCT / 2, -OCT * 9, -0.25 }, // 1024: a run longer than a chunk
	};
	const long len_arr[] = { 1, 3, 64, 13, 37, 64, 7, 256, 31, 5, 64, 2, 17, 300 };
	long total = 0;
	for (long len : len_arr)
	{
		total += len;
	}
	for (auto const& c : cases)
	{
		auto make = [&] ()
		{
			auto osc = std::make_unique<OscFade>();
			osc->set_sample_data(data._sd);
			osc->set_pitch(c.pitch);
			osc->set_master_pitch(c.master_pitch);
			osc->set_sync_pos(basic::FixedPoint(500, 0));
			osc->set_sync_speed(basic::FixedPoint::from_double(c.speed));
			return osc;
		};
		auto cut = make();
		std::vector<int> out_cut;
		for (long len : len_arr)
		{
			std::vector<int> blk(static_cast<size_t>(len));
			cut->process_block(blk.data(), len);
			out_cut.insert(out_cut.end(), blk.begin(), blk.end());
		}
		auto whole = make();
		std::vector<int> out_whole(static_cast<size_t>(total));
		whole->process_block(out_whole.data(), total);
		EXPECT_EQ(out_whole, out_cut) << c.master_pitch;
		EXPECT_EQ(whole->get_countdown(), cut->get_countdown()) << c.master_pitch;
		EXPECT_EQ(whole->get_sync_pos(), cut->get_sync_pos()) << c.master_pitch;
		EXPECT_EQ(whole->get_pos(), cut->get_pos()) << c.master_pitch;
		for (int k = 0; k < OscFade::NBR_OSC; ++k)
		{
			EXPECT_EQ(whole->get_gain(k), cut->get_gain(k)) << c.master_pitch << " " << k;
		}
	}
}

// The one-pass crossfade of the two heads gives the very samples of the
// two-pass one, through fades that start inside blocks of odd lengths, at
// several pitches (near and far steps), sync speeds and periods; so does the
// owner's way in, which takes the AVX2 block of both heads.
TEST(OscSampleSyncFade, renders_alike_bit_for_bit_with_each_instruction_set)
{
	// 0: SSE2, 1: AVX2, 2: AVX2 through process_block_inline.
	const int nbr_isa = __builtin_cpu_supports("avx2") ? 3 : 1;
	FlatData data;
	std::mt19937 rng(5);
	for (long i = -1000; i < 3000; ++i)
	{
		data.at(i) = short(std::uniform_int_distribution<int>(-32768, 32767)(rng));
	}
	struct Case { int pitch; int master_pitch; double speed; };
	const Case cases[] = {
		{ 0, -OCT * 4 - 1234, 0.0 },
		{ OCT / 3, -OCT * 2 + 777, 0.5 },
		{ -OCT / 2, -OCT * 6, -0.25 },
		{ OCT - 1, -OCT / 2, 1.0 },   // periods of a few samples
	};
	const long len_arr[] = { 1, 3, 8, 13, 64, 7, 31, 5, 64, 64, 2, 17 };
	for (auto const& c : cases)
	{
		std::vector<int> out[3];
		for (int isa = 0; isa < nbr_isa; ++isa)
		{
			dsp::KernelIsa::use_avx2(isa >= 1);
			OscFade osc;
			osc.set_sample_data(data._sd);
			osc.set_pitch(c.pitch);
			osc.set_master_pitch(c.master_pitch);
			osc.set_sync_pos(basic::FixedPoint(500, 0));
			osc.set_sync_speed(basic::FixedPoint::from_double(c.speed));
			for (int round = 0; round < 4; ++round)
			{
				for (long len : len_arr)
				{
					std::vector<int> blk(static_cast<size_t>(len));
					osc.wrap_osc_pos();
					if (isa == 2)
					{
						osc.process_block_inline(blk.data(), len);
					}
					else
					{
						osc.process_block(blk.data(), len);
					}
					out[isa].insert(out[isa].end(), blk.begin(), blk.end());
				}
			}
		}
		for (int isa = 1; isa < nbr_isa; ++isa)
		{
			EXPECT_EQ(out[0], out[isa]) << c.pitch << " " << c.master_pitch << " " << isa;
		}
	}
	dsp::KernelIsa::use_avx2(false);
}

// A restart inside a block, whose rest the AVX2 way renders in one pass with
// the restarted head taking over inside a pass of eight, gives the samples and
// the state of the two runs cut at the restart (the SSE2 way), block after
// block. The periods bring the restart to every sample of the block, its
// first and last among them, two and more into one block (one pass, but for
// two in one pass of eight, which take the runs); near and far steps, still
// and moving sync positions.
TEST(OscSampleSyncFade, a_restart_inside_a_block_renders_as_the_runs_cut_there)
{
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	FlatData data;
	std::mt19937 rng(11);
	for (long i = -1000; i < 3000; ++i)
	{
		data.at(i) = short(std::uniform_int_distribution<int>(-32768, 32767)(rng));
	}
	struct Case { int pitch; int master_pitch; double speed; };
	const Case cases[] = {
		{ 0, -OCT * 4 - 1234, 0.0 },             // 37.3 samples: every position in turn
		{ OCT / 3, -OCT * 5 - 777, 0.0625 },     // 69.7, a far step
		{ -OCT / 2, -OCT * 2 - 4321, -0.03125 }, // 9.5: two in a block of 16
		{ OCT - 1, -OCT * 6 + 99, 0.09375 },     // 127.9
		{ OCT / 5, -OCT * 3 - 26214, 0.015625 }, // 21.1: three in a block of 64
		{ -OCT / 7, -OCT * 2 - 38000, 0.0 },     // 12.0: five, some in one pass
		{ OCT / 2, -OCT - 19661, -0.125 },       // 4.9: two in most passes
	};
	const long len_arr[] = { 1, 7, 16, 64 };
	for (long len : len_arr)
	{
		std::vector<bool> hit(static_cast<size_t>(len) + 1, false);
		bool two_flag = false;
		int most = 0;
		for (auto const& c : cases)
		{
			OscFade osc[2];
			for (int way = 0; way < 2; ++way)
			{
				osc[way].set_sample_data(data._sd);
				osc[way].set_pitch(c.pitch);
				osc[way].set_master_pitch(c.master_pitch);
				osc[way].set_sync_pos(basic::FixedPoint(500, 0));
				osc[way].set_sync_speed(basic::FixedPoint::from_double(c.speed));
			}
			std::vector<int> out[2];
			for (long blk = 0; blk < 9600 / len; ++blk)
			{
				const int64_t first = dsp::OscSyncFnc::ceil_countdown(osc[0].get_countdown());
				if (first >= 1 && first <= len)
				{
					hit[size_t(first)] = true;
					const int64_t period = dsp::OscSyncFnc::ceil_countdown(osc[0].get_master_period());
					two_flag |= (first + period <= len);
					most = std::max(most, int((len - first) / period) + 1);
				}
				for (int way = 0; way < 2; ++way)
				{
					dsp::KernelIsa::use_avx2(way == 1 && avx2_flag);
					out[way].assign(static_cast<size_t>(len), 0);
					osc[way].wrap_osc_pos();
					if (way == 1)
					{
						osc[way].process_block_inline(out[way].data(), len);
					}
					else
					{
						osc[way].process_block(out[way].data(), len);
					}
				}
				ASSERT_EQ(out[0], out[1]) << len << " " << c.master_pitch << " " << blk;
				ASSERT_EQ(osc[0].get_cur_osc(), osc[1].get_cur_osc()) << len << " " << blk;
				ASSERT_EQ(osc[0].get_countdown(), osc[1].get_countdown()) << len << " " << blk;
				ASSERT_EQ(osc[0].get_sync_pos(), osc[1].get_sync_pos()) << len << " " << blk;
				for (int k = 0; k < OscFade::NBR_OSC; ++k)
				{
					ASSERT_EQ(osc[0].get_gain(k), osc[1].get_gain(k)) << len << " " << blk << " " << k;
					ASSERT_EQ(
						osc[0].use_osc(k).get_pos_cur_level(), osc[1].use_osc(k).get_pos_cur_level()
					) << len << " " << blk << " " << k;
				}
			}
		}
		for (long r = 1; r <= len; ++r)
		{
			EXPECT_TRUE(hit[size_t(r)]) << len << " " << r;
		}
		EXPECT_TRUE(two_flag || len < 16) << len;
		EXPECT_TRUE(most >= 5 || len < 64) << len;
	}
	dsp::KernelIsa::use_avx2(false);
}

// Gains far out of the one-pass kernels' range come with sync periods of two
// or three samples and steep slave steps: a restart then starts the new head
// at up to seven times full gain. Whatever the gains and heads were found to
// be before, a restart, a new period, a new slave pitch (onto a level without
// a table too) or a clear has the blocks that follow take the two-pass way
// where they do not fit, bit for bit as the SSE2 way; the cases hold such
// blocks.
TEST(OscSampleSyncFade, gains_out_of_range_take_the_two_pass_way_after_every_change)
{
	if (! __builtin_cpu_supports("avx2"))
	{
		GTEST_SKIP() << "no AVX2";
	}
	FlatData data;
	std::mt19937 rng(13);
	for (long i = -1000; i < 3000; ++i)
	{
		data.at(i) = short(std::uniform_int_distribution<int>(-32768, 32767)(rng));
	}
	// The top level without a table.
	plx_test::SplData holed = data._sd;
	holed._table_arr[7] = nullptr;
	enum Change { Change_MASTER, Change_SLAVE, Change_CLEAR };
	struct Case { int pitch; int master_pitch; Change change; int value; bool holed_flag; };
	const Case cases[] = {
		{ OCT * 11, -OCT / 4, Change_MASTER, -OCT * 4, false },    // step 16, 2.4 samples, then 32
		{ OCT * 11, -OCT * 4, Change_MASTER, -OCT / 4, false },    // and back
		{ OCT * 10 + OCT / 3, -OCT / 2, Change_MASTER, 0, false }, // step 10, 2.8, then 2
		{ OCT * 5, -OCT / 2, Change_SLAVE, OCT * 11, false },      // step 1, then 16
		{ OCT * 11, -OCT / 3, Change_SLAVE, OCT * 5, false },      // and back to near
		{ OCT * 5, -OCT * 4, Change_SLAVE, OCT * 11, true },       // to no table and back
		{ OCT * 11, -OCT / 4, Change_CLEAR, 0, false },
	};
	const long len_arr[] = { 1, 2, 1, 3, 1, 1, 2, 5, 1, 4, 2, 1, 16, 1, 2, 3 };
	const long nbr_blocks = 3000;
	for (auto const& c : cases)
	{
		OscFade osc[2];
		for (int way = 0; way < 2; ++way)
		{
			osc[way].set_sample_data(c.holed_flag ? holed : data._sd);
			osc[way].set_pitch(c.pitch);
			osc[way].set_master_pitch(c.master_pitch);
			osc[way].set_sync_pos(basic::FixedPoint(500, 0));
		}
		long wide = 0;
		for (long blk = 0; blk < nbr_blocks; ++blk)
		{
			const long len = len_arr[blk % std::size(len_arr)];
			// The change every 97 blocks, inside periods and between them.
			const bool change_flag = (blk % 97 == 50);
			std::vector<int> out[2];
			for (int way = 0; way < 2; ++way)
			{
				if (change_flag)
				{
					const bool back_flag = (blk / 97) % 2 != 0;
					switch (c.change)
					{
					case Change_MASTER: osc[way].set_master_pitch(back_flag ? c.master_pitch : c.value); break;
					case Change_SLAVE: osc[way].set_pitch(back_flag ? c.pitch : c.value); break;
					case Change_CLEAR: osc[way].clear_buffers(); break;
					}
				}
				dsp::KernelIsa::use_avx2(way == 1);
				out[way].assign(static_cast<size_t>(len), 0);
				osc[way].wrap_osc_pos();
				if (way == 1)
				{
					const int g = std::max(std::abs(osc[way].get_gain(0)), std::abs(osc[way].get_gain(1)));
					wide += (g >= 1 << 15 && dsp::OscSyncFnc::ceil_countdown(osc[way].get_countdown()) > len);
					osc[way].process_block_inline(out[way].data(), len);
				}
				else
				{
					osc[way].process_block(out[way].data(), len);
				}
			}
			ASSERT_EQ(out[0], out[1]) << c.pitch << " " << c.master_pitch << " " << blk;
			for (int k = 0; k < OscFade::NBR_OSC; ++k)
			{
				ASSERT_EQ(osc[0].get_gain(k), osc[1].get_gain(k)) << c.pitch << " " << blk << " " << k;
			}
		}
		EXPECT_TRUE(wide > 0 || c.holed_flag) << c.pitch << " " << c.master_pitch;
	}
	dsp::KernelIsa::use_avx2(false);
}

// The owner's look at the current head before a block: positions (at level
// 0) from 0 up to the sample's end stay, those before it or from its end on
// take the owner's wrap, once; at level 0 and at a level that halves them.
TEST(OscSampleSyncFade, a_kept_block_wraps_the_current_head_only_outside_the_sample)
{
	FlatData data;
	struct Case { int pitch; double pos; bool wrap_flag; };
	const Case cases[] = {
		{ 0, 0.0, false }, { 0, 999.75, false }, { 0, -0.25, true }, { 0, -1.0, true },
		{ 0, 1000.0, true }, { 0, 1000.5, true }, { 0, -1.5e9, true }, { 0, 2.1e9, true },
		{ OCT, 0.5, false }, { OCT, 999.5, false }, { OCT, -0.5, true }, { OCT, 1000.0, true },
	};
	for (auto const& c : cases)
	{
		OscFade osc;
		osc.set_sample_data(data._sd);
		osc.set_pitch(c.pitch);
		osc.set_master_pitch(-OCT * 4);
		osc.set_sync_pos(basic::FixedPoint(500, 0));
		osc.set_pos(basic::FixedPoint::from_double(c.pos));
		ASSERT_EQ(basic::FixedPoint::from_double(c.pos), osc.get_pos()) << c.pos;
		int nbr_wraps = 0;
		int out[8];
		osc.process_block_kept(out, 8, 1000, [&] (basic::FixedPoint pos, int64_t len) {
			++nbr_wraps;
			EXPECT_EQ(basic::FixedPoint::from_double(c.pos), pos) << c.pos;
			EXPECT_EQ(1000, len);
			return basic::FixedPoint(10, 0);
		});
		EXPECT_EQ(c.wrap_flag ? 1 : 0, nbr_wraps) << c.pitch << " " << c.pos;
	}
}

namespace
{

// A noise sample through the fades over some sixty restarts, in blocks of
// 256 (or of 1); at rates told apart by the master base pitch alone.
struct FadeRun
{
	std::vector<int> _out;
	// Over the restarts after the first, rendered in blocks of one sample:
	// how far the gain of the head that turns to fade out jumped from what
	// it had reached fading in, and the least sum of the two gains.
	int _jump = 0;
	int _least_sum = OscFade::GAIN_ONE;
	int _step = 0;
};

FadeRun render_fades(int base_pitch, int ref_base_pitch, bool ref_flag, int master_pitch, long block_len)
{
	FlatData data;
	std::mt19937 rng(11);
	for (long i = -1000; i < 3000; ++i)
	{
		data.at(i) = short(std::uniform_int_distribution<int>(-12000, 12000)(rng));
	}
	OscFade osc;
	osc.set_sample_data(data._sd);
	osc.set_master_base_pitch(base_pitch);
	if (ref_flag)
	{
		osc.set_fade_ref_base_pitch(ref_base_pitch);
	}
	osc.set_pitch(0);
	osc.set_master_pitch(master_pitch);
	osc.set_sync_pos(basic::FixedPoint(50, 0));
	const long len = 64 * long(osc.get_master_period().get_val_flt() + 1);
	FadeRun r;
	r._out.assign(size_t(len), 0);
	r._step = osc.get_fade_step();
	int nbr_restarts = 0;
	for (long pos = 0; pos < len; pos += block_len)
	{
		// In a block of one sample, rendered before the restart.
		const int cur = osc.get_cur_osc();
		const int reached = osc.get_gain(cur) + int(block_len) * osc.get_fade_step();
		osc.wrap_osc_pos();
		osc.process_block_inline(r._out.data() + pos, std::min(block_len, len - pos));
		if (osc.get_cur_osc() != cur && ++nbr_restarts > 1)
		{
			r._jump = std::max(r._jump, std::abs(osc.get_gain(cur) - reached));
		}
		if (nbr_restarts > 1)
		{
			r._least_sum = std::min(r._least_sum, osc.get_gain(0) + osc.get_gain(1));
		}
	}
	return r;
}

}  // namespace

// A period holds more samples at a higher rate, where the fade's whole gain
// steps fell further short of full gain: at each restart the head that
// turns to fade out jumped by up to a period's worth of steps, for an A4 at
// 192 kHz five times as far as at 44.1 kHz, and a buzz stood in the upper
// bands. Told the rate it keeps to, the fade jumps no further than there,
// the sum of its gains short by no more than what the jump was spared, and
// the one-pass way renders it as the two-pass way does.
TEST(OscSampleSyncFade, at_a_higher_rate_a_restart_jumps_no_further_than_at_the_reference_rate)
{
	const int ref_base = 12 * OCT + 12345;
	struct Case { double octaves_up; int notes_down; };
	const Case cases[] = {
		{ 1.0, 68 },               // twice the rate, an A4 at 44.1 kHz
		{ std::log2(96.0 / 44.1), 68 },
		{ 2.0, 68 },               // four times
		{ std::log2(192.0 / 44.1), 68 },
		{ std::log2(192.0 / 44.1), 73 },   // longer periods: jumped 3 and 4 times as far
		{ std::log2(192.0 / 44.1), 80 },
		{ std::log2(192.0 / 44.1), 61 },
		{ std::log2(48.0 / 44.1), 73 },
	};
	const bool avx2_flag = __builtin_cpu_supports("avx2");
	for (auto const& c : cases)
	{
		const int base = ref_base + int(std::lround(c.octaves_up * OCT));
		const int master = ref_base - int(std::lround(c.notes_down * OCT / 12.0));
		dsp::KernelIsa::use_avx2(false);
		const FadeRun ref = render_fades(ref_base, ref_base, false, master, 1);
		const FadeRun got = render_fades(base, ref_base, true, master, 1);
		// Where a restart falls between two samples moves a jump by up to a
		// step each way.
		EXPECT_LE(got._jump, ref._jump + 2 * ref._step) << c.octaves_up << " " << c.notes_down;
		// Within 0.3 dB.
		EXPECT_GE(got._least_sum, OscFade::GAIN_ONE * 0.966) << c.octaves_up << " " << c.notes_down;
		const FadeRun two_pass = render_fades(base, ref_base, true, master, 256);
		EXPECT_EQ(got._out, two_pass._out) << c.octaves_up << " " << c.notes_down;
		if (avx2_flag)
		{
			dsp::KernelIsa::use_avx2(true);
			EXPECT_EQ(got._out, render_fades(base, ref_base, true, master, 256)._out) << c.octaves_up << " " << c.notes_down;
			dsp::KernelIsa::use_avx2(false);
		}
	}
}

// At the reference rate itself, or untold, the fade is as it always was.
TEST(OscSampleSyncFade, at_the_reference_rate_the_fade_is_unchanged)
{
	const int base = 12 * OCT + 12345;
	for (int notes_down : { 61, 68, 80 })
	{
		const int master = base - notes_down * OCT / 12;
		EXPECT_EQ(render_fades(base, base, false, master, 256)._out, render_fades(base, base, true, master, 256)._out) << notes_down;
	}
}
