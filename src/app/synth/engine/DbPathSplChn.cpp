/*
 * Turns a path and channel into one key in two steps: the inner path map gives a path key, then a
 * CRC over that key and the channel gives the pair's key, moved up while taken.
 */
#include "synth/engine/DbPathSplChn.h"

#include "basic/Crc32.h"

#include <cstdint>
#include <stdexcept>

long DbPathSplChn::make_key(char const* path, int chn)
{
	const unsigned long path_key = _path_db.make_key(path);
	const KeyData info { path_key, chn };
	for (auto const& entry : _key_map)
	{
		if (entry.second == info)
		{
			return entry.first;
		}
	}

	long cand = long(create_key_from_info(info));
	for (uint64_t nbr = 0; nbr < (uint64_t(1) << 32); ++nbr, ++cand)
	{
		if (_key_map.find(cand) == _key_map.end())
		{
			_key_map.emplace(cand, info);
			return cand;
		}
	}
	throw std::runtime_error("DbPathSplChn::make_key(): No room.");
}

void DbPathSplChn::update_path(long key, char const* path, int /*chn*/)
{
	const auto it = _key_map.find(key);
	if (it != _key_map.end())
	{
		// The pair keeps its path key, so channels 0 and 1 of one path both move when either is
		// updated.
		_path_db.update_path(it->second._path_key, path);
	}
}

void DbPathSplChn::clear()
{
	_key_map.clear();
	_path_db.clear();
}

// The record is a stored format: path key little-endian, the channel as
// little-endian two's complement, four zero bytes.
unsigned long DbPathSplChn::create_key_from_info(KeyData const& info) const
{
	unsigned char rec[KEY_RECORD_LEN] = {};
	const uint64_t pk = info._path_key;
	for (int i = 0; i < 8; ++i)
	{
		// Shifts fix the byte order whatever the host's: path key 0x0102 starts 02 01.
		rec[i] = static_cast<unsigned char>(pk >> (8 * i));
	}
	// Channel -1 becomes four FF bytes.
	const uint32_t chn = static_cast<uint32_t>(info._chn);
	for (int i = 0; i < 4; ++i)
	{
		rec[8 + i] = static_cast<unsigned char>(chn >> (8 * i));
	}
	return basic::Crc32::compute(rec, KEY_RECORD_LEN);
}
