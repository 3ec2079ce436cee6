/*
 * Makes one pass over a block of IFF chunks and writes data pointers and sizes straight into the
 * callers' variables through the Known table.
 */
#include "synth/presets/ChunkScan.h"

#include "synth/presets/PresetChunk.h"

#include "basic/IffChunkWalker.h"
#include "mppi/host/ChunkPluginId.h"

#include <cstring>

int ChunkScan::scan(unsigned char const* buf_ptr, long len, Known const* known_arr, int nbr_known)
{
	if (buf_ptr == nullptr || len < basic::IffChunk::_header_size)
	{
		return Err_NOT_PRESET;
	}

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
			plugin_ok_flag = chunk.get_size() >= 4
				&& std::memcmp(chunk.get_data(), PresetChunk::_id_plugin, 4) == 0;
		}
		for (int k = 0; k < nbr_known; ++k)
		{
			Known const& kn = known_arr[k];
			if (! chunk.compare_id(kn.id))
			{
				continue;
			}
			// The caller's pointer doubles as the "already seen" mark, which is why it must be
			// null on entry.
			if (*kn.data_ptr_ptr != nullptr)
			{
				return Err_DUPLICATE;
			}
			if (chunk.get_size() < kn.min_size)
			{
				return Err_BAD_CHUNK;
			}
			*kn.data_ptr_ptr = chunk.get_data();
			if (kn.size_ptr != nullptr)
			{
				*kn.size_ptr = chunk.get_size();
			}
		}
	}
	// The walk also stops at a malformed chunk, so the status is checked before the plug-in
	// result. Pointers recorded before an error stay set.
	if (walker.get_status() != 0)
	{
		return Err_BAD_CHUNK;
	}
	return plugin_ok_flag ? 0 : Err_NOT_PRESET;
}
