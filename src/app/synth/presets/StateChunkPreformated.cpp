/*
 * Clears the results of an earlier parse, then lets ChunkScan note where the program, bank and
 * settings chunks lie in the buffer. The settings size stays local, since that record has a fixed
 * layout.
 */
#include "synth/presets/StateChunkPreformated.h"

#include "synth/presets/StateChunk.h"

#include <iterator>

int StateChunkPreformated::parse_chunk(unsigned char const* buf_ptr, long len)
{
	clear();
	long varnix_size = 0;
	const ChunkScan::Known known_arr[] = {
		{ StateChunk::_id_cur_settings, 0, &_settings_ptr, &_settings_size },
		{ StateChunk::_id_cur_bank, 0, &_bank_ptr, &_bank_size },
		{ StateChunk::_id_m_state, StateChunk::VARN_SIZE, &_varnix_ptr, &varnix_size },
	};
	return ChunkScan::scan(buf_ptr, len, known_arr, int(std::size(known_arr)));
}

void StateChunkPreformated::clear()
{
	_settings_ptr = nullptr;
	_bank_ptr = nullptr;
	_varnix_ptr = nullptr;
	_settings_size = 0;
	_bank_size = 0;
}
