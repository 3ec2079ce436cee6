// The tap delay and its ring, driven unit by unit on band 1 of a wired
// effect section (parallel routing: input row 7, work row 11).
#include "app/synth/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{

using plx_test::EngineHarness;

TEST(TapDlyMemTest, RingLengthFollowsTheRate)
{
	const struct { float fs; int64_t size; } table[] =
	{
		{ 0, 65536 }, { 44100, 262144 }, { 48000, 262144 }, { 96000, 524288 }, { 192000, 1048576 }, { 48000, 262144 },
	};
	TapDlyMem mem;
	mem.set_max_dly_time(4.0f);
	for (auto const& t : table)
	{
		mem.set_sample_freq(t.fs);
		EXPECT_EQ(mem.update_buf_size(), 0);
		EXPECT_EQ(mem.get_buf_size(), t.size) << t.fs;
		EXPECT_EQ(mem.get_buf_mask(), t.size - 1);
	}
	EXPECT_EQ(mem.get_max_dly_spl(), 192000);
}

// A row is a repeat of the ring's last write only when every sample has the
// same bits: a difference anywhere, a zero of the other sign, another length
// or no write yet each make it a new write.
TEST(TapDlyMemTest, ARowIsTheLastWriteOnlyWhenEverySampleHasItsBits)
{
	constexpr long LEN = 64;
	const struct { const char* name; long at; float val; long len; bool same; } table[] =
	{
		{ "the same row", -1, 0, LEN, true },
		{ "first sample differs", 0, 0.5f, LEN, false },
		{ "a middle sample differs", 31, 0.5f, LEN, false },
		{ "next to last differs", LEN - 2, 0.5f, LEN, false },
		{ "last sample differs", LEN - 1, 0.5f, LEN, false },
		{ "a zero of the other sign", 20, -0.0f, LEN, false },
		{ "a shorter row", -1, 0, LEN / 2, false },
	};
	float last[LEN];
	for (long i = 0; i < LEN; ++i)
	{
		last[i] = (i == 20) ? 0.0f : 0.25f;
	}
	TapDlyMem mem;
	mem.set_max_dly_time(1.0f);
	mem.set_sample_freq(44100);
	ASSERT_EQ(mem.init(), 0);
	EXPECT_FALSE(mem.is_last_write(last, LEN)) << "nothing written yet";
	mem.process(last, LEN);
	mem.process_post();
	for (auto const& t : table)
	{
		float row[LEN];
		std::copy(last, last + LEN, row);
		if (t.at >= 0)
		{
			row[t.at] = t.val;
		}
		EXPECT_EQ(mem.is_last_write(row, t.len), t.same) << t.name;
	}
}

// The effect section is set up before the host gives a rate: a ring sized
// then would be taken, faulted in and given back again at once.
TEST(TapDlyMemTest, ARingSetUpBeforeAnyRateWaitsForTheRate)
{
	TapDlyMem mem;
	mem.set_max_dly_time(4.0f);
	ASSERT_EQ(mem.init(), 0);
	EXPECT_FALSE(mem.has_buffer());
	EXPECT_EQ(mem.get_max_dly_spl(), 0);
	const float in[8] = { 1 };
	mem.process(in, 8);
	mem.process_post();
	mem.clear_buffers();
	EXPECT_EQ(mem.get_write_pos(), 0);

	mem.set_sample_freq(44100);
	ASSERT_EQ(mem.update_buf_size(), 0);
	ASSERT_TRUE(mem.has_buffer());
	EXPECT_EQ(mem.get_buf_size(), 262144);
	EXPECT_EQ(mem.get_max_dly_spl(), 176400);

	TapDlyMem rated;
	rated.set_max_dly_time(4.0f);
	rated.set_sample_freq(96000);
	ASSERT_EQ(rated.init(), 0);
	ASSERT_TRUE(rated.has_buffer());
	EXPECT_EQ(rated.get_buf_size(), 524288);
}

TEST(TapDlyMemTest, SameLengthKeepsRingAndWritePosition)
{
	TapDlyMem mem;
	mem.set_max_dly_time(4.0f);
	mem.set_sample_freq(44100);
	ASSERT_EQ(mem.init(), 0);
	mem.clear_buffers();
	const float in[64] = { 0.5f };
	mem.process(in, 64);
	mem.process_post();
	const float* data = mem.use_buffer_data();
	mem.set_sample_freq(48000);
	ASSERT_EQ(mem.update_buf_size(), 0);
	EXPECT_EQ(mem.use_buffer_data(), data);
	EXPECT_EQ(mem.get_write_pos(), 64);
	EXPECT_EQ(data[0], 0.5f);
}

// A block counted as a repeat of the last write leaves the ring and its
// meter as writing it again does, once the next write comes: across the
// ring's end, past the most repeats counted at once, and with the meter on:
// at rest on a quiet block (counted), moving on an audible one (nothing
// counted).
TEST(TapDlyMemTest, RepeatsCountedLeaveTheRingAsWritesDo)
{
	const struct { long len; int nbr_repeats; bool meter; long start; float scale; bool counted; } table[] =
	{
		{ 32, 3, false, 0, 1, true }, { 37, 200, false, 0, 1, true }, { 64, 5000, false, 0, 1, true },
		{ 32, 40, false, 262144 - 100, 1, true }, { 13, 30, true, 0, 1, true }, { 13, 30, true, 0, 1e7f, false },
		// At the ring's end in step with it, and long enough to fill the
		// whole ring: in step, out of step, with a length that does not
		// divide the ring's.
		{ 64, 40, false, 262144 - 640, 1, true }, { 64, 4500, true, 0, 1, true }, { 32, 9000, false, 100, 1, true },
		{ 48, 6000, false, 0, 1, true },
	};
	for (auto const& t : table)
	{
		SCOPED_TRACE(t.len);
		TapDlyMem ref;
		TapDlyMem got;
		for (TapDlyMem* mem : { &ref, &got })
		{
			mem->set_max_dly_time(4.0f);
			mem->set_sample_freq(44100);
			ASSERT_EQ(mem->init(), 0);
			mem->clear_buffers();
			mem->activate_rms_detection(t.meter);
			// Moves the write position near where the case starts.
			std::vector<float> lead(size_t(1000), 0.0f);
			for (long done = 0; done < t.start; done += 1000)
			{
				mem->process(lead.data(), std::min(1000L, t.start - done));
				mem->process_post();
			}
		}
		std::vector<float> block(size_t(t.len));
		for (long i = 0; i < t.len; ++i)
		{
			block[size_t(i)] = (i % 3 == 0) ? -0.0f : 1e-10f * t.scale * float(i + 1);
		}
		long counted = 0;
		for (int k = 0; k <= t.nbr_repeats; ++k)
		{
			ref.process(block.data(), t.len);
			ref.process_post();
			if (k == 0 || ! got.repeat(t.len))
			{
				got.process(block.data(), t.len);
			}
			else
			{
				++counted;
			}
			got.process_post();
			ASSERT_EQ(got.get_rms_val(), ref.get_rms_val()) << k;
		}
		const float next[4] = { 0.5f, 0.25f, 0.125f, 0.0625f };
		ref.process(next, 4);
		got.process(next, 4);
		ref.process_post();
		got.process_post();
		EXPECT_EQ(got.get_write_pos(), ref.get_write_pos());
		EXPECT_EQ(std::memcmp(got.use_buffer_data(), ref.use_buffer_data(), size_t(ref.get_buf_size()) * sizeof(float)), 0);
		EXPECT_EQ(counted > 0, t.counted);
		EXPECT_EQ(got.get_rms_val(), ref.get_rms_val());
	}
}

TEST(TapDlyMemTest, AClearSilencesWhateverWasWrittenSinceTheLast)
{
	// Blocks written between clears, by either input path, over the wrap.
	const struct { int nbr_blocks; bool sum; } table[] =
	{
		{ 0, false }, { 1, false }, { 1, true }, { 4200, false }, { 4200, true }, { 1, false },
	};
	TapDlyMem mem;
	mem.set_max_dly_time(4.0f);
	mem.set_sample_freq(44100);
	ASSERT_EQ(mem.init(), 0);
	const std::vector<float> in(64, 0.25f);
	for (auto const& t : table)
	{
		for (int b = 0; b < t.nbr_blocks; ++b)
		{
			if (t.sum)
			{
				mem.process(in.data(), in.data(), 64);
			}
			else
			{
				mem.process(in.data(), 64);
			}
			mem.process_post();
		}
		mem.clear_buffers();
		const float* data = mem.use_buffer_data();
		const int64_t nbr_nonzero = std::count_if(data, data + mem.get_buf_size(), [] (float x) { return x != 0; });
		EXPECT_EQ(nbr_nonzero, 0) << t.nbr_blocks << (t.sum ? " summed" : "");
		EXPECT_EQ(mem.get_write_pos(), 0);
	}
}

TEST(TapDlyMemTest, ARingThatCannotBeHadLeavesTheMemoryEmptyAndSafe)
{
	TapDlyMem mem;
	mem.set_max_dly_time(1e6f);
	mem.set_sample_freq(44100);
	EXPECT_EQ(mem.init(), -1);
	EXPECT_FALSE(mem.has_buffer());
	const float in[8] = { 1 };
	mem.process(in, 8);
	mem.process_post();
	mem.clear_buffers();
	EXPECT_EQ(mem.get_write_pos(), 0);
}

TEST(TapDlyMemTest, AnImpossibleRateFailsTheSetUpAndTheBandsPlaySilence)
{
	EngineHarness eng;
	EXPECT_EQ(eng.fx.set_sample_freq(1e7f), -1);
	eng.fx.clear_buffers();
	// After a clear the wet part fades in over 256 samples: the dry input is
	// heard until then.
	for (int i = 0; i < 12; ++i)
	{
		std::fill(eng.row(7), eng.row(7) + 64, 1.0f);
		eng.run_fx(64);
		for (int j = 0; j < 64 && i >= 4; ++j)
		{
			ASSERT_LT(std::fabs(eng.row(0)[j]), 1e-8f);
		}
	}
	EXPECT_EQ(eng.fx.set_sample_freq(44100), 0);
}

TEST(BandTapDelayUnitTest, CrossfadeTableIsASmoothstep)
{
	// The first unit made fills the shared table.
	const BandTapDelayUnit unit;
	EXPECT_EQ(BandTapDelayUnit::_xfade_arr[0], 0.0f);
	EXPECT_EQ(BandTapDelayUnit::_xfade_arr[255], 1.0f);
	EXPECT_NEAR(BandTapDelayUnit::_xfade_arr[127], 0.4971, 1e-4);
	EXPECT_NEAR(BandTapDelayUnit::_xfade_arr[128], 0.5029, 1e-4);
}

class BandTapDelayUnitRunTest : public ::testing::Test
{
protected:
	BandTapDelayUnitRunTest() : tap(eng.fx.use_band(0).use_tap_delay_unit()) {}

	// Delay in beats at 120 BPM (1 beat = 0.5 s).
	void set_delay(double beats) { eng.reg.use_param(652).set_val(beats); }

	// One sub-block of the unit alone; the work row is returned.
	const float* run(long len, const float* in = nullptr)
	{
		float* row = eng.row(7);
		for (long j = 0; j < len; ++j)
		{
			row[j] = (in != nullptr) ? in[j] : 0.0f;
		}
		tap.tick(len);
		tap.process_block(len);
		return eng.row(11);
	}

	// Runs until an impulse sent now into an empty ring comes out; answers
	// its delay.
	long impulse_delay()
	{
		tap.clear_buffers();
		float in[64] = { 1.0f };
		long t = 0;
		const float* out = run(64, in);
		for (int blk = 0; blk < 200; ++blk)
		{
			for (long j = 0; j < 64; ++j, ++t)
			{
				if (out[j] > 0.5f)
				{
					return t;
				}
			}
			out = run(64);
		}
		return -1;
	}

	EngineHarness eng;
	BandTapDelayUnit& tap;
};

TEST_F(BandTapDelayUnitRunTest, ZeroDelayPassesTheInputThrough)
{
	float in[64];
	double err = 0;
	for (int blk = 0; blk < 100; ++blk)
	{
		for (int j = 0; j < 64; ++j)
		{
			in[j] = float(std::sin((blk * 64 + j) * 2 * M_PI * 1000 / 44100));
		}
		const float* out = run(64, in);
		if (blk > 50)
		{
			for (int j = 0; j < 64; ++j)
			{
				err = std::max(err, double(std::fabs(out[j] - in[j])));
			}
		}
	}
	EXPECT_LT(err, 0.01);
}

TEST_F(BandTapDelayUnitRunTest, ImpulseComesOutAfterTheDelayOnceTheGlideEnded)
{
	set_delay(0.02);
	for (int i = 0; i < 8; ++i)
	{
		run(64);
	}
	EXPECT_FALSE(tap.is_gliding());
	EXPECT_EQ(impulse_delay(), 441);
	// A jump to ten times the delay reads far too fast to glide: two heads.
	set_delay(0.2);
	run(64);
	EXPECT_TRUE(tap.is_gliding());
	for (int i = 0; i < 8; ++i)
	{
		run(64);
	}
	EXPECT_EQ(impulse_delay(), 4410);
	// A few samples glide with one head.
	set_delay(0.2 + 3 / 22050.0);
	for (int i = 0; i < 8; ++i)
	{
		run(64);
	}
	EXPECT_EQ(impulse_delay(), 4413);
}

// A tempo update between a change and the next tick reads the delay before
// it ticked: the change must still be heard after the tick.
TEST_F(BandTapDelayUnitRunTest, AChangeFollowedByATempoUpdateIsStillHeard)
{
	set_delay(0.02);
	for (int i = 0; i < 8; ++i)
	{
		run(64);
	}
	ASSERT_FALSE(tap.is_gliding());
	set_delay(0.2);
	tap.update_time();
	run(64);
	EXPECT_TRUE(tap.is_gliding());
	for (int i = 0; i < 8; ++i)
	{
		run(64);
	}
	EXPECT_EQ(impulse_delay(), 4410);
}

TEST_F(BandTapDelayUnitRunTest, CrossfadedHeadsStayWithinTheInputsLevel)
{
	// 1.0 s to 1.1 s: speed 1 - 0.1 x 44100 / 256, beyond 2 in magnitude.
	set_delay(2.0);
	float in[64];
	double peak = 0;
	long t = 0;
	for (int blk = 0; blk < 1500; ++blk)
	{
		if (blk == 1400)
		{
			set_delay(2.2);
		}
		for (int j = 0; j < 64; ++j, ++t)
		{
			in[j] = float(std::sin(t * 2 * M_PI * 200 / 44100));
		}
		const float* out = run(64, in);
		if (blk >= 1400)
		{
			for (int j = 0; j < 64; ++j)
			{
				peak = std::max(peak, double(std::fabs(out[j])));
			}
		}
	}
	EXPECT_GT(peak, 0.5);
	EXPECT_LT(peak, 1.05);
	EXPECT_NEAR(tap.get_dly_spl(), 48510, 0.5);
}

TEST_F(BandTapDelayUnitRunTest, AGlideStarted220SamplesAgoEndsAfter36MoreSamples)
{
	set_delay(0.02);
	run(55);
	EXPECT_TRUE(tap.is_gliding());
	for (int i = 0; i < 3; ++i)
	{
		run(55);
	}
	EXPECT_EQ(tap.get_interp_pos(), 220);
	run(64);
	EXPECT_FALSE(tap.is_gliding());
	EXPECT_EQ(tap.get_interp_pos(), 256);
}

TEST_F(BandTapDelayUnitRunTest, ASlowTempoCannotReachBeyondTheRing)
{
	set_delay(4.0);
	run(64);
	eng.reg.get_time_unit().set_tempo(30);
	eng.fx.update_time();
	run(64);
	EXPECT_NEAR(tap.get_cur_delay_time(), 8.0, 1e-9);
	EXPECT_EQ(tap.get_dly_spl(), tap.get_max_dly_spl());
	EXPECT_EQ(tap.get_dly_spl(), 176400);
	for (int i = 0; i < 8; ++i)
	{
		run(64);
	}
	EXPECT_FALSE(tap.is_gliding());
}

TEST_F(BandTapDelayUnitRunTest, ABypassedBandKeepsFillingItsDelayLine)
{
	BandStage& band = eng.fx.use_band(0);
	eng.reg.use_param(652 + 99).set_val(0.0);
	for (int i = 0; i < 10; ++i)
	{
		eng.run_fx(64);
	}
	EXPECT_FALSE(band.use_dry_wet_unit().need_band_processing());
	const int64_t pos = tap.use_dly_mem().get_write_pos();
	eng.row(7)[10] = 0.75f;
	eng.run_fx(64);
	// The write position moves at the next tick.
	EXPECT_EQ(tap.use_dly_mem().use_buffer_data()[pos + 64 + 10], 0.75f);
}

}  // namespace
