/*
 * Builds plug-in states in memory, writes and reads them through StateChunk, and compares results
 * byte for byte or field by field. Small helpers make programs, banks and settings from a tag, so
 * expected content can be rebuilt at will; others cut a written state into chunk data and assemble
 * it again in another order or with a defect. Target holds a known program and bank and checks on
 * each read that a refusal left them alone. The tests cover the byte layout, the round trip, chunk
 * order, refusals, clamped bytes and the writer's limits, using fixed offsets that hold only for a
 * bank of full-size programs.
 */
#include "synth/presets/ChunkField.h"
#include "synth/presets/JxvPresetCodec.h"
#include "synth/presets/StateChunk.h"
#include "synth/presets/StateChunkPreformated.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/ProgramSlot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

typedef std::vector<uint8_t> Bytes;

// Programs as the codec writes them: 1216 parameters, the full block.
mppi::ProgramSlot make_prog(int tag)
{
	// The tag shifts the parameter ramp, so programs with neighbouring tags differ in every value:
	// parameter 0 is 0.01 for tag 1 and 0.02 for tag 2. The ramp wraps after 100, but the name and
	// the polyphony carry the tag too.
	JxvPreset preset;
	for (int i = 0; i < JxvPreset::NBR_PARAM; ++i)
	{
		preset.set_param(i, float((i + tag) % 100) / 100.0f);
	}
	preset.set_polyphony(tag);
	mppi::ProgramSlot prog;
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(preset, prog);
	prog.set_name(("prog " + std::to_string(tag)).c_str());
	return prog;
}

// Program p gets tag + p, so no two programs of a bank are alike and a swapped or shifted record
// shows. make_bank(12, 2) uses tags 2 to 13, clear of the 50 and 60 to 71 that Target starts with.
mppi::BankManager make_bank(int nbr_prog, int tag)
{
	mppi::BankManager bank(nbr_prog);
	for (int p = 0; p < nbr_prog; ++p)
	{
		bank[p] = make_prog(tag + p);
	}
	return bank;
}

StateChunk::Settings make_settings()
{
	// The values probe the record's conversions: 2.5 and 2.49 lie on either side of a rounding
	// step, and -1 needs a signed field. 0.75, 1.25 and 0.5 are exact in binary, so they can be
	// compared for equality after a round trip.
	StateChunk::Settings s;
	s._kbd_sensitivity = 0.75f;
	s._oversampling = 2;
	s._midi_channel = 5;
	s._kbd_channel = -1;
	s._kbd_mode = 2.5f;
	s._kbd_offset = 2.49f;
	s._morph_time = 1.25f;
	s._master_vol = 0.5f;
	return s;
}

Bytes write_state(mppi::ProgramSlot const& cur, mppi::BankManager const& bank, StateChunk::Settings const& s)
{
	// Prefilled with 0xAA so that a zero found later in a reserved field or in the tail was put
	// there by the writer and is no leftover of the allocation.
	Bytes buf(size_t(StateChunk::get_max_size()), 0xAA);
	EXPECT_EQ(StateChunk::write(buf.data(), long(buf.size()), cur, bank, s), 0);
	return buf;
}

Bytes image(mppi::BankManager const& bank)
{
	// The serialized bytes stand for the whole object: comparing two images compares everything
	// the object writes, sizes included.
	Bytes b(size_t(bank.get_object_size()));
	bank.write_to_memory(b.data());
	return b;
}

Bytes image(mppi::ProgramSlot const& prog)
{
	Bytes b(size_t(prog.get_object_size()));
	prog.write_to_memory(b.data());
	return b;
}

// Reads into a fixed target and checks that a refusal left it as it was.
struct Target
{
	mppi::ProgramSlot cur = make_prog(50);
	mppi::BankManager bank = make_bank(12, 60);
	StateChunk::Settings settings;

	int read(Bytes const& buf)
	{
		// Images are taken before the read, since the read works directly on the members.
		const Bytes cur_before = image(cur);
		const Bytes bank_before = image(bank);
		const int ret = StateChunk::read(buf.data(), long(buf.size()), cur, bank, settings);
		if (ret != 0)
		{
			EXPECT_EQ(image(cur), cur_before);
			EXPECT_EQ(image(bank), bank_before);
			// 1 is the value a fresh Target starts with. The check therefore holds only if no
			// earlier read on the same Target succeeded with another factor, as make_settings()
			// would give with its 2.
			EXPECT_EQ(settings._oversampling, 1);
		}
		return ret;
	}
};

// Chunks of a state in any order: (id, data).
Bytes assemble(std::vector<std::pair<std::string, Bytes>> const& chunks)
{
	// Each chunk is a 4-byte id, a 32-bit size that leaves out this 8-byte header, then the data,
	// with no padding between chunks. Ids must have at least four characters, as four are copied
	// unchecked.
	Bytes b;
	for (auto const& c : chunks)
	{
		const size_t pos = b.size();
		// Grow first, then take addresses: resizing may move the buffer.
		b.resize(pos + 8);
		std::memcpy(&b[pos], c.first.data(), 4);
		ChunkField::write_u32(&b[pos + 4], uint32_t(c.second.size()));
		b.insert(b.end(), c.second.begin(), c.second.end());
	}
	return b;
}

// Programs with short blocks leave room for extra chunks within the maximum size.
mppi::BankManager make_small_bank(int tag)
{
	mppi::BankManager bank = make_bank(12, tag);
	for (int p = 0; p < 12; ++p) bank[p].set_extra_byte_size(1000);
	return bank;
}

Bytes slice(Bytes const& b, long pos, long size)
{
	// No bounds check: pos + size must stay within b.
	return Bytes(b.begin() + pos, b.begin() + pos + size);
}

}  // namespace

TEST(StateChunkLayout, written_state_fills_the_maximum_size)
{
	EXPECT_EQ(StateChunk::get_max_size(), 282544);
	const Bytes buf = write_state(make_prog(1), make_bank(12, 2), make_settings());
	unsigned char const* b = buf.data();
	struct Row { long pos; char const* id; uint32_t size; };
	// Each position is the last one plus 8 header bytes plus the data: 0 + 8 + 4 = 12, 12 + 8 +
	// 21728 = 21748, 21748 + 8 + 260744 = 282500. The bank's size is 8 bytes of count and record
	// size plus 12 x 21728.
	const Row rows[] = { { 0, "PIID", 4 }, { 12, "Sett", 21728 }, { 21748, "Bank", 260744 }, { 282500, "Varn", 36 } };
	for (Row const& r : rows)
	{
		SCOPED_TRACE(r.id);
		EXPECT_EQ(std::string(reinterpret_cast<char const*>(b + r.pos), 4), r.id);
		EXPECT_EQ(ChunkField::read_u32(b + r.pos + 4), r.size);
	}
	EXPECT_EQ(std::string(reinterpret_cast<char const*>(b + 8), 4), "BXKV");
	EXPECT_EQ(ChunkField::read_u32(b + 21756), 12u);
	EXPECT_EQ(ChunkField::read_u32(b + 21760), 21728u);

	// The "Varn" record.
	unsigned char const* v = b + 282508;
	EXPECT_EQ(282508 + 36, 282544);
	EXPECT_EQ(ChunkField::read_f32(v), 0.75f);
	EXPECT_EQ(v[4], 2);
	EXPECT_EQ(v[5], 5);
	// The keyboard channel of -1, as 16 bits.
	EXPECT_EQ(ChunkField::read_u16(v + 6), 0xFFFF);
	EXPECT_EQ(ChunkField::read_u16(v + 8), 3);   // 2.5 rounds up
	EXPECT_EQ(ChunkField::read_u16(v + 10), 2);  // 2.49 rounds down
	EXPECT_EQ(ChunkField::read_f32(v + 12), 1.25f);
	EXPECT_EQ(ChunkField::read_f32(v + 16), 0.5f);
	for (int i = 20; i < 36; ++i) EXPECT_EQ(v[i], 0) << i;
}

TEST(StateChunkRoundTrip, written_state_reads_back)
{
	const mppi::ProgramSlot cur = make_prog(1);
	const mppi::BankManager bank = make_bank(12, 2);
	const Bytes buf = write_state(cur, bank, make_settings());
	Target t;
	ASSERT_EQ(t.read(buf), 0);
	EXPECT_EQ(image(t.cur), image(cur));
	EXPECT_EQ(image(t.bank), image(bank));
	// The sign survives the 16-bit field, whereas the fractions of the next two settings are lost
	// in writing: 2.5 comes back as 3 and 2.49 as 2.
	EXPECT_EQ(t.settings._kbd_channel, -1.0f);
	EXPECT_EQ(t.settings._kbd_mode, 3.0f);
	EXPECT_EQ(t.settings._kbd_offset, 2.0f);
	EXPECT_EQ(t.settings._oversampling, 2);
	EXPECT_EQ(t.settings._midi_channel, 5);
	EXPECT_EQ(t.settings._master_vol, 0.5f);
	EXPECT_EQ(t.settings._morph_time, 1.25f);

	// Shorter programs leave a zero tail, which is skipped.
	mppi::BankManager small = make_bank(12, 3);
	for (int p = 0; p < 12; ++p) small[p].set_extra_byte_size(100);
	Bytes buf2 = write_state(cur, small, make_settings());
	// The buffer began as 0xAA, so a zero last byte shows that the writer cleared the unused end.
	EXPECT_EQ(buf2.back(), 0);
	// The target still holds the full-size bank of the first read, so this also checks that a bank
	// can shrink.
	ASSERT_EQ(t.read(buf2), 0);
	EXPECT_EQ(image(t.bank), image(small));
}

TEST(StateChunkRead, order_and_other_chunks_do_not_matter)
{
	const Bytes buf = write_state(make_prog(1), make_small_bank(2), make_settings());
	const Bytes piid = slice(buf, 8, 4), sett = slice(buf, 20, 21728), bank = image(make_small_bank(2));
	// "Varn" follows the bank directly, so with short programs its place depends on the bank's
	// size; the fixed 282508 would miss it.
	const Bytes varn = slice(buf, 21756 + long(bank.size()) + 8, 36);
	const Bytes reordered = assemble({ { "Varn", varn }, { "XTRA", Bytes(10, 1) }, { "Bank", bank }, { "PIID", piid }, { "Sett", sett } });
	Target t;
	ASSERT_EQ(t.read(reordered), 0);
	// The same state in the writer's own order serves as the reference.
	Target u;
	ASSERT_EQ(u.read(buf), 0);
	EXPECT_EQ(image(t.bank), image(u.bank));
	EXPECT_EQ(image(t.cur), image(u.cur));

	// Without "Sett" the current program stays.
	Target w;
	const Bytes cur_before = image(w.cur);
	ASSERT_EQ(w.read(assemble({ { "PIID", piid }, { "Bank", bank }, { "Varn", varn } })), 0);
	EXPECT_EQ(image(w.cur), cur_before);
}

// Every refusal leaves program, bank and settings as they were.
TEST(StateChunkRead, refused_states_change_nothing)
{
	// Full-size programs here, so that the fixed offset of "Varn" holds; the small bank goes into
	// the assembled cases.
	const Bytes buf = write_state(make_prog(1), make_bank(12, 2), make_settings());
	const Bytes piid = slice(buf, 8, 4), sett = slice(buf, 20, 21728), varn = slice(buf, 282508, 36);
	const Bytes bank = image(make_small_bank(2));
	const Bytes bank11 = image(make_bank(11, 2));
	const Bytes bank13 = image(make_bank(13, 2));
	mppi::BankManager few = make_bank(12, 2);
	few[3].set_nbr_param(1215);
	const Bytes bank_few = image(few);
	mppi::BankManager big = make_bank(12, 2);
	for (int p = 0; p < 12; ++p) big[p].set_extra_byte_size(16790);
	const Bytes bank_big = image(big);
	Bytes bad_sett = sett;
	ChunkField::write_u32(&bad_sett[8], 0x7FFFFFFF);   // extra bytes beyond the chunk
	Bytes short_bank = bank;
	ChunkField::write_u32(&short_bank[0], 13);          // 13 records declared, 12 present

	struct Case { char const* what; Bytes data; int code; };
	// Apart from the case's own defect the chunks are valid. "Sett" may be absent without causing
	// a refusal, so cases that leave it out still fail for the reason they name. In "bad program
	// record" the bank is good, so it must not be taken over before the program has been accepted.
	const Case cases[] = {
		{ "empty", Bytes(), -4 },
		{ "other plug-in", assemble({ { "PIID", Bytes{ 'A', 'B', 'C', 'D' } }, { "Sett", sett }, { "Bank", bank }, { "Varn", varn } }), -4 },
		{ "no PIID", assemble({ { "Sett", sett }, { "Bank", bank }, { "Varn", varn } }), -4 },
		{ "two banks", assemble({ { "PIID", piid }, { "Bank", bank }, { "Bank", bank }, { "Varn", varn } }), -3 },
		{ "no Varn", assemble({ { "PIID", piid }, { "Sett", sett }, { "Bank", bank } }), -1 },
		{ "no Bank", assemble({ { "PIID", piid }, { "Sett", sett }, { "Varn", varn } }), -1 },
		{ "short Varn", assemble({ { "PIID", piid }, { "Bank", bank }, { "Varn", Bytes(20, 0) } }), -1 },
		{ "bank of 11", assemble({ { "PIID", piid }, { "Bank", bank11 }, { "Varn", varn } }), StateChunk::Err_BAD_BANK },
		{ "bank of 13", assemble({ { "PIID", piid }, { "Bank", bank13 }, { "Varn", varn } }), StateChunk::Err_BAD_BANK },
		{ "1215 parameters", assemble({ { "PIID", piid }, { "Bank", bank_few }, { "Varn", varn } }), StateChunk::Err_BAD_BANK },
		{ "blocks too large", assemble({ { "PIID", piid }, { "Bank", bank_big }, { "Varn", varn } }), StateChunk::Err_BAD_BANK },
		{ "bad program record", assemble({ { "PIID", piid }, { "Sett", bad_sett }, { "Bank", bank }, { "Varn", varn } }), -1025 },
		{ "bank cut", assemble({ { "PIID", piid }, { "Bank", short_bank }, { "Varn", varn } }), -1025 },
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.what);
		Target t;
		EXPECT_EQ(t.read(c.data), c.code);
	}

	// Cut short by the host: the last chunk is not whole.
	Target t;
	// "Varn" still declares 36 bytes, but only 26 are left.
	EXPECT_EQ(t.read(Bytes(buf.begin(), buf.end() - 10)), -1);
	// A size with the top bit set.
	Bytes top = buf;
	// Offset 16 is the size field of "Sett", whose header starts at 12.
	ChunkField::write_u32(&top[16], 0x80000010u);
	EXPECT_EQ(t.read(top), -1);
}

TEST(StateChunkRead, oversampling_and_channel_bytes)
{
	struct Case { int8_t byte; int factor; };
	// The byte is signed and clamped to 1 or 2: -5 is stored as 0xFB, which read as unsigned 251
	// would give 2 instead of 1.
	const Case cases[] = { { 0, 1 }, { -5, 1 }, { 1, 1 }, { 2, 2 }, { 7, 2 } };
	Bytes buf = write_state(make_prog(1), make_bank(12, 2), make_settings());
	// 0xFF in the MIDI channel's byte must read as -1, not 255.
	buf[282508 + 5] = 0xFF;
	for (Case const& c : cases)
	{
		buf[282508 + 4] = uint8_t(c.byte);
		Target t;
		ASSERT_EQ(t.read(buf), 0);
		EXPECT_EQ(t.settings._oversampling, c.factor) << int(c.byte);
		EXPECT_EQ(t.settings._midi_channel, -1);
	}
}

// The host's current program rides in the record's first reserved word, as
// its number + 1: a state of an earlier version, with 0 there, names none,
// and a word out of the bank's range counts as none.
TEST(StateChunkRead, the_current_program_comes_back_from_the_first_reserved_word)
{
	// -1, no program, is stored as 0, and the last program, 11, as 12.
	for (int program : { -1, 0, 7, 11 })
	{
		StateChunk::Settings s = make_settings();
		s._cur_program = program;
		const Bytes buf = write_state(make_prog(1), make_bank(12, 2), s);
		EXPECT_EQ(ChunkField::read_u32(&buf[282508 + 20]), uint32_t(program + 1)) << program;
		for (int i = 24; i < 36; ++i) EXPECT_EQ(buf[282508 + size_t(i)], 0) << i;
		Target t;
		ASSERT_EQ(t.read(buf), 0);
		EXPECT_EQ(t.settings._cur_program, program);
	}
	Bytes buf = write_state(make_prog(1), make_bank(12, 2), make_settings());
	// 13 would name program 12, one past the last of the bank. Such a word does not refuse the
	// state, it only drops the program number.
	for (uint32_t word : { 13u, 0x80000000u, 0xFFFFFFFFu })
	{
		ChunkField::write_u32(&buf[282508 + 20], word);
		Target t;
		ASSERT_EQ(t.read(buf), 0);
		EXPECT_EQ(t.settings._cur_program, -1) << word;
	}
}

TEST(StateChunkWrite, writer_never_overruns)
{
	const StateChunk::Settings s = make_settings();
	const mppi::ProgramSlot cur = make_prog(1);
	// One byte short of the maximum: the refusal must come before the first byte is written, which
	// the 0xAA shows.
	Bytes buf(size_t(StateChunk::get_max_size()) - 1, 0xAA);
	EXPECT_EQ(StateChunk::write(buf.data(), long(buf.size()), cur, make_bank(12, 2), s), StateChunk::Err_BUF_TOO_SMALL);
	EXPECT_EQ(buf[0], 0xAA);

	// Large enough, so the refusals below come from the content and not from the size.
	Bytes full(size_t(StateChunk::get_max_size()));
	EXPECT_EQ(StateChunk::write(full.data(), long(full.size()), cur, make_bank(11, 2), s), StateChunk::Err_BAD_BANK);
	mppi::BankManager big = make_bank(12, 2);
	// One oversized program is enough to refuse the whole bank.
	big[4].set_extra_byte_size(20000);
	EXPECT_EQ(StateChunk::write(full.data(), long(full.size()), cur, big, s), StateChunk::Err_BAD_BANK);
	mppi::ProgramSlot odd = cur;
	odd.set_nbr_param(10);
	EXPECT_EQ(StateChunk::write(full.data(), long(full.size()), odd, make_bank(12, 2), s), StateChunk::Err_BAD_PROGRAM);
}
