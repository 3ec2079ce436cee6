#include "synth/engine/SynthCore.h"

#include "dsp/GenWhiteNoiseFast.h"

#include "app/synth/support/SynthCoreFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using plx_test::SynthCoreFixture;

constexpr float BEG = VoiceMixer::ANTI_DENORMAL_BEG;
constexpr float MID = VoiceMixer::ANTI_DENORMAL_MID;

TEST(SynthCoreTest, ANewCoreHandsAllVoicesToTheAllocatorAndGroups)
{
	SynthCoreFixture fx(false);
	EXPECT_EQ(fx.core->use_allocator().get_polyphony(), SynthCore::NBR_VOICES);
	for (int g = 0; g < SynthCore::NBR_GROUPS; ++g)
	{
		EXPECT_EQ(fx.core->use_group(g).get_polyphony(), SynthCore::NBR_VOICES);
		EXPECT_FALSE(fx.core->use_group(g).is_latest_note_on_voice_available());
	}
	for (int v = 0; v < SynthCore::NBR_VOICES; ++v)
	{
		Voice const& voice = fx.voice(v);
		EXPECT_EQ(voice.get_index(), v);
		EXPECT_EQ(&fx.core->use_allocator().use_voice(v), static_cast<mppi::SVoiceEvalInterface const*>(&voice));
		EXPECT_FALSE(voice.is_active());
		EXPECT_EQ(voice.get_note_id(), -1);
		EXPECT_EQ(voice.get_group_id(), -1);
	}
	EXPECT_TRUE(fx.core->is_no_glide());
	EXPECT_EQ(fx.core->get_poly_mode(), 0);
}

TEST(SynthCoreTest, AnEmptyBlockLeavesTheBusesSilentButForTheAntiDenormalPattern)
{
	SynthCoreFixture fx;
	for (int rep = 0; rep < 2; ++rep)
	{
		fx.render();
		EXPECT_FALSE(fx.core->has_generated_sound());
		for (int b = ScratchBufArray::Buf_BUS_1; b <= ScratchBufArray::Buf_BUS_RM; ++b)
		{
			for (long i = 0; i < SynthCoreFixture::BLOCK_LEN; ++i)
			{
				const float expected = (i == 0) ? BEG : (i == SynthCoreFixture::BLOCK_LEN / 2) ? MID : 0.0f;
				ASSERT_EQ(fx.bus(b)[i], expected) << "bus " << b << " sample " << i;
			}
		}
	}

	// Oversampled, the decimators leave the pattern filtered and just as tiny.
	fx.core->set_ovrspl(2);
	fx.render(3);
	for (int b = ScratchBufArray::Buf_BUS_1; b <= ScratchBufArray::Buf_BUS_RM; ++b)
	{
		for (long i = 0; i < SynthCoreFixture::BLOCK_LEN; ++i)
		{
			ASSERT_LT(std::fabs(fx.bus(b)[i]), 1e-9f) << "bus " << b << " sample " << i;
		}
	}
}

// The decimators of the oversampled buses are half-band filters: unity at
// DC, nothing left at the oversampled rate's Nyquist frequency.
TEST(SynthCoreTest, DecimatorsPassLowsAndRejectTheFoldedBand)
{
	const struct { float _a; float _b; float _expected; } case_arr[] =
	{
		{ 1.0f, 1.0f, 1.0f },   // DC
		{ 1.0f, -1.0f, 0.0f },  // Nyquist of the doubled rate
	};
	for (auto const& c : case_arr)
	{
		dsp::Downsampler2x<8> decim;
		decim.set_coefs(SynthCore::DECIM_COEF_ARR);
		std::vector<float> buf(256);
		for (size_t i = 0; i < buf.size(); i += 2)
		{
			buf[i] = c._a;
			buf[i + 1] = c._b;
		}
		for (int rep = 0; rep < 8; ++rep)
		{
			std::vector<float> tmp = buf;
			decim.process_block(tmp.data(), tmp.data(), 128);
			if (rep == 7)
			{
				EXPECT_NEAR(tmp[127], c._expected, 1e-4f) << c._b;
			}
		}
	}
}

TEST(SynthCoreTest, VoicesOfOneBlockShareTheNoise)
{
	SynthCoreFixture fx;
	NoiseMgrInterface& mgr = *fx.core;
	dsp::GenWhiteNoiseFast ref;
	ref.set_rough_level(1.0f);
	std::vector<float> expected(64);
	ref.process_block(expected.data(), 64);

	mgr.prepare_noise_buf(0, 64);
	std::vector<float> first(fx.bus(ScratchBufArray::Buf_NOISE_0), fx.bus(ScratchBufArray::Buf_NOISE_0) + 64);
	EXPECT_EQ(first, expected);
	// A second voice in the same block finds the row as it is.
	fx.use_bus(ScratchBufArray::Buf_NOISE_0)[5] = 0.0f;
	mgr.prepare_noise_buf(0, 64);
	EXPECT_EQ(fx.bus(ScratchBufArray::Buf_NOISE_0)[5], 0.0f);
	// The second channel has a run of its own: the first's, hours ahead.
	mgr.prepare_noise_buf(1, 64);
	dsp::GenWhiteNoiseFast ref_1;
	ref_1.set_rough_level(1.0f);
	ref_1.skip(1L << 29);
	ref_1.process_block(expected.data(), 64);
	EXPECT_NE(std::vector<float>(fx.bus(ScratchBufArray::Buf_NOISE_0), fx.bus(ScratchBufArray::Buf_NOISE_0) + 64), expected);
	EXPECT_EQ(std::vector<float>(fx.bus(ScratchBufArray::Buf_NOISE_1), fx.bus(ScratchBufArray::Buf_NOISE_1) + 64), expected);
	for (float x : expected)
	{
		EXPECT_GE(std::fabs(x), 1.0f);
		EXPECT_LT(std::fabs(x), 2.0f);
	}
	// A new block, new noise.
	fx.core->reset_noise_buffers();
	mgr.prepare_noise_buf(0, 64);
	EXPECT_NE(fx.bus(ScratchBufArray::Buf_NOISE_0)[5], 0.0f);
}

// Each channel has a run of noise of its own, so a stretch of the grid that
// the host's blocks cut in parts, or that an event in a later block ends
// early, gives each channel the noise of the stretch in one block. From one
// run, the second channel took the draws after the first's in each part.
TEST(SynthCoreTest, each_channel_takes_its_noise_whatever_the_parts_of_a_stretch)
{
	const struct
	{
		const char* _what;
		std::vector<long> _part_arr;
	} case_arr[] = {
		{ "a whole cell, then another", { 64, 64 } },
		{ "a cell in two parts", { 36, 28, 64 } },
		{ "a cell in four parts", { 16, 16, 16, 16, 64 } },
		{ "one sample, then the rest", { 1, 63, 64 } },
		{ "a stretch up to an event, in two parts", { 10, 30, 24 } },
		{ "a block of one sample after another", { 1, 1, 1, 1, 1, 1, 1, 1 } },
	};
	std::vector<float> ref_arr[2];
	for (int chn = 0; chn < 2; ++chn)
	{
		dsp::GenWhiteNoiseFast gen;
		gen.set_rough_level(1.0f);
		gen.skip((chn == 0) ? 0 : 1L << 29);
		ref_arr[chn].resize(256);
		gen.process_block(ref_arr[chn].data(), 256);
	}
	for (auto const& c : case_arr)
	{
		SynthCoreFixture fx;
		NoiseMgrInterface& mgr = *fx.core;
		long pos = 0;
		for (const long len : c._part_arr)
		{
			fx.core->reset_noise_buffers();
			for (int chn = 0; chn < 2; ++chn)
			{
				mgr.prepare_noise_buf(chn, len);
				float const* buf_ptr = fx.bus(ScratchBufArray::Buf_NOISE_0 + chn);
				EXPECT_EQ(std::vector<float>(buf_ptr, buf_ptr + len), std::vector<float>(&ref_arr[chn][size_t(pos)], &ref_arr[chn][size_t(pos + len)]))
					<< c._what << ", at " << pos << ", channel " << chn;
			}
			pos += len;
		}
	}
}

TEST(SynthCoreTest, VelocityChangesAreAnsweredAndIgnored)
{
	SynthCoreFixture fx;
	fx.note_on(0, 60);
	EXPECT_EQ(fx.core->send_midi_velo(0, 60, 0.1f), 1);
	EXPECT_EQ(fx.voice(0).get_velo(), 1.0f);
	EXPECT_EQ(fx.core->send_midi_cc(0, 7, 100), 0);
}

}  // namespace
