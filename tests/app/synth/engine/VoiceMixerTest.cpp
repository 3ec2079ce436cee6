#include "synth/engine/VoiceMixer.h"

#include "mppi/params/NormalizedParamInterface.h"
#include "synth/effects/CpuOpt.h"
#include "synth/effects/ScratchBufArray.h"

#include "app/synth/support/SynthRegistryStub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace
{

// The mixer with scratch rows full of garbage, and voices that add into the
// buses as a voice does: s into "Sub", the "RM" bus times (1 + s).
struct MixerFixture
{
	plx_test::SynthRegistryStub reg;
	std::unique_ptr<ScratchBufArray> bufs { new ScratchBufArray };
	VoiceMixer mixer { reg, *bufs };

	MixerFixture()
	{
		CpuOpt::setup();
		for (int b = 0; b < ScratchBufArray::NBR_BUF; ++b)
		{
			for (long i = 0; i < ScratchBufArray::MAX_LEN; ++i)
			{
				(*bufs)[b][i] = 7.0f;
			}
		}
	}

	float* bus(int b) { return bufs->use_buf(b); }

	// As the engine does: the mixer hears of each voice before it adds.
	void add_voice(long len, std::vector<float> const& sub, bool rm_flag = true)
	{
		mixer.process_block_voice();
		for (long i = 0; i < len; ++i)
		{
			const float s = sub[size_t(i) % sub.size()];
			bus(ScratchBufArray::Buf_BUS_1)[i] += 1.0f;
			bus(ScratchBufArray::Buf_BUS_SUB)[i] += s;
			if (rm_flag)
			{
				bus(ScratchBufArray::Buf_BUS_RM)[i] *= 1.0f + s;
			}
		}
	}
};

constexpr float MIX_BEG = VoiceMixer::ANTI_DENORMAL_BEG;
constexpr float MIX_MID = VoiceMixer::ANTI_DENORMAL_MID;

TEST(VoiceMixerTest, AnEmptyBlockLeavesOnlyTheAntiDenormalPattern)
{
	MixerFixture fx;
	for (long len : { 64L, 10L })
	{
		SCOPED_TRACE(len);
		fx.mixer.process_block_start(len);
		fx.mixer.process_block_end();
		for (int b = ScratchBufArray::Buf_BUS_1; b <= ScratchBufArray::Buf_BUS_RM; ++b)
		{
			for (long i = 0; i < len; ++i)
			{
				const float expected = (i == 0) ? MIX_BEG : (i == len / 2) ? MIX_MID : 0.0f;
				// Set, not added: the pattern does not grow from block to block.
				if (len == 64 || i == 0 || i == len / 2)
				{
					ASSERT_EQ(fx.bus(b)[i], expected) << "bus " << b << " sample " << i;
				}
			}
		}
	}
}

TEST(VoiceMixerTest, RingModulationBusHoldsTheProductsOfTwoOrMoreSubs)
{
	const std::vector<float> s1 = { 0.5f, -0.25f, 0.75f, 0.0f };
	const std::vector<float> s2 = { -0.5f, 0.5f, 0.25f, 1.0f };
	const std::vector<float> s3 = { 0.25f, 0.125f, -0.5f, 0.5f };
	const long len = 64;

	MixerFixture one;
	one.mixer.process_block_start(len);
	one.add_voice(len, s1);
	one.mixer.process_block_end();

	MixerFixture two;
	two.mixer.process_block_start(len);
	two.add_voice(len, s1);
	two.add_voice(len, s2);
	two.mixer.process_block_end();

	MixerFixture three;
	three.mixer.process_block_start(len);
	three.add_voice(len, s1);
	three.add_voice(len, s2);
	three.add_voice(len, s3);
	three.mixer.process_block_end();

	for (long i = 1; i < len; ++i)
	{
		if (i == len / 2)
		{
			continue;
		}
		const float a = s1[size_t(i) % 4];
		const float b = s2[size_t(i) % 4];
		const float c = s3[size_t(i) % 4];
		EXPECT_NEAR(one.bus(ScratchBufArray::Buf_BUS_RM)[i], 0.0f, 1e-6f) << i;
		EXPECT_NEAR(two.bus(ScratchBufArray::Buf_BUS_RM)[i], -a * b, 1e-6f) << i;
		EXPECT_NEAR(three.bus(ScratchBufArray::Buf_BUS_RM)[i], -(a * b + a * c + b * c + a * b * c), 1e-6f) << i;
		EXPECT_NEAR(two.bus(ScratchBufArray::Buf_BUS_SUB)[i], a + b, 1e-6f) << i;
		EXPECT_EQ(two.bus(ScratchBufArray::Buf_BUS_1)[i], 2.0f) << i;
	}
	// The offsets are added to what the voices left.
	EXPECT_NEAR(two.bus(ScratchBufArray::Buf_BUS_1)[0], 2.0f + MIX_BEG, 1e-7f);
	EXPECT_NEAR(two.bus(ScratchBufArray::Buf_BUS_1)[len / 2], 2.0f + MIX_MID, 1e-7f);
}

// Where nothing reads the "RM" bus the voices make no product on it: it
// holds zeros, and the other buses what they hold with it.
TEST(VoiceMixerTest, a_block_without_the_ring_bus_leaves_it_at_zero_and_the_other_buses_alike)
{
	const std::vector<float> s1 = { 0.5f, -0.25f, 0.75f, 0.0f };
	const std::vector<float> s2 = { -0.5f, 0.5f, 0.25f, 1.0f };
	MixerFixture with;
	MixerFixture without;
	for (long len : { 64L, 13L, 64L })
	{
		SCOPED_TRACE(len);
		with.mixer.process_block_start(len, true);
		without.mixer.process_block_start(len, false);
		for (auto const* s : { &s1, &s2 })
		{
			with.add_voice(len, *s, true);
			without.add_voice(len, *s, false);
		}
		with.mixer.process_block_end();
		without.mixer.process_block_end();
		for (int b = ScratchBufArray::Buf_BUS_1; b <= ScratchBufArray::Buf_BUS_SUB; ++b)
		{
			EXPECT_TRUE(std::equal(with.bus(b), with.bus(b) + len, without.bus(b))) << "bus " << b;
		}
		const float* rm = without.bus(ScratchBufArray::Buf_BUS_RM);
		EXPECT_TRUE(std::all_of(rm, rm + len, [] (float v) { return v == 0; }));
		EXPECT_NE(with.bus(ScratchBufArray::Buf_BUS_RM)[1], 0.0f);
	}
}

// Blocks with voices that leave the ring bus unmade find it all zero however
// the blocks before left it: made by voices, holding a silent block's
// offsets, shorter, or written by another stage (which the mixer is told of).
TEST(VoiceMixerTest, an_unmade_ring_bus_is_zero_after_any_block_before)
{
	enum Kind { MADE, UNMADE, SILENT, WRITTEN };
	const struct
	{
		const char* _name;
		std::vector<std::pair<Kind, long> > _block_arr;
	} case_arr[] = {
		{ "unmade again", { { UNMADE, 64 }, { UNMADE, 64 }, { UNMADE, 64 } } },
		{ "after a made one", { { UNMADE, 64 }, { MADE, 64 }, { UNMADE, 64 } } },
		{ "after silence", { { UNMADE, 64 }, { SILENT, 64 }, { UNMADE, 64 } } },
		{ "after a shorter one", { { UNMADE, 13 }, { UNMADE, 64 }, { UNMADE, 32 } } },
		{ "after another stage wrote it", { { UNMADE, 64 }, { WRITTEN, 64 }, { UNMADE, 64 } } },
	};
	const std::vector<float> sub = { 0.5f, -0.25f, 0.75f, 0.0f };
	for (auto const& c : case_arr)
	{
		SCOPED_TRACE(c._name);
		MixerFixture f;
		for (auto const& [kind, len] : c._block_arr)
		{
			if (kind == WRITTEN)
			{
				std::fill(f.bus(ScratchBufArray::Buf_BUS_RM), f.bus(ScratchBufArray::Buf_BUS_RM) + len, 7.0f);
				f.mixer.forget_rows();
				continue;
			}
			f.mixer.process_block_start(len, kind == MADE);
			if (kind != SILENT)
			{
				f.add_voice(len, sub, kind == MADE);
			}
			f.mixer.process_block_end();
			if (kind == UNMADE)
			{
				const float* rm = f.bus(ScratchBufArray::Buf_BUS_RM);
				EXPECT_TRUE(std::all_of(rm, rm + len, [] (float v) { return v == 0; })) << len;
			}
		}
	}
}

// A note after silence meets the same buses as a note after a clear.
TEST(VoiceMixerTest, TheOffsetsOfASilentBlockDoNotAddToTheNextVoices)
{
	MixerFixture fx;
	fx.mixer.process_block_start(64);
	fx.mixer.process_block_end();
	fx.mixer.process_block_start(40);
	fx.mixer.process_block_end();
	fx.mixer.process_block_start(64);
	fx.add_voice(64, { 0.5f });
	fx.mixer.process_block_end();
	for (int b = ScratchBufArray::Buf_BUS_1; b <= ScratchBufArray::Buf_BUS_SUB; ++b)
	{
		const float v = (b == ScratchBufArray::Buf_BUS_SUB) ? 0.5f : (b == ScratchBufArray::Buf_BUS_1) ? 1.0f : 0.0f;
		EXPECT_EQ(fx.bus(b)[0], v + MIX_BEG) << b;
		EXPECT_EQ(fx.bus(b)[20], v) << b;
		EXPECT_EQ(fx.bus(b)[32], v + MIX_MID) << b;
	}
}

// Silent blocks of one length leave the buses as the last one left them;
// another length, or a write from elsewhere, has the pattern written anew.
TEST(VoiceMixerTest, SilentBlocksOfAnyLengthsEndWithTheLastOnesPattern)
{
	const struct { long len; bool scribble; } table[] =
	{
		{ 32, false }, { 32, false }, { 20, false }, { 32, false }, { 32, true }, { 64, false }, { 32, false },
	};
	MixerFixture fx;
	for (auto const& t : table)
	{
		SCOPED_TRACE(t.len);
		if (t.scribble)
		{
			for (int b = ScratchBufArray::Buf_BUS_1; b <= ScratchBufArray::Buf_BUS_RM; ++b)
			{
				std::fill(fx.bus(b), fx.bus(b) + ScratchBufArray::MAX_LEN, 0.0f);
			}
			fx.mixer.forget_rows();
		}
		fx.mixer.process_block_start(t.len);
		fx.mixer.process_block_end();
		for (int b = ScratchBufArray::Buf_BUS_1; b <= ScratchBufArray::Buf_BUS_RM; ++b)
		{
			for (long i = 0; i < t.len; ++i)
			{
				const float expected = (i == 0) ? MIX_BEG : (i == t.len / 2) ? MIX_MID : 0.0f;
				ASSERT_EQ(fx.bus(b)[i], expected) << "bus " << b << " sample " << i;
			}
		}
	}
}

TEST(VoiceMixerTest, BusesAreClearedOverWhatVoicesWroteInWholeVectors)
{
	MixerFixture fx;
	// A voice wrote 30 samples: the next start clears 32.
	fx.mixer.process_block_start(30);
	fx.add_voice(30, { 0.5f });
	fx.mixer.process_block_end();
	fx.bus(ScratchBufArray::Buf_BUS_2)[31] = 3.0f;
	fx.bus(ScratchBufArray::Buf_BUS_2)[32] = 3.0f;
	fx.mixer.process_block_start(30);
	EXPECT_EQ(fx.bus(ScratchBufArray::Buf_BUS_2)[31], 0.0f);
	EXPECT_EQ(fx.bus(ScratchBufArray::Buf_BUS_2)[32], 3.0f);
	fx.mixer.process_block_end();

	// Nothing rendered since: a longer block clears only its new part.
	fx.bus(ScratchBufArray::Buf_BUS_SUB)[31] = 3.0f;
	fx.bus(ScratchBufArray::Buf_BUS_SUB)[32] = 3.0f;
	fx.mixer.process_block_start(40);
	EXPECT_EQ(fx.bus(ScratchBufArray::Buf_BUS_SUB)[31], 3.0f);
	EXPECT_EQ(fx.bus(ScratchBufArray::Buf_BUS_SUB)[32], 0.0f);
	EXPECT_EQ(fx.bus(ScratchBufArray::Buf_BUS_SUB)[39], 0.0f);
	fx.mixer.process_block_end();
}

// The buses of one cell of the grid, its parts as a host's blocks cut it:
// the rows of each part, one after the other. With a voice or not.
std::vector<float> cell_in_parts(std::vector<long> const& parts, bool voice_flag)
{
	MixerFixture fx;
	SubBlockSpan& span = fx.bufs->use_span();
	std::vector<float> rows;
	for (int cell = 0; cell < 2; ++cell)
	{
		span.start(64, 64);
		span.start_stretch(64);
		rows.clear();
		for (long len : parts)
		{
			fx.mixer.process_block_start(len);
			if (voice_flag)
			{
				fx.add_voice(len, { 0.25f });
			}
			fx.mixer.process_block_end();
			for (int b = ScratchBufArray::Buf_BUS_1; b <= ScratchBufArray::Buf_BUS_RM; ++b)
			{
				rows.insert(rows.end(), fx.bus(b), fx.bus(b) + len);
			}
			span.advance(len);
			span.go_on();
		}
	}
	return rows;
}

// The offsets keep their places in the cell wherever the host's blocks end.
TEST(VoiceMixerTest, a_cell_cut_by_host_blocks_holds_the_offsets_of_the_whole_cell)
{
	const std::vector<std::vector<long> > table =
	{
		{ 40, 24 }, { 32, 32 }, { 1, 63 }, { 33, 31 }, { 10, 20, 34 }, { 63, 1 },
	};
	for (bool voice_flag : { false, true })
	{
		const std::vector<float> whole = cell_in_parts({ 64 }, voice_flag);
		for (auto const& parts : table)
		{
			SCOPED_TRACE(::testing::PrintToString(parts) + (voice_flag ? " voice" : " silent"));
			// Part by part, bus by bus: the same samples as the whole cell's.
			std::vector<float> expected;
			long ofs = 0;
			for (long len : parts)
			{
				for (int b = 0; b < 4; ++b)
				{
					expected.insert(expected.end(), whole.begin() + b * 64 + ofs, whole.begin() + b * 64 + ofs + len);
				}
				ofs += len;
			}
			EXPECT_EQ(cell_in_parts(parts, voice_flag), expected);
		}
	}
	const std::vector<float> silent = cell_in_parts({ 64 }, false);
	EXPECT_EQ(silent[0], MIX_BEG);
	EXPECT_EQ(silent[32], MIX_MID);
}

}  // namespace
