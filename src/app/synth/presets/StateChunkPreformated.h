#pragma once

#include "synth/presets/ChunkScan.h"

// Finds the chunks of a plug-in state block without copying them, by the
// rules of the program chunk parser: pointers into the parsed buffer, which
// must stay unchanged while they are used.
class StateChunkPreformated
{
public:
	StateChunkPreformated() = default;
	virtual ~StateChunkPreformated() = default;

	// 0 or one of ChunkScan::Err.
	int parse_chunk(unsigned char const* buf_ptr, long len);
	void clear();

	unsigned char const* use_settings_data() const { return _settings_ptr; }
	unsigned char const* use_bank_data() const { return _bank_ptr; }
	unsigned char const* use_varnix_state() const { return _varnix_ptr; }
	// Data sizes of the recorded chunks; 0 when absent.
	long get_settings_size() const { return _settings_size; }
	long get_bank_size() const { return _bank_size; }

private:
	unsigned char const* _settings_ptr = nullptr;
	unsigned char const* _bank_ptr = nullptr;
	unsigned char const* _varnix_ptr = nullptr;
	long _settings_size = 0;
	long _bank_size = 0;
};
