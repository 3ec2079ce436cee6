#pragma once

#include "synth/presets/ChunkScan.h"

// Finds the chunks of a program's extra bytes without copying them: the
// pointers lead into the parsed buffer, which must stay unchanged while they
// are used. The buffer is outside input: a chunk is recorded only when its
// data lie inside the buffer and are at least as long as its layout.
class PresetChunkPreformated
{
public:
	enum Err
	{
		Err_BAD_CHUNK = ChunkScan::Err_BAD_CHUNK,
		Err_DUPLICATE = ChunkScan::Err_DUPLICATE,
		Err_NOT_PRESET = ChunkScan::Err_NOT_PRESET
	};

	PresetChunkPreformated() = default;
	virtual ~PresetChunkPreformated() = default;

	// 0 or one of Err.
	int parse_chunk(unsigned char const* buf_ptr, long len);
	void clear();

	unsigned char const* use_sample_set() const { return _sample_set_ptr; }
	unsigned char const* use_misc() const { return _misc_ptr; }
	unsigned char const* use_midi_mod_set() const { return _midi_mod_set_ptr; }
	unsigned char const* use_lfo_phase_set() const { return _lfo_phase_set_ptr; }
	unsigned char const* use_author_name() const { return _author_name_ptr; }
	// The data length of the MIDI modulation chunk; 0 without one.
	long get_midi_mod_set_size() const { return _midi_mod_set_size; }

private:
	unsigned char const* _sample_set_ptr = nullptr;
	unsigned char const* _misc_ptr = nullptr;
	unsigned char const* _midi_mod_set_ptr = nullptr;
	unsigned char const* _lfo_phase_set_ptr = nullptr;
	unsigned char const* _author_name_ptr = nullptr;
	long _midi_mod_set_size = 0;
};
