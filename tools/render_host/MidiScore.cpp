/*
 * Turns a text score or a Standard MIDI File into one list of channel messages timed in seconds.
 * load_file reads the bytes and hands them to parse_text or parse_smf. Each parser collects events
 * in a local list and moves it into _events only once the whole input is accepted, so a failed
 * parse leaves the earlier score as it was. Both parsers and add_chord finish with sort_events,
 * and get_end_time relies on that order.
 */
#include "MidiScore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace render_host
{

namespace
{

// A note-on with velocity 0 counts as a note-off too, as MIDI defines it; the channel bits are
// masked away first.
bool is_note_off(ScoreEvent const& e)
{
	const int type = e.data[0] & 0xF0;
	return type == 0x80 || (type == 0x90 && e.data[2] == 0);
}

// Reads the byte stream of a MIDI file without ever looking past its end.
class ByteReader
{
public:
	ByteReader(const uint8_t* data, size_t len) : _data(data), _len(len) {}

	// _pos never passes _len, so the subtraction cannot wrap; testing _pos + n instead could
	// overflow for a huge n.
	bool has(size_t n) const { return n <= _len - _pos; }
	size_t pos() const { return _pos; }
	size_t remaining() const { return _len - _pos; }
	bool u8(uint8_t& v) { if (! has(1)) return false; v = _data[_pos++]; return true; }
	// Big-endian, all or nothing: the length is checked before the first byte is taken. The bytes
	// 01 E0 read as two give 480.
	bool be(uint32_t& v, int nbr_bytes)
	{
		if (! has(size_t(nbr_bytes))) return false;
		v = 0;
		for (int k = 0; k < nbr_bytes; ++k)
		{
			v = (v << 8) | _data[_pos++];
		}
		return true;
	}
	// At most four bytes, 28 bits.
	bool vlq(uint32_t& v)
	{
		v = 0;
		// Seven bits a byte, high bit set while more follow: 81 48 gives 1 * 128 + 72 = 200. A
		// fourth byte that still asks for another is refused.
		for (int k = 0; k < 4; ++k)
		{
			uint8_t b = 0;
			if (! u8(b)) return false;
			v = (v << 7) | (b & 0x7F);
			if ((b & 0x80) == 0) return true;
		}
		return false;
	}
	bool skip(size_t n) { if (! has(n)) return false; _pos += n; return true; }
	// Moves on only when the four characters match.
	bool tag(const char* tag_0) { return has(4) && std::equal(tag_0, tag_0 + 4, _data + _pos) && skip(4); }

private:
	const uint8_t* _data;
	size_t _len;
	size_t _pos = 0;
};

// An event of a MIDI file before its time in seconds is known: either a tempo change (tempo_flag,
// with tempo_us in microseconds per quarter note) or a channel message in data and len.
struct TickEvent
{
	uint64_t tick;
	uint32_t order;
	bool tempo_flag;
	uint32_t tempo_us;
	uint8_t data[3];
	int len;
};

// The length counts the status byte. Only types 0xC0 and 0xD0 carry a single data byte.
int channel_len(uint8_t status)
{
	const int type = status & 0xF0;
	return (type == 0xC0 || type == 0xD0) ? 2 : 3;
}

}  // namespace

// Appends without sorting, so the caller has to run sort_events afterwards.
void MidiScore::add(double time_s, uint8_t status, uint8_t d1, uint8_t d2, int len)
{
	_events.push_back(ScoreEvent { time_s, { status, d1, d2 }, len });
}

void MidiScore::sort_events()
{
	// Note-offs go first so that a key struck again just as it ends is not cut: with "note 0 1 60"
	// and "note 1 1 60", the release at 1 s comes before the second strike. Being stable, the sort
	// leaves other events of equal time in the order they were added.
	std::stable_sort(_events.begin(), _events.end(), [] (ScoreEvent const& a, ScoreEvent const& b) {
		if (a.time_s != b.time_s)
		{
			return a.time_s < b.time_s;
		}
		return is_note_off(a) && ! is_note_off(b);
	});
}

double MidiScore::get_end_time() const
{
	return _events.empty() ? 0.0 : _events.back().time_s;
}

// Adds to the events already there, on channel 1.
void MidiScore::add_chord(std::vector<int> const& keys, double start_s, double length_s, int velocity)
{
	for (int key : keys)
	{
		// The velocity stays at 1 or more, since 0 would turn the note-on into a note-off.
		add(start_s, 0x90, uint8_t(key & 0x7F), uint8_t(std::clamp(velocity, 1, 127)), 3);
		add(start_s + length_s, 0x80, uint8_t(key & 0x7F), 0, 3);
	}
	sort_events();
}

int MidiScore::parse_text(std::string const& text, std::string& err_msg)
{
	std::vector<ScoreEvent> parsed;
	std::istringstream in(text);
	std::string line;
	int line_nbr = 0;
	auto fail = [&] (int code, const char* what) {
		err_msg = "line " + std::to_string(line_nbr) + ": " + what;
		return code;
	};
	while (std::getline(in, line))
	{
		++ line_nbr;
		// Without a '#', find gives npos and substr keeps the whole line.
		line = line.substr(0, line.find('#'));
		std::istringstream words(line);
		std::string cmd;
		if (! (words >> cmd))
		{
			continue;
		}
		// Room for two is asked whatever the command, as a note adds both its start and its end.
		if (parsed.size() + 2 > MAX_EVENTS)
		{
			return fail(Err_TOO_LARGE, "too many events");
		}
		double t = 0;
		if (cmd == "note")
		{
			double len = 0;
			int key = -1;
			if (! (words >> t >> len >> key))
			{
				return fail(Err_SYNTAX, "expected: note <start> <length> <key> [velocity] [channel]");
			}
			int vel = 100;
			int chn = 1;
			// Both are optional: at the end of the line the reads fail and the defaults stay. A
			// word that is no number stores 0, which the range check below refuses.
			words >> vel >> chn;
			// Non-finite times must not get through: a NaN would break the ordering sort_events
			// depends on.
			if (! std::isfinite(t) || ! std::isfinite(len) || t < 0 || len <= 0 || t + len > 1e6
			    || key < 0 || key > 127 || vel < 1 || vel > 127 || chn < 1 || chn > 16)
			{
				return fail(Err_RANGE, "value out of range");
			}
			const uint8_t c = uint8_t(chn - 1);
			parsed.push_back(ScoreEvent { t, { uint8_t(0x90 | c), uint8_t(key), uint8_t(vel) }, 3 });
			parsed.push_back(ScoreEvent { t + len, { uint8_t(0x80 | c), uint8_t(key), 0 }, 3 });
		}
		else if (cmd == "cc")
		{
			int ctrl = -1;
			int val = -1;
			if (! (words >> t >> ctrl >> val))
			{
				return fail(Err_SYNTAX, "expected: cc <time> <controller> <value> [channel]");
			}
			int chn = 1;
			words >> chn;
			if (! std::isfinite(t) || t < 0 || t > 1e6 || ctrl < 0 || ctrl > 127 || val < 0 || val > 127 || chn < 1 || chn > 16)
			{
				return fail(Err_RANGE, "value out of range");
			}
			parsed.push_back(ScoreEvent { t, { uint8_t(0xB0 | (chn - 1)), uint8_t(ctrl), uint8_t(val) }, 3 });
		}
		else if (cmd == "pressure" || cmd == "bend")
		{
			// Channel pressure 0-127; bend -8192 to 8191 around the centre.
			const bool bend_flag = (cmd == "bend");
			int val = -100000;
			if (! (words >> t >> val))
			{
				return fail(Err_SYNTAX, bend_flag ? "expected: bend <time> <value> [channel]"
				                                  : "expected: pressure <time> <value> [channel]");
			}
			int chn = 1;
			words >> chn;
			const int lo = bend_flag ? -8192 : 0;
			const int hi = bend_flag ? 8191 : 127;
			if (! std::isfinite(t) || t < 0 || t > 1e6 || val < lo || val > hi || chn < 1 || chn > 16)
			{
				return fail(Err_RANGE, "value out of range");
			}
			const uint8_t c = uint8_t(chn - 1);
			if (bend_flag)
			{
				// Shifts the bend to 0..16383 and splits it into two 7-bit halves, low one first:
				// 0 becomes 8192, sent as 0 and 64; 8191 becomes 16383, sent as 127 and 127.
				const int raw = val + 8192;
				parsed.push_back(ScoreEvent { t, { uint8_t(0xE0 | c), uint8_t(raw & 0x7F), uint8_t(raw >> 7) }, 3 });
			}
			else
			{
				parsed.push_back(ScoreEvent { t, { uint8_t(0xD0 | c), uint8_t(val), 0 }, 2 });
			}
		}
		else
		{
			return fail(Err_SYNTAX, "unknown command");
		}
	}
	_events = std::move(parsed);
	sort_events();
	return Err_OK;
}

int MidiScore::parse_smf(const uint8_t* data, size_t len, std::string& err_msg)
{
	ByteReader rd(data, len);
	uint32_t hdr_len = 0;
	uint32_t format = 0;
	uint32_t nbr_tracks = 0;
	uint32_t division = 0;
	// The header may be longer than the six bytes used here; the rest is skipped by its declared
	// length.
	if (! rd.tag("MThd") || ! rd.be(hdr_len, 4) || hdr_len < 6 || ! rd.be(format, 2)
	    || ! rd.be(nbr_tracks, 2) || ! rd.be(division, 2) || ! rd.skip(hdr_len - 6))
	{
		err_msg = "not a MIDI file or truncated header";
		return Err_FORMAT;
	}
	// The high bit of the division marks SMPTE frame timing. A division of 0 would end up as the
	// divisor in the tick conversion below.
	if (format > 1 || (division & 0x8000) != 0 || division == 0)
	{
		err_msg = "only formats 0 and 1 with ticks per quarter note are read";
		return Err_FORMAT;
	}

	std::vector<TickEvent> tick_events;
	uint32_t order = 0;
	for (uint32_t trk = 0; trk < nbr_tracks; ++trk)
	{
		uint32_t trk_len = 0;
		if (! rd.tag("MTrk") || ! rd.be(trk_len, 4) || ! rd.has(trk_len))
		{
			err_msg = "track " + std::to_string(trk) + " missing or truncated";
			return Err_TRUNCATED;
		}
		// The track gets a reader of its own, limited to its declared length, so a bad event
		// length cannot run into the next track. rd steps over the whole track at once, whatever
		// part of it gets read.
		ByteReader tr(data + rd.pos(), trk_len);
		rd.skip(trk_len);
		uint64_t tick = 0;
		uint8_t running = 0;
		bool end_flag = false;
		while (! end_flag && tr.remaining() > 0)
		{
			uint32_t delta = 0;
			uint8_t b = 0;
			if (! tr.vlq(delta) || ! tr.u8(b))
			{
				err_msg = "bad event in track " + std::to_string(trk);
				return Err_TRUNCATED;
			}
			// Ticks count from the start of the track, and each track starts again at 0, which
			// lets all of them be merged by tick later.
			tick += delta;
			if (b == 0xFF)
			{
				uint8_t type = 0;
				uint32_t meta_len = 0;
				if (! tr.u8(type) || ! tr.vlq(meta_len) || ! tr.has(meta_len))
				{
					err_msg = "bad meta event in track " + std::to_string(trk);
					return Err_TRUNCATED;
				}
				if (type == 0x51 && meta_len == 3)
				{
					uint32_t us = 0;
					tr.be(us, 3);
					// A tempo of 0 would stop the clock for all that follows, so it is passed
					// over.
					if (us > 0)
					{
						tick_events.push_back(TickEvent { tick, order++, true, us, {}, 0 });
					}
				}
				else
				{
					tr.skip(meta_len);
				}
				end_flag = (type == 0x2F);
			}
			else if (b == 0xF0 || b == 0xF7)
			{
				uint32_t sx_len = 0;
				if (! tr.vlq(sx_len) || ! tr.skip(sx_len))
				{
					err_msg = "bad system-exclusive event in track " + std::to_string(trk);
					return Err_TRUNCATED;
				}
				// System-exclusive data cancels running status; a data byte right after it is then
				// an error.
				running = 0;
			}
			else
			{
				uint8_t status = b;
				uint8_t d1 = 0;
				// Running status: a data byte where a status is due reuses the last one. After 90
				// 3C 64, the bytes 40 64 are another note-on, for key 0x40.
				if ((b & 0x80) == 0)
				{
					if (running == 0)
					{
						err_msg = "data byte without status in track " + std::to_string(trk);
						return Err_FORMAT;
					}
					status = running;
					d1 = b;
				}
				else if (b >= 0xF0)
				{
					err_msg = "system message in track " + std::to_string(trk);
					return Err_FORMAT;
				}
				else if (! tr.u8(d1))
				{
					err_msg = "truncated event in track " + std::to_string(trk);
					return Err_TRUNCATED;
				}
				running = status;
				const int ev_len = channel_len(status);
				uint8_t d2 = 0;
				if (ev_len == 3 && ! tr.u8(d2))
				{
					err_msg = "truncated event in track " + std::to_string(trk);
					return Err_TRUNCATED;
				}
				// For a two-byte message d2 is still 0 here, so one test serves both lengths.
				if ((d1 | d2) & 0x80)
				{
					err_msg = "data byte above 127 in track " + std::to_string(trk);
					return Err_FORMAT;
				}
				tick_events.push_back(TickEvent { tick, order++, false, 0, { status, d1, d2 }, ev_len });
			}
			// Checked after each event, so that a large file is refused before the list grows far;
			// tempo changes count too.
			if (tick_events.size() > MAX_EVENTS)
			{
				err_msg = "too many events";
				return Err_TOO_LARGE;
			}
		}
	}

	std::stable_sort(tick_events.begin(), tick_events.end(), [] (TickEvent const& a, TickEvent const& b) {
		return a.tick < b.tick;
	});
	std::vector<ScoreEvent> parsed;
	parsed.reserve(tick_events.size());
	// 120 quarter notes a minute, the format's tempo until the file sets one.
	double tempo_us = 500000;
	double time_s = 0;
	uint64_t last_tick = 0;
	for (TickEvent const& te : tick_events)
	{
		// Each gap is timed at the tempo in force before this event. With 480 ticks a quarter
		// note, 960 ticks at 500000 last 1 s; if the tempo then becomes 1000000, the next 480
		// ticks last 1 s as well. Events on one tick add nothing and share exactly the same time,
		// so sort_events can still put their note-offs first.
		time_s += double(te.tick - last_tick) * tempo_us * 1e-6 / double(division);
		last_tick = te.tick;
		if (te.tempo_flag)
		{
			tempo_us = te.tempo_us;
		}
		else
		{
			parsed.push_back(ScoreEvent { time_s, { te.data[0], te.data[1], te.data[2] }, te.len });
		}
	}
	_events = std::move(parsed);
	sort_events();
	return Err_OK;
}

int MidiScore::load_file(std::string const& path, std::string& err_msg)
{
	std::ifstream f(path, std::ios::binary);
	if (! f)
	{
		err_msg = "cannot open " + path;
		return Err_FILE;
	}
	std::vector<char> content;
	char buf[65536];
	// The last, short read fails but still has a count; the next one has none and ends the loop.
	// Checking the size after each buffer stops an oversized file early.
	while (f.read(buf, sizeof(buf)) || f.gcount() > 0)
	{
		content.insert(content.end(), buf, buf + f.gcount());
		if (content.size() > MAX_FILE_SIZE)
		{
			err_msg = path + " is larger than the score limit";
			return Err_TOO_LARGE;
		}
	}
	const auto ends_with = [&] (const char* ext_0) {
		const std::string ext(ext_0);
		// The size comparison comes first, since the subtraction would wrap on a path shorter than
		// the extension.
		return path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
	};
	if (ends_with(".mid") || ends_with(".midi") || ends_with(".MID"))
	{
		return parse_smf(reinterpret_cast<const uint8_t*>(content.data()), content.size(), err_msg);
	}
	return parse_text(std::string(content.begin(), content.end()), err_msg);
}

}  // namespace render_host
