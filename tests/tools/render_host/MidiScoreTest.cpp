/*
 * Tests the score reader `MidiScore` through its two parsers, one for text lines and one for the
 * bytes of a Standard MIDI File. The binary inputs are built in memory: `make_smf` joins chunks
 * into one valid file, which the tempo test reads as it is, the damage test cuts or patches, and
 * the mutation test scrambles. A parse returns 0 or an error code with a message in `err`, and the
 * tests then look at `events()`, which they expect in time order, or unchanged after an error.
 */
#include "MidiScore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{

using render_host::MidiScore;
using render_host::ScoreEvent;

// Big-endian, highest byte first: `be(6, 4)` gives 00 00 00 06. Keep `n` at 4 or less, since
// shifting a 32-bit value by 32 or more is undefined.
std::vector<uint8_t> be(uint32_t v, int n)
{
	std::vector<uint8_t> out;
	for (int k = n - 1; k >= 0; --k)
	{
		out.push_back(uint8_t(v >> (8 * k)));
	}
	return out;
}

// The two vectors must be different ones: `insert` may not take its range from the vector it
// grows.
void append(std::vector<uint8_t>& dst, std::vector<uint8_t> const& src)
{
	dst.insert(dst.end(), src.begin(), src.end());
}

// Four tag characters without the terminator, then the length of the body alone. A header with its
// 6-byte body thus takes 14 bytes, and the damage test's fixed offsets rely on that.
std::vector<uint8_t> chunk(const char* tag, std::vector<uint8_t> const& body)
{
	std::vector<uint8_t> out(tag, tag + 4);
	append(out, be(uint32_t(body.size()), 4));
	append(out, body);
	return out;
}

// Format 1, 96 ticks a quarter: a tempo track (120 then 60 bpm at beat 1)
// and a note track using running status and a long delta.
std::vector<uint8_t> make_smf()
{
	std::vector<uint8_t> file = chunk("MThd", { 0, 1, 0, 2, 0, 96 });
	append(file, chunk("MTrk", {
		0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,      // 500000 us
		0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,      // at tick 96: 1000000 us
		0x00, 0xFF, 0x2F, 0x00 }));
	// The top bit of a delta byte says another follows, so 0x81 0x40 is 1 * 128 + 64 = 192 ticks.
	// The sysex ends running status, so the program change after it carries its own status byte.
	append(file, chunk("MTrk", {
		0x00, 0x90, 60, 100,
		0x00, 64, 90,                                  // running status
		0x81, 0x40, 0x80, 60, 0,                       // delta 192
		0x00, 0xF0, 0x02, 0x7E, 0xF7,                  // sysex, skipped
		0x00, 0xC0, 5,
		0x00, 0xFF, 0x2F, 0x00 }));
	return file;
}

TEST(MidiScore, text_score_notes_and_controllers)
{
	MidiScore score;
	std::string err;
	ASSERT_EQ(score.parse_text("# chord\nnote 0 1 60\nnote 0.5 0.25 64 90 2\n\ncc 0.1 7 100 # volume\n", err), 0) << err;
	auto const& ev = score.events();
	// Each note gives an on and an off, the controller one event. By time they fall at 0, 0.1,
	// 0.5, 0.75 and 1.0 s, so the controller, written last, comes second.
	ASSERT_EQ(ev.size(), 5u);
	EXPECT_EQ(ev[0].data[0], 0x90);
	// The first note names no velocity and gets 100.
	EXPECT_EQ(ev[0].data[2], 100);
	EXPECT_EQ(ev[1].data[0], 0xB0);
	// Channels count from 1 in the text and from 0 in the status byte, so channel 2 gives 0x91.
	EXPECT_EQ(ev[2].data[0], 0x91);
	EXPECT_DOUBLE_EQ(ev[3].time_s, 0.75);
	EXPECT_EQ(ev[3].data[0], 0x81);
	EXPECT_DOUBLE_EQ(score.get_end_time(), 1.0);
}

// Pressure is a two-byte message; a bend's 14 bits go low seven first.
TEST(MidiScore, text_score_pressure_and_bends)
{
	struct Case { const char* text; uint8_t b0; uint8_t b1; uint8_t b2; int len; };
	// A bend is stored with 8192 added: 0 becomes 0x2000, sent as 0x00 0x40, and 8191 becomes
	// 0x3FFF, sent as 0x7F 0x7F.
	for (Case c : { Case { "pressure 0.5 100\n", 0xD0, 100, 0, 2 }, Case { "pressure 0 0 3\n", 0xD2, 0, 0, 2 },
	                Case { "bend 0 0\n", 0xE0, 0x00, 0x40, 3 }, Case { "bend 0 -8192 16\n", 0xEF, 0x00, 0x00, 3 },
	                Case { "bend 0 8191\n", 0xE0, 0x7F, 0x7F, 3 }, Case { "bend 0 1\n", 0xE0, 0x01, 0x40, 3 } })
	{
		MidiScore score;
		std::string err;
		ASSERT_EQ(score.parse_text(c.text, err), 0) << c.text << err;
		ASSERT_EQ(score.events().size(), 1u) << c.text;
		ScoreEvent const& ev = score.events()[0];
		EXPECT_EQ(ev.len, c.len) << c.text;
		EXPECT_EQ(ev.data[0], c.b0) << c.text;
		EXPECT_EQ(ev.data[1], c.b1) << c.text;
		if (c.len == 3)
		{
			EXPECT_EQ(ev.data[2], c.b2) << c.text;
		}
	}
}

TEST(MidiScore, text_score_errors_name_the_line_and_keep_nothing)
{
	struct Case { const char* text; int code; };
	// Unknown words, missing fields and `nan` are syntax errors; readable numbers outside their
	// limits are range errors. Velocity 0 is among these, as a MIDI note-on with velocity 0 means
	// note-off.
	for (Case c : { Case { "note 0 1 128\n", MidiScore::Err_RANGE }, Case { "note 0 1\n", MidiScore::Err_SYNTAX },
	                Case { "note 0 0 60\n", MidiScore::Err_RANGE }, Case { "note -1 1 60\n", MidiScore::Err_RANGE },
	                Case { "note nan 1 60\n", MidiScore::Err_SYNTAX }, Case { "note 0 1 60 0\n", MidiScore::Err_RANGE },
	                Case { "cc 0 7 200\n", MidiScore::Err_RANGE }, Case { "play 0 1 60\n", MidiScore::Err_SYNTAX },
	                Case { "note 0 1 60 100 17\n", MidiScore::Err_RANGE }, Case { "pressure 0 128\n", MidiScore::Err_RANGE },
	                Case { "pressure 0\n", MidiScore::Err_SYNTAX }, Case { "bend 0 8192\n", MidiScore::Err_RANGE },
	                Case { "bend 0 -8193 1\n", MidiScore::Err_RANGE }, Case { "bend 0 0 0\n", MidiScore::Err_RANGE } })
	{
		MidiScore score;
		// One key gives two events, on and off. The count of 2 after the parse shows both that
		// they survived and that the valid first line of the refused text was not added.
		score.add_chord({ 1 }, 0, 1, 100);
		std::string err;
		EXPECT_EQ(score.parse_text(std::string("note 0 1 60\n") + c.text, err), c.code) << c.text;
		EXPECT_EQ(err.rfind("line 2:", 0), 0u) << err;
		EXPECT_EQ(score.events().size(), 2u) << "the earlier content stays";
	}
}

TEST(MidiScore, standard_midi_file_with_tempo_map_and_running_status)
{
	const std::vector<uint8_t> file = make_smf();
	MidiScore score;
	std::string err;
	ASSERT_EQ(score.parse_smf(file.data(), file.size(), err), 0) << err;
	auto const& ev = score.events();
	// Two note-ons, a note-off and the program change; tempo, end-of-track and sysex give no
	// event.
	ASSERT_EQ(ev.size(), 4u);
	EXPECT_EQ(ev[0].data[1], 60);
	EXPECT_EQ(ev[1].data[1], 64);
	EXPECT_EQ(ev[1].data[2], 90);
	// Tick 192: one beat at 120 bpm, one at 60 bpm.
	EXPECT_EQ(ev[2].data[0], 0x80);
	EXPECT_DOUBLE_EQ(ev[2].time_s, 1.5);
	EXPECT_EQ(ev[3].data[0], 0xC0);
	EXPECT_EQ(ev[3].len, 2);
}

TEST(MidiScore, damaged_midi_files_are_refused)
{
	const std::vector<uint8_t> good = make_smf();
	struct Case { const char* what; std::vector<uint8_t> bytes; int code; };
	std::vector<Case> cases;
	cases.push_back({ "empty", {}, MidiScore::Err_FORMAT });
	cases.push_back({ "header only", std::vector<uint8_t>(good.begin(), good.begin() + 14), MidiScore::Err_TRUNCATED });
	// Takes off the 4-byte end-of-track event and the program number before it, while the chunk's
	// length still counts them.
	cases.push_back({ "cut in a track", std::vector<uint8_t>(good.begin(), good.end() - 5), MidiScore::Err_TRUNCATED });
	std::vector<uint8_t> smpte = good;
	// Byte 12 is the high byte of the division, after 8 bytes of chunk head, the format and the
	// track count. Its top bit selects SMPTE time.
	smpte[12] = 0xE7;
	cases.push_back({ "SMPTE division", smpte, MidiScore::Err_FORMAT });
	std::vector<uint8_t> fmt2 = good;
	fmt2[9] = 2;
	cases.push_back({ "format 2", fmt2, MidiScore::Err_FORMAT });
	std::vector<uint8_t> vlq = chunk("MThd", { 0, 0, 0, 1, 0, 96 });
	// A delta has at most four bytes, and here the fourth still announces another.
	append(vlq, chunk("MTrk", { 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x90, 60, 100 }));
	cases.push_back({ "five-byte delta", vlq, MidiScore::Err_TRUNCATED });
	std::vector<uint8_t> meta = chunk("MThd", { 0, 0, 0, 1, 0, 96 });
	// The meta event claims 0x7F = 127 bytes where one is left.
	append(meta, chunk("MTrk", { 0x00, 0xFF, 0x01, 0x7F, 'a' }));
	cases.push_back({ "meta longer than its track", meta, MidiScore::Err_TRUNCATED });
	std::vector<uint8_t> orphan = chunk("MThd", { 0, 0, 0, 1, 0, 96 });
	append(orphan, chunk("MTrk", { 0x00, 60, 100 }));
	cases.push_back({ "data without status", orphan, MidiScore::Err_FORMAT });
	for (Case const& c : cases)
	{
		MidiScore score;
		std::string err;
		EXPECT_EQ(score.parse_smf(c.bytes.data(), c.bytes.size(), err), c.code) << c.what;
		EXPECT_FALSE(err.empty()) << c.what;
		EXPECT_TRUE(score.events().empty()) << c.what;
	}
}

// Seeded mutations of valid inputs: every result is either a clean error or
// events whose bytes are valid MIDI and whose times are finite and ordered.
TEST(MidiScore, seeded_mutations_never_read_out_of_bounds)
{
	// The fixed seed repeats the same inputs on every run, so a failure can be reproduced.
	std::mt19937 rng(24);
	const std::vector<uint8_t> smf = make_smf();
	const std::string text = "note 0 1 60\nnote 0.5 0.25 64 90 2\ncc 0.1 7 100\n";
	for (int round = 0; round < 3000; ++round)
	{
		std::vector<uint8_t> bytes = smf;
		std::string txt = text;
		const int nbr_mut = 1 + int(rng() % 6);
		for (int m = 0; m < nbr_mut; ++m)
		{
			switch (rng() % 4)
			{
			case 0: bytes[rng() % bytes.size()] = uint8_t(rng()); break;
			// The size may drop to 0; one byte is put back so that the next mutation does not take
			// a remainder by zero.
			case 1: bytes.resize(rng() % (bytes.size() + 1)); if (bytes.empty()) bytes.push_back(0); break;
			case 2: bytes.insert(bytes.begin() + long(rng() % bytes.size()), uint8_t(rng())); break;
			default: txt[rng() % txt.size()] = char(rng() % 128); break;
			}
		}
		// An exact-size copy, so the sanitizer sees any read past the end.
		std::vector<uint8_t> exact(bytes);
		exact.shrink_to_fit();
		for (int kind = 0; kind < 2; ++kind)
		{
			MidiScore score;
			std::string err;
			const int ret = (kind == 0) ? score.parse_smf(exact.data(), exact.size(), err) : score.parse_text(txt, err);
			if (ret != 0)
			{
				EXPECT_TRUE(score.events().empty());
				continue;
			}
			// Starting at 0 also rules out a negative first time.
			double last = 0;
			for (auto const& e : score.events())
			{
				ASSERT_TRUE(std::isfinite(e.time_s));
				ASSERT_GE(e.time_s, last);
				// A status byte has its top bit set and data bytes have it clear. The third byte
				// is checked for two-byte messages too, so it must hold a valid value even there.
				ASSERT_NE(e.data[0] & 0x80, 0);
				ASSERT_EQ(e.data[1] & 0x80, 0);
				ASSERT_EQ(e.data[2] & 0x80, 0);
				last = e.time_s;
			}
		}
	}
}

}  // namespace
