/*
 * Locates the known chunks in a program's extra bytes. One walk over the buffer stores the address
 * of each chunk's data, without copying, so the caller's buffer must outlive the use of these
 * pointers. Each parse clears them first; after an error, those found so far remain set.
 */
#include "PresetChunkPreformated.h"

#include "PresetChunk.h"

#include "basic/IffChunkWalker.h"
#include "mppi/ChunkPluginId.h"

#include <cstring>

int PresetChunkPreformated::parse_chunk(unsigned char const* buf_ptr, long len)
{
	clear();
	if (buf_ptr == nullptr || len < basic::IffChunk::_header_size)
	{
		return Err_NOT_PRESET;
	}

	// Ties an identifier to its least data size and to the member that receives its address.
	struct Known
	{
		unsigned char const* id;
		long min_size;
		unsigned char const** dst_ptr_ptr;
	};
	const Known known_arr[] = {
		{ PresetChunk::_id_sample_set, PresetChunk::SIZE_SAMPLE_SET, &_sample_set_ptr },
		{ PresetChunk::_id_misc, PresetChunk::SIZE_MISC, &_misc_ptr },
		{ PresetChunk::_id_midi_mod_set, PresetChunk::SIZE_MIDI_MOD_SET, &_midi_mod_set_ptr },
		{ PresetChunk::_id_lfo_phase_set, PresetChunk::SIZE_LFO_PHASE_SET, &_lfo_phase_set_ptr },
		{ PresetChunk::_id_author_name, PresetChunk::SIZE_AUTHOR_NAME, &_author_name_ptr },
	};

	bool piid_seen_flag = false;
	bool plugin_ok_flag = false;
	basic::IffChunkWalker walker(buf_ptr, len, 1);
	for ( ; walker.get_cur() != nullptr; walker.next())
	{
		basic::IffChunk const& chunk = *walker.get_cur();
		if (chunk.compare_id(reinterpret_cast<unsigned char const*>(mppi::ChunkPluginId::_id_plugin_id)))
		{
			if (piid_seen_flag)
			{
				return Err_DUPLICATE;
			}
			piid_seen_flag = true;
			// The size test comes first, so the comparison cannot read past a shorter chunk.
			plugin_ok_flag = chunk.get_size() >= 4
				&& std::memcmp(chunk.get_data(), PresetChunk::_id_plugin, 4) == 0;
		}
		for (Known const& k : known_arr)
		{
			if (! chunk.compare_id(k.id))
			{
				continue;
			}
			// A pointer already set means a second chunk of that kind, which relies on clear()
			// having run.
			if (*k.dst_ptr_ptr != nullptr)
			{
				return Err_DUPLICATE;
			}
			// The size is a lower limit: a misc chunk of 16 or 20 bytes passes, one of 15 fails.
			if (chunk.get_size() < k.min_size)
			{
				return Err_BAD_CHUNK;
			}
			*k.dst_ptr_ptr = chunk.get_data();
		}
	}
	if (walker.get_status() != 0)
	{
		return Err_BAD_CHUNK;
	}
	// Data chunks may be absent and then stay null, but the plugin identifier is required.
	return plugin_ok_flag ? 0 : Err_NOT_PRESET;
}

void PresetChunkPreformated::clear()
{
	_sample_set_ptr = nullptr;
	_misc_ptr = nullptr;
	_midi_mod_set_ptr = nullptr;
	_lfo_phase_set_ptr = nullptr;
	_author_name_ptr = nullptr;
}
