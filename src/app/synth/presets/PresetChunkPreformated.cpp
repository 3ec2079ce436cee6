/*
 * Describes the chunks of interest in a table of ids, layout sizes and destination members, and
 * leaves the walk through the buffer to ChunkScan.
 */
#include "synth/presets/PresetChunkPreformated.h"

#include "synth/presets/PresetChunk.h"

#include "synth/presets/ChunkScan.h"

#include <iterator>

int PresetChunkPreformated::parse_chunk(unsigned char const* buf_ptr, long len)
{
	// The same parser serves one program after another, so a chunk absent from this buffer must
	// not leave a pointer into the previous one.
	clear();
	const ChunkScan::Known known_arr[] = {
		{ PresetChunk::_id_sample_set, PresetChunk::SIZE_SAMPLE_SET, &_sample_set_ptr, nullptr },
		{ PresetChunk::_id_misc, PresetChunk::SIZE_MISC, &_misc_ptr, nullptr },
		{ PresetChunk::_id_midi_mod_set, PresetChunk::SIZE_MIDI_MOD_SET, &_midi_mod_set_ptr, &_midi_mod_set_size },
		{ PresetChunk::_id_lfo_phase_set, PresetChunk::SIZE_LFO_PHASE_SET, &_lfo_phase_set_ptr, nullptr },
		{ PresetChunk::_id_author_name, PresetChunk::SIZE_AUTHOR_NAME, &_author_name_ptr, nullptr },
	};
	return ChunkScan::scan(buf_ptr, len, known_arr, int(std::size(known_arr)));
}

void PresetChunkPreformated::clear()
{
	_sample_set_ptr = nullptr;
	_misc_ptr = nullptr;
	_midi_mod_set_ptr = nullptr;
	_lfo_phase_set_ptr = nullptr;
	_author_name_ptr = nullptr;
	_midi_mod_set_size = 0;
}
