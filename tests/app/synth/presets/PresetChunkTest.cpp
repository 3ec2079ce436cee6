/*
 * Pins down the byte layout of the preset block and the result codes of its parser. The layout
 * tests encode a preset with the codec and read identifiers, sizes and fields at fixed offsets.
 * The parsing tests assemble small blocks by hand, with chunks out of order, repeated, too short
 * or lying about their size. One parser is reused within a test, so a chunk missing from the
 * current block must read as null even if an earlier block had it. The pointers it returns lead
 * into the parsed buffer and are only good while that exists.
 */
#include "app/synth/support/SampleFixture.h"

#include "synth/presets/ChunkField.h"
#include "synth/presets/JxvPresetCodec.h"
#include "synth/presets/PresetChunk.h"
#include "synth/presets/PresetChunkPreformated.h"

#include "mppi/host/ProgramSlot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

std::string id_at(unsigned char const* b, long pos)
{
	// Identifiers are four bytes without a terminating zero, so the length has to be given.
	return std::string(reinterpret_cast<char const*>(b + pos), 4);
}

// Chunks put together by hand: identifier, size field, data.
struct BlockBuilder
{
	std::vector<uint8_t> b;
	// The size field is separate from the data so that a test can make it lie. Nothing is padded:
	// the next chunk begins right after the data. Returning the builder lets calls be chained.
	BlockBuilder& add(char const* id, std::vector<uint8_t> const& data, uint32_t size_field)
	{
		const size_t pos = b.size();
		b.resize(pos + 8);
		std::memcpy(&b[pos], id, 4);
		ChunkField::write_u32(&b[pos + 4], size_field);
		b.insert(b.end(), data.begin(), data.end());
		return *this;
	}
	BlockBuilder& add(char const* id, std::vector<uint8_t> const& data) { return add(id, data, uint32_t(data.size())); }
	BlockBuilder& piid(char const* plugin = "BXKV") { return add("PIID", std::vector<uint8_t>(plugin, plugin + 4)); }
};

std::vector<uint8_t> zeros(long n)
{
	return std::vector<uint8_t>(size_t(n), 0);
}

}  // namespace

// The block the codec writes: every chunk at its fixed offset, with its size.
TEST(PresetChunkLayout, written_block_has_golden_offsets)
{
	JxvPreset preset;
	mppi::ProgramSlot prog;
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(preset, prog);
	ASSERT_EQ(prog.get_extra_byte_size(), 16788);
	ASSERT_EQ(prog.get_nbr_param(), 1216);
	unsigned char const* b = prog.use_extra_byte_buf();
	struct Row { long pos; char const* id; uint32_t size; };
	// Each chunk starts where the previous one ends, at position + 8 + size: 12 + 8 + 2056 = 2076,
	// and the last gives 16716 + 8 + 64 = 16788. The sizes of "MMST" and "LPST" are a 4-byte count
	// plus 1216 entries of 8 and 4 bytes.
	const Row rows[] = {
		{ 0, "PIID", 4 }, { 12, "SPLS", 2056 }, { 2076, "MISC", 16 },
		{ 2100, "MMST", 9732 }, { 11840, "LPST", 4868 }, { 16716, "AUTN", 64 }
	};
	for (Row const& r : rows)
	{
		SCOPED_TRACE(r.id);
		EXPECT_EQ(id_at(b, r.pos), r.id);
		EXPECT_EQ(ChunkField::read_u32(b + r.pos + 4), r.size);
	}
	EXPECT_EQ(id_at(b, 8), "BXKV");
	EXPECT_EQ(PresetChunk::get_max_size(), 16788);
	EXPECT_EQ(16724 + 64, PresetChunk::get_max_size());

	PresetChunkPreformated parser;
	ASSERT_EQ(parser.parse_chunk(b, prog.get_extra_byte_size()), 0);
	// The parser returns the data and not the header, hence 12 + 8 = 20.
	EXPECT_EQ(parser.use_sample_set(), b + 20);
	EXPECT_EQ(parser.use_misc(), b + 2084);
	EXPECT_EQ(parser.use_midi_mod_set(), b + 2108);
	EXPECT_EQ(parser.use_lfo_phase_set(), b + 11848);
	EXPECT_EQ(parser.use_author_name(), b + 16724);
}

TEST(PresetChunkLayout, fields_are_stored_at_their_offsets)
{
	JxvPreset preset;
	preset.set_polyphony(7);
	preset.get_varn_desc().set_varnix_preset(3);
	preset.get_varn_desc().set_varnix_morph_time(1.5f);
	preset.get_varn_desc().set_varnix_sensitivity(0.25f);
	preset.set_nbr_midi_mod(2);
	mppi::PresetDescMidiMod mm;
	mm.set_param(1215);
	mm.set_src(-1);
	mm.set_curve(2);
	mm.set_lvl(0.1);
	preset.set_midi_mod(1, mm);
	preset.set_nbr_lfo(3);
	preset.set_lfo_phase(1, 0.5);
	preset.set_lfo_phase(2, 1.0);
	preset.get_spl_set(1).set_activity(true);
	preset.get_spl_set(1).set_id(0x123456789ALL);
	preset.get_spl_set(1).set_name("^/pad.wav");
	preset.set_auth_name(std::string(70, 'a').c_str());

	mppi::ProgramSlot prog;
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(preset, prog);
	unsigned char const* b = prog.use_extra_byte_buf();
	EXPECT_EQ(ChunkField::read_s32(b + 2084), 7);
	EXPECT_EQ(ChunkField::read_s32(b + 2088), 3);
	EXPECT_EQ(ChunkField::read_f32(b + 2092), 1.5f);
	EXPECT_EQ(ChunkField::read_f32(b + 2096), 0.25f);
	EXPECT_EQ(ChunkField::read_s32(b + 2108), 2);
	// Entry 1 of the 8-byte entries that follow the count: parameter in two bytes, source and
	// curve in one each, then the level as a float. A source of -1 is stored as 0xFF.
	EXPECT_EQ(ChunkField::read_u16(b + 2112 + 8), 1215);
	EXPECT_EQ(b[2112 + 8 + 2], 0xFF);
	EXPECT_EQ(b[2112 + 8 + 3], 2);
	EXPECT_EQ(ChunkField::read_f32(b + 2112 + 8 + 4), 0.1f);
	EXPECT_EQ(ChunkField::read_s32(b + 11848), 3);
	// Entries take 4 bytes, index first and phase second, so entry 1 begins at + 4 and the phase
	// of entry 2 lies at + 10.
	EXPECT_EQ(ChunkField::read_u16(b + 11852 + 4), 1);
	EXPECT_EQ(ChunkField::read_u16(b + 11852 + 6), 32768);
	EXPECT_EQ(ChunkField::read_u16(b + 11852 + 10), 0);  // 1.0 wraps to 0
	EXPECT_EQ(ChunkField::read_u32(b + 20), 0u);          // inactive set 0
	EXPECT_EQ(b[24], 0);
	// The second set begins 1028 bytes after the first, at 20 + 1028. Only the low 32 bits of the
	// id are stored, so 0x123456789A loses its leading 0x12.
	EXPECT_EQ(ChunkField::read_u32(b + 1048), 0x3456789Au);
	EXPECT_STREQ(reinterpret_cast<char const*>(b + 1052), "^/pad.wav");
	EXPECT_EQ(std::string(reinterpret_cast<char const*>(b + 16724)), std::string(63, 'a'));
}

// Parser codes from small blocks.
TEST(PresetChunkParse, codes_from_small_fixtures)
{
	PresetChunkPreformated parser;
	EXPECT_EQ(parser.parse_chunk(nullptr, 0), -4);
	EXPECT_EQ(parser.use_misc(), nullptr);

	{
		BlockBuilder bb;
		bb.piid().add("MISC", zeros(16));
		EXPECT_EQ(parser.parse_chunk(bb.b.data(), long(bb.b.size())), 0);
		EXPECT_EQ(parser.use_misc(), bb.b.data() + 20);
		EXPECT_EQ(parser.use_sample_set(), nullptr);
	}
	{
		// Another plug-in's identifier: refused, the chunks are still found.
		BlockBuilder bb;
		bb.piid("ABCD").add("MISC", zeros(16));
		EXPECT_EQ(parser.parse_chunk(bb.b.data(), long(bb.b.size())), -4);
		EXPECT_NE(parser.use_misc(), nullptr);
	}
	{
		// No "PIID" at all.
		BlockBuilder bb;
		bb.add("MISC", zeros(16));
		EXPECT_EQ(parser.parse_chunk(bb.b.data(), long(bb.b.size())), -4);
	}
	{
		BlockBuilder bb;
		bb.piid().add("MMST", zeros(9732)).add("MMST", zeros(9732));
		EXPECT_EQ(parser.parse_chunk(bb.b.data(), long(bb.b.size())), -3);
		// The first of two equal chunks stays in use: 12 bytes of "PIID" and 8 of header put its
		// data at 20.
		EXPECT_EQ(parser.use_midi_mod_set(), bb.b.data() + 20);
	}
	{
		BlockBuilder bb;
		bb.piid().piid();
		EXPECT_EQ(parser.parse_chunk(bb.b.data(), long(bb.b.size())), -3);
	}
	{
		// Other order, unknown chunks between, a short tail: accepted.
		BlockBuilder bb;
		bb.add("AUTN", zeros(64)).add("XXXX", zeros(6)).piid().add("MISC", zeros(16));
		// Seven bytes cannot hold an 8-byte chunk header, so they end the walk without an error.
		bb.b.resize(bb.b.size() + 7, 0xEE);
		EXPECT_EQ(parser.parse_chunk(bb.b.data(), long(bb.b.size())), 0);
		EXPECT_NE(parser.use_author_name(), nullptr);
	}
	{
		// Shorter than its layout.
		BlockBuilder bb;
		bb.piid().add("MISC", zeros(12));
		EXPECT_EQ(parser.parse_chunk(bb.b.data(), long(bb.b.size())), -1);
		EXPECT_EQ(parser.use_misc(), nullptr);
	}
	{
		// Data past the buffer, and a size with its top bit set.
		for (uint32_t size : { 100u, 0x80000000u, 0xFFFFFFF8u })
		{
			BlockBuilder bb;
			bb.piid().add("MISC", zeros(16), size);
			EXPECT_EQ(parser.parse_chunk(bb.b.data(), long(bb.b.size())), -1) << size;
			EXPECT_EQ(parser.use_misc(), nullptr);
		}
	}
}

TEST(PresetChunkParse, fixture_block_and_empty_program)
{
	const std::vector<uint8_t> block = plx_test::make_preset_block(1, "^/a.wav", 0, "");
	PresetChunkPreformated parser;
	EXPECT_EQ(parser.parse_chunk(block.data(), long(block.size())), 0);
	mppi::ProgramSlot empty;
	// A new program has no extra bytes and is refused like a null block. The parser has just
	// accepted another block, so the null below also shows that its old pointers are cleared.
	EXPECT_EQ(parser.parse_chunk(empty.use_extra_byte_buf(), empty.get_extra_byte_size()), -4);
	EXPECT_EQ(parser.use_sample_set(), nullptr);
}
