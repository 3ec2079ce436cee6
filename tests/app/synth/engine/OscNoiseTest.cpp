/*
 * Tests OscNoise: its filter settings, its channel gains, and when it asks for noise. A fixture
 * joins a set of scratch buffers, a stub noise manager and the source under test. On a request the
 * stub counts it and writes a known sine into that channel's noise row, which the source then
 * filters into output rows 0 and 1. Tests set volume and colour first, then call kill_ramps()
 * where the gain must stand still during the block.
 */
#include "synth/engine/OscNoise.h"

#include "synth/effects/CpuOpt.h"
#include "synth/engine/NoiseMgrInterface.h"
#include "synth/effects/ScratchBufArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

// Two different, known noise streams; counts the requests.
class NoiseMgrStub : public NoiseMgrInterface
{
public:
	explicit NoiseMgrStub(ScratchBufArray& bufs) : _bufs(bufs) {}

	int _req_arr[2] = {};

private:
	void do_prepare_noise_buf(int chn, long nbr_spl) override
	{
		++_req_arr[chn];
		float* p = _bufs[ScratchBufArray::Buf_NOISE_0 + chn].data();
		for (long i = 0; i < nbr_spl; ++i)
		{
			// The two rates differ so that stereo rows cannot match. The sine restarts at i = 0 on
			// every request.
			p[i] = std::sin(float(i) * (chn == 0 ? 1.7f : 2.9f));
		}
	}

	ScratchBufArray& _bufs;
};

struct NoiseFixture
{
	NoiseFixture()
	{
		CpuOpt::setup();
		noise.init(*bufs, mgr);
		noise.set_sample_freq(44100);
	}

	float* row(int index) { return (*bufs)[index].data(); }

	void clear_rows()
	{
		for (int r : { 0, 1 })
		{
			CpuOpt::clear(row(r), 128);
		}
	}

	// Must stay declared before mgr, which binds a reference to *bufs during construction.
	std::unique_ptr<ScratchBufArray> bufs { new ScratchBufArray() };
	NoiseMgrStub mgr { *bufs };
	OscNoise noise;
};

}  // namespace

TEST(OscNoise, colour_sets_the_tilt_frequency_and_the_make_up_gain)
{
	// The cases fit 640 * 16^colour for the frequency, so -0.5 gives 640 / 4 = 160. Only negative
	// colours raise the gain, by 4 per unit: -0.5 gives 1 + 2 = 3.
	const struct
	{
		float _color;
		float _freq;
		float _gain;
	} case_arr[] = { { 0, 640, 1 }, { -1, 40, 5 }, { 1, 10240, 1 }, { -0.5f, 160, 3 } };
	for (auto const& c : case_arr)
	{
		NoiseFixture f;
		f.noise.set_volume(1);
		f.noise.set_color(c._color);
		EXPECT_FLOAT_EQ(f.noise.use_filter(0).get_freq(), c._freq) << c._color;
		EXPECT_FLOAT_EQ(f.noise.use_filter(1).get_freq(), c._freq) << c._color;
		EXPECT_FLOAT_EQ(f.noise.get_gain_l(), c._gain) << c._color;
	}
}

TEST(OscNoise, neutral_colour_is_flat_at_half_gain)
{
	NoiseFixture f;
	f.noise.set_volume(1);
	f.noise.set_color(0);
	float b[3];
	float a[3];
	f.noise.use_filter(0).get_s_eq(b, a);
	EXPECT_FLOAT_EQ(b[0], 0.5f);
	// Half of a[1], so numerator and denominator cancel to a plain gain of 0.5.
	EXPECT_FLOAT_EQ(b[1], 8.03125f);
	EXPECT_FLOAT_EQ(a[1], 16.0625f);
	f.noise.kill_ramps();
	f.clear_rows();
	f.noise.filter_block(64);
	for (long i = 0; i < 64; ++i)
	{
		ASSERT_NEAR(f.row(0)[i], 0.5f * f.row(ScratchBufArray::Buf_NOISE_0)[i], 1e-4) << i;
	}
}

TEST(OscNoise, balance_moves_the_gain_between_the_channels)
{
	NoiseFixture f;
	f.noise.set_volume(0.5f);
	f.noise.set_color(0);
	// Volume scales 1 - balance on the left and 1 + balance on the right: 0.5 * 2 = 1 here, and
	// 0.5 * 1.5 = 0.75 on the left at -0.5.
	f.noise.set_balance(1);
	EXPECT_EQ(f.noise.get_gain_l(), 0);
	EXPECT_EQ(f.noise.get_gain_r(), 1);
	f.noise.set_balance(-0.5f);
	EXPECT_FLOAT_EQ(f.noise.get_gain_l(), 0.75f);
	EXPECT_FLOAT_EQ(f.noise.get_gain_r(), 0.25f);
}

TEST(OscNoise, mono_shares_one_stream_and_stereo_uses_two)
{
	for (bool stereo_flag : { false, true })
	{
		NoiseFixture f;
		f.noise.set_volume(1);
		f.noise.set_color(0);
		f.noise.set_stereo(stereo_flag);
		f.noise.kill_ramps();
		f.clear_rows();
		f.noise.filter_block(64);
		EXPECT_EQ(f.mgr._req_arr[0], 1);
		EXPECT_EQ(f.mgr._req_arr[1], stereo_flag ? 1 : 0);
		bool same_flag = true;
		for (long i = 0; i < 64; ++i)
		{
			same_flag = same_flag && (f.row(0)[i] == f.row(1)[i]);
		}
		EXPECT_EQ(same_flag, ! stereo_flag);
	}
}

TEST(OscNoise, a_silent_source_asks_for_no_noise_and_leaves_the_rows)
{
	NoiseFixture f;
	f.noise.set_volume(0);
	f.noise.kill_ramps();
	f.clear_rows();
	// A marker that a cleared or overwritten row would lose.
	f.row(0)[3] = 0.5f;
	f.noise.filter_block(64);
	EXPECT_EQ(f.mgr._req_arr[0], 0);
	EXPECT_EQ(f.row(0)[3], 0.5f);
	// A fade-out still plays its last block.
	f.noise.set_volume(1);
	f.noise.kill_ramps();
	// No kill_ramps() here, so the gain still falls from 1 during the next block, which needs
	// noise. The block after it starts at 0 and asks for none.
	f.noise.set_volume(0);
	f.noise.filter_block(64);
	EXPECT_EQ(f.mgr._req_arr[0], 1);
	f.noise.filter_block(64);
	EXPECT_EQ(f.mgr._req_arr[0], 1);
}

// A span rendered in four parts, its gain ramping past the level under which
// no noise is asked for: each part asks as the span's start does, so the
// shared noise advances by the same samples as for the span in one part.
TEST(OscNoise, a_span_in_parts_asks_for_noise_as_its_start_does)
{
	const struct
	{
		float _from;
		float _to;
		int _nbr_req;
	} case_arr[] = {
		{ 0.0007f, 0.0004f, 4 },  // heard at the start, under the level later
		{ 0.0002f, 0.0007f, 0 },  // under the level at the start, heard later
	};
	for (auto const& c : case_arr)
	{
		NoiseFixture f;
		f.noise.set_color(0);
		f.noise.set_volume(c._from);
		f.noise.kill_ramps();
		f.noise.set_volume(c._to);
		f.clear_rows();
		for (long ofs = 0; ofs < 64; ofs += 16)
		{
			dsp::BiquadLanes lanes;
			// The last argument is true for the first part only. mix_block() gets the samples left
			// in the span (64, 48, 32, 16), so the gain ramp runs over the whole span and not over
			// each part.
			f.noise.prepare_block(16, lanes, ofs == 0);
			lanes.process_block(16);
			f.noise.mix_block(f.row(0) + ofs, f.row(1) + ofs, 16, 64 - ofs);
		}
		EXPECT_EQ(f.mgr._req_arr[0], c._nbr_req) << c._from << " to " << c._to;
	}
}
