#pragma once

// The MIDI a render plays: read from a small text score or a Standard MIDI
// File. Both are outside input: every read is bounded by the bytes there, and
// a bad file gives a clear error and no events.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace render_host
{

struct ScoreEvent
{
	double time_s;
	uint8_t data[3];
	int len;
};

class MidiScore
{
public:
	enum Err
	{
		Err_OK = 0,
		Err_SYNTAX = -1,
		Err_RANGE = -2,
		Err_TRUNCATED = -3,
		Err_FORMAT = -4,
		Err_TOO_LARGE = -5,
		Err_FILE = -6
	};

	static constexpr size_t MAX_EVENTS = 1'000'000;
	static constexpr size_t MAX_FILE_SIZE = 64 * 1024 * 1024;

	// One command a line, '#' starts a comment, times and lengths in seconds:
	//   note <start> <length> <key 0-127> [velocity 1-127, default 100] [channel 1-16]
	//   cc <time> <controller 0-127> <value 0-127> [channel 1-16]
	//   pressure <time> <channel pressure 0-127> [channel 1-16]
	//   bend <time> <pitch bend -8192 to 8191, 0 centred> [channel 1-16]
	int parse_text(std::string const& text, std::string& err_msg);
	// Formats 0 and 1, ticks per quarter note; tempo changes of any track apply.
	int parse_smf(const uint8_t* data, size_t len, std::string& err_msg);
	// By extension: ".mid"/".midi" as a MIDI file, anything else as a text score.
	int load_file(std::string const& path, std::string& err_msg);

	void add_chord(std::vector<int> const& keys, double start_s, double length_s, int velocity);

	// Sorted by time; at equal times, note-offs first.
	std::vector<ScoreEvent> const& events() const { return _events; }
	double get_end_time() const;

private:
	void add(double time_s, uint8_t status, uint8_t d1, uint8_t d2, int len);
	void sort_events();

	std::vector<ScoreEvent> _events;
};

}  // namespace render_host
