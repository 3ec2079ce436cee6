#include "fuzz/Targets.h"

#include "MidiScore.h"

#include <cmath>
#include <string>

using render_host::MidiScore;

namespace plx_fuzz
{

namespace
{

// A score read or refused: refused gives no events, read gives events in
// time order, at finite non-negative times, with MIDI data bytes.
void check_score(MidiScore const& score, int ret, char const* what_0)
{
	auto const& events = score.events();
	if (ret != MidiScore::Err_OK)
	{
		require(events.empty(), what_0);
		return;
	}
	require(events.size() <= MidiScore::MAX_EVENTS, what_0);
	double last = 0;
	for (auto const& e : events)
	{
		require(std::isfinite(e.time_s) && e.time_s >= last, what_0);
		require(e.len >= 1 && e.len <= 3 && (e.data[0] & 0x80) != 0, what_0);
		for (int k = 1; k < e.len; ++k)
		{
			require(e.data[k] < 0x80, what_0);
		}
		last = e.time_s;
	}
}

void run_smf(uint8_t const* data_ptr, size_t len)
{
	MidiScore score;
	std::string err;
	const int ret = score.parse_smf(data_ptr, len, err);
	check_score(score, ret, "score: MIDI file read whole or refused");
}

void run_text(uint8_t const* data_ptr, size_t len)
{
	MidiScore score;
	std::string err;
	const int ret = score.parse_text(std::string(reinterpret_cast<char const*>(data_ptr), len), err);
	check_score(score, ret, "score: text score read whole or refused");
}

void put_be(Bytes& dst, uint32_t v, int n)
{
	for (int s = 8 * (n - 1); s >= 0; s -= 8)
	{
		dst.push_back(uint8_t(v >> s));
	}
}

void put_chunk(Bytes& dst, char const* tag_0, Bytes const& body)
{
	dst.insert(dst.end(), tag_0, tag_0 + 4);
	put_be(dst, uint32_t(body.size()), 4);
	dst.insert(dst.end(), body.begin(), body.end());
}

// No writer of MIDI files here: the files are put together as the format
// says, one of format 0 and one of format 1 with a tempo track, running
// status, a long delta and a system exclusive message.
std::vector<Bytes> make_smf_seeds()
{
	const Bytes track0 = {
		0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,
		0x00, 0x90, 60, 100, 0x60, 60, 0,
		0x81, 0x40, 0xB0, 7, 90,
		0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7,
		0x00, 0xFF, 0x2F, 0x00 };
	Bytes f0;
	put_chunk(f0, "MThd", { 0, 0, 0, 1, 0, 96 });
	put_chunk(f0, "MTrk", track0);

	const Bytes tempo = { 0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x83, 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00 };
	const Bytes notes = {
		0x00, 0x91, 64, 80, 0x00, 67, 80, 0x83, 0x60, 0x81, 64, 0, 0x00, 0x81, 67, 0,
		0x10, 0xE1, 0x00, 0x40, 0x00, 0xC1, 5, 0x00, 0xFF, 0x2F, 0x00 };
	Bytes f1;
	put_chunk(f1, "MThd", { 0, 1, 0, 2, 0, 96 });
	put_chunk(f1, "MTrk", tempo);
	put_chunk(f1, "MTrk", notes);
	return { f0, f1 };
}

std::vector<Bytes> make_text_seeds()
{
	return {
		to_bytes("# a chord, then a control\nnote 0 1 60 100\nnote 0.5 0.25 64\ncc 1.5 7 90 2\n"),
		to_bytes("note 0 2 127 1 16\n  note 1e-3 0.5 0\ncc 0 64 127\ncc 3 64 0\n"),
	};
}

}  // namespace

Target const score_smf { "score_smf", &run_smf, &make_smf_seeds };
Target const score_text { "score_text", &run_text, &make_text_seeds };

}  // namespace plx_fuzz
