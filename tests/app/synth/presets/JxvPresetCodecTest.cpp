/*
 * Drives the codec between a JxvPreset and the extra bytes and parameters of a program slot. Two
 * presets that differ in every compared part are encoded, decoded, partly stored or merged, and a
 * comparison helper then tells which preset each part came from. In the codec calls a set mask bit
 * leaves that part of the destination alone, while in the helper a set bit selects the part to
 * compare, so the two are often complements within 0xFFFF. The last tests write damaged values
 * straight into the encoded bytes, at fixed offsets, and decode again.
 */
#include "synth/presets/ChunkField.h"
#include "synth/presets/JxvPresetCodec.h"
#include "synth/presets/PresetChunk.h"

#include "mppi/host/ProgramSlot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A preset whose every part differs from a default one and from make_b().
void fill(JxvPreset& p, float base, int tag)
{
	for (int i = 0; i < JxvPreset::NBR_PARAM; ++i)
	{
		// The values span 0.1215, so bases 0.1 and 0.5 give ranges that do not overlap (0.1 to
		// 0.2215 and 0.5 to 0.6215), and no parameter can match by chance.
		p.set_param(i, base + float(i) * 1e-4f);
	}
	p.set_polyphony(tag);
	p.get_varn_desc().set_varnix_preset(tag + 1);
	p.get_varn_desc().set_varnix_morph_time(float(tag) * 0.5f);
	p.get_varn_desc().set_varnix_sensitivity(float(tag) * 0.25f);
	p.set_nbr_midi_mod(2);
	for (int i = 0; i < 2; ++i)
	{
		mppi::PresetDescMidiMod mm;
		mm.set_param(tag * 10 + i);
		mm.set_src(tag);
		mm.set_curve(-1);
		// A multiple of 1/8 survives storage as a float without rounding, so levels can be
		// compared exactly after a round trip.
		mm.set_lvl(0.125 * tag);
		p.set_midi_mod(i, mm);
	}
	p.set_nbr_lfo(3);
	for (int i = 0; i < 3; ++i)
	{
		// Steps of 1/16 fit the stored 16-bit phase exactly: tag 5 gives 0.3125, 0.5625 and
		// 0.8125. From tag 8 on the third phase reaches 1.0 and would wrap when encoded.
		p.set_lfo_phase(i, 0.25 * i + 0.0625 * tag);
	}
	p.get_spl_set(0).set_activity(true);
	p.get_spl_set(0).set_id(tag * 100);
	p.get_spl_set(0).set_name(("^/spl" + std::to_string(tag) + ".wav").c_str());
	p.set_auth_name(("author " + std::to_string(tag)).c_str());
}

std::string author(JxvPreset const& p)
{
	char buf[1024];
	p.get_auth_name(buf, sizeof(buf));
	return buf;
}

// Compares the parts of a preset that a mask selects.
void expect_parts_equal(JxvPreset const& a, JxvPreset const& b, int64_t flags)
{
	for (int64_t flag = 1; flag <= 0x8000; flag <<= 1)
	{
		if ((flags & flag) == 0)
		{
			continue;
		}
		SCOPED_TRACE(flag);
		int64_t f1, e1, f2, e2;
		// A part owns up to two half-open parameter ranges. Parts without parameters give empty
		// ranges, and the switch below compares their other fields.
		JxvPresetCodec::get_param_range(flag, f1, e1, f2, e2);
		for (int64_t i = f1; i < e1; ++i) ASSERT_EQ(a.get_param(int(i)), b.get_param(int(i))) << i;
		for (int64_t i = f2; i < e2; ++i) ASSERT_EQ(a.get_param(int(i)), b.get_param(int(i))) << i;
		switch (flag)
		{
		case 0x0080: EXPECT_EQ(a.get_polyphony(), b.get_polyphony()); break;
		case 0x1000:
			EXPECT_EQ(a.get_varn_desc().get_varnix_preset(), b.get_varn_desc().get_varnix_preset());
			EXPECT_EQ(a.get_varn_desc().get_varnix_morph_time(), b.get_varn_desc().get_varnix_morph_time());
			ASSERT_EQ(a.get_nbr_midi_mod(), b.get_nbr_midi_mod());
			for (int i = 0; i < a.get_nbr_midi_mod(); ++i)
			{
				EXPECT_EQ(a.get_midi_mod(i).get_param(), b.get_midi_mod(i).get_param());
				EXPECT_EQ(a.get_midi_mod(i).get_lvl(), b.get_midi_mod(i).get_lvl());
			}
			break;
		case 0x2000:
			EXPECT_STREQ(a.get_spl_set(0).use_name(), b.get_spl_set(0).use_name());
			EXPECT_EQ(a.get_spl_set(0).get_id(), b.get_spl_set(0).get_id());
			EXPECT_EQ(a.get_spl_set(1).is_active(), b.get_spl_set(1).is_active());
			break;
		case 0x4000: EXPECT_EQ(author(a), author(b)); break;
		case 0x8000:
			ASSERT_EQ(a.get_nbr_lfo(), b.get_nbr_lfo());
			for (int i = 0; i < a.get_nbr_lfo(); ++i) EXPECT_EQ(a.get_lfo_phase(i), b.get_lfo_phase(i));
			break;
		default: break;
		}
	}
}

}  // namespace

TEST(JxvPresetCodecRanges, flags_cover_every_parameter_once)
{
	// Counts the visits per parameter: 0 would be a gap between the parts, 2 an overlap.
	std::vector<int> seen(1216, 0);
	for (int64_t flag = 1; flag <= 0x8000; flag <<= 1)
	{
		int64_t f1, e1, f2, e2;
		JxvPresetCodec::get_param_range(flag, f1, e1, f2, e2);
		for (int64_t i = f1; i < e1; ++i) ++seen[size_t(i)];
		for (int64_t i = f2; i < e2; ++i) ++seen[size_t(i)];
	}
	for (int i = 0; i < 1216; ++i) ASSERT_EQ(seen[size_t(i)], 1) << i;

	// Starting from 9 shows that the call writes all four outputs, also for a part that has no
	// parameters.
	int64_t f1 = 9, e1 = 9, f2 = 9, e2 = 9;
	JxvPresetCodec::get_param_range(0x0040, f1, e1, f2, e2);
	EXPECT_EQ((std::vector<int64_t>{ f1, e1, f2, e2 }), (std::vector<int64_t>{ 632, 649, 652, 1216 }));
	JxvPresetCodec::get_param_range(0x0080, f1, e1, f2, e2);
	EXPECT_EQ((std::vector<int64_t>{ f1, e1, f2, e2 }), (std::vector<int64_t>{ 0, 0, 0, 0 }));
}

TEST(JxvPresetCodecRoundTrip, decode_of_encode_gives_the_preset_back)
{
	JxvPreset a;
	fill(a, 0.1f, 5);
	// An inactive set is not stored with its old contents: it comes back inactive with id 0, as
	// checked below.
	a.get_spl_set(1).set_activity(false);
	mppi::ProgramSlot prog;
	prog.set_name("keep");
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(a, prog);
	EXPECT_STREQ(prog.get_name(), "keep");

	JxvPreset b;
	codec.program_slot_to_jxv_preset(prog, b);
	expect_parts_equal(a, b, 0xFFFF);
	EXPECT_EQ(b.get_spl_set(0).get_id(), 500);
	EXPECT_FALSE(b.get_spl_set(1).is_active());
	EXPECT_EQ(b.get_spl_set(1).get_id(), 0);

	// Encoding again gives the same bytes.
	mppi::ProgramSlot again;
	codec.jxv_preset_to_program_slot(b, again);
	// Compares the whole block, unused entries included, so encoding must leave no byte undefined.
	EXPECT_EQ(0, std::memcmp(prog.use_extra_byte_buf(), again.use_extra_byte_buf(), 16788));
}

TEST(JxvPresetCodecRoundTrip, phases_and_levels_in_stored_precision)
{
	JxvPreset a;
	a.set_nbr_lfo(2);
	a.set_lfo_phase(0, 0.5);
	a.set_lfo_phase(1, 1.0);
	a.set_nbr_midi_mod(1);
	mppi::PresetDescMidiMod mm;
	mm.set_lvl(0.1);
	a.set_midi_mod(0, mm);
	mppi::ProgramSlot prog;
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(a, prog);
	JxvPreset b;
	codec.program_slot_to_jxv_preset(prog, b);
	EXPECT_EQ(b.get_lfo_phase(0), 0.5);
	EXPECT_EQ(b.get_lfo_phase(1), 0.0);
	EXPECT_EQ(b.get_midi_mod(0).get_lvl(), double(0.1f));
}

TEST(JxvPresetCodecMask, masks_select_parts)
{
	JxvPreset a, b;
	fill(a, 0.1f, 1);
	fill(b, 0.5f, 2);
	JxvPresetCodec codec;
	mppi::ProgramSlot prog_a, prog_b;
	codec.jxv_preset_to_program_slot(a, prog_a);
	codec.jxv_preset_to_program_slot(b, prog_b);

	// Decoding with every bit set changes nothing.
	JxvPreset d = b;
	codec.program_slot_to_jxv_preset(prog_a, d, 0xFFFF);
	expect_parts_equal(d, b, 0xFFFF);

	// One part at a time: exactly that part comes from the program.
	for (int64_t flag = 1; flag <= 0x8000; flag <<= 1)
	{
		SCOPED_TRACE(flag);
		JxvPreset e = b;
		// Clears just one bit of the mask: for flag 0x0002 it is 0xFFFD, so fifteen parts of e
		// must still be those of b.
		codec.program_slot_to_jxv_preset(prog_a, e, ~flag & 0xFFFF);
		expect_parts_equal(e, a, flag);
		expect_parts_equal(e, b, ~flag & 0xFFFF);
	}

	// Partial store leaving the samples to the program.
	mppi::ProgramSlot p = prog_b;
	codec.jxv_preset_to_program_slot(a, p, 0x2000);
	codec.program_slot_to_jxv_preset(p, d);
	expect_parts_equal(d, a, 0xFFFF & ~0x2000);
	expect_parts_equal(d, b, 0x2000);

	// All sixteen bits: the program's parts stay.
	p = prog_b;
	codec.jxv_preset_to_program_slot(a, p, 0xFFFF);
	codec.program_slot_to_jxv_preset(p, d);
	expect_parts_equal(d, b, 0xFFFF);
}

TEST(JxvPresetCodecMask, merge_takes_selected_parts_of_the_source)
{
	JxvPreset a, b, d;
	fill(a, 0.1f, 1);
	fill(b, 0.5f, 2);
	JxvPresetCodec codec;
	mppi::ProgramSlot src, dst;
	codec.jxv_preset_to_program_slot(a, src);
	codec.jxv_preset_to_program_slot(b, dst);
	dst.set_name("dest");
	dst.set_flags(3);

	mppi::ProgramSlot m = dst;
	codec.merge_program_slot(m, src, 0);
	codec.program_slot_to_jxv_preset(m, d);
	expect_parts_equal(d, a, 0xFFFF);
	EXPECT_STREQ(m.get_name(), "dest");

	m = dst;
	codec.merge_program_slot(m, src, 0xFFFF);
	codec.program_slot_to_jxv_preset(m, d);
	expect_parts_equal(d, b, 0xFFFF);

	m = dst;
	// 0x87FF excludes bits 0 to 10 and bit 15. The remaining 0x7800, bits 11 to 14, is what the
	// source must supply.
	codec.merge_program_slot(m, src, 0x87FF);
	codec.program_slot_to_jxv_preset(m, d);
	expect_parts_equal(d, a, 0x7800);
	expect_parts_equal(d, b, 0x87FF);
}

TEST(JxvPresetCodecAuthor, author_is_bounded)
{
	JxvPreset a, b;
	a.set_auth_name(std::string(100, 'x').c_str());
	// The direct copy between presets cuts the author to 63 characters too, leaving one of the 64
	// bytes for the terminating zero.
	JxvPresetCodec::jxv_to_jxv(a, b, 0);
	EXPECT_EQ(author(b), std::string(63, 'x'));

	mppi::ProgramSlot prog;
	JxvPresetCodec codec;
	b.set_auth_name("old");
	codec.jxv_preset_to_program_slot(b, prog);
	// 16724 is where the author data begins, after the 8-byte header at 16716.
	auto stored = [&] { return std::string(reinterpret_cast<char const*>(prog.use_extra_byte_buf() + 16724)); };
	const std::string long_name(199, 'y');
	struct Case { long len; std::string expect; };
	// The length counts the terminating zero: 0 changes nothing, 1 leaves room for the zero alone,
	// 4 stores three characters. The cases run in order on the same program, so the last one also
	// shows a short name replacing a longer one.
	const Case cases[] = { { 0, "old" }, { 1, "" }, { 200, std::string(63, 'y') }, { 4, "yyy" } };
	for (Case const& c : cases)
	{
		codec.set_author_name(prog, long_name.c_str(), c.len);
		EXPECT_EQ(stored(), c.expect) << c.len;
		EXPECT_EQ(prog.use_extra_byte_buf()[16724 + 63], 0);
	}

	// A program without chunks is left alone.
	mppi::ProgramSlot bare;
	codec.set_author_name(bare, "z", 2);
	EXPECT_EQ(bare.get_extra_byte_size(), 0);
}

// Outside chunks: counts capped, indices out of range skipped, a missing
// chunk keeps what the preset held.
TEST(JxvPresetCodecOutsideInput, bad_counts_and_missing_chunks)
{
	JxvPreset a;
	fill(a, 0.1f, 1);
	mppi::ProgramSlot prog;
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(a, prog);
	// Points into the program's own bytes, so each write below changes what the next decode reads.
	unsigned char* b = prog.use_extra_byte_buf();
	ChunkField::write_u32(b + 2108, 5000);           // n beyond 1216
	ChunkField::write_u32(b + 11848, 0x80000000u);   // m negative
	JxvPreset d;
	codec.program_slot_to_jxv_preset(prog, d);
	EXPECT_EQ(d.get_nbr_midi_mod(), 1216);
	EXPECT_EQ(d.get_nbr_lfo(), 0);

	// Two entries of 4 bytes, each beginning with its index. Both indices are invalid, so no phase
	// is written and the 0.75 set below must survive, yet the count still becomes 2.
	ChunkField::write_u32(b + 11848, 2);
	ChunkField::write_u16(b + 11852, 0xFFFF);       // index -1
	ChunkField::write_u16(b + 11856, 1216);         // index past the end
	d.set_lfo_phase(0, 0.75);
	codec.program_slot_to_jxv_preset(prog, d);
	EXPECT_EQ(d.get_nbr_lfo(), 2);
	EXPECT_EQ(d.get_lfo_phase(0), 0.75);

	// Without "MISC" the polyphony stays; a short program keeps the rest.
	std::memcpy(b + 2076, "XXXX", 4);
	// With ten parameters in the program, number 5 is taken from it and number 500 keeps the value
	// from fill().
	prog.set_nbr_param(10);
	JxvPreset e;
	fill(e, 0.9f, 9);
	codec.program_slot_to_jxv_preset(prog, e);
	EXPECT_EQ(e.get_polyphony(), 9);
	EXPECT_EQ(e.get_param(5), a.get_param(5));
	EXPECT_EQ(e.get_param(500), 0.9f + 500 * 1e-4f);
}
