/*
 * Gives each lower-cased path a key, starting from its CRC-32 and probing upward past taken keys.
 */
#include "synth/engine/DbPath.h"

#include "basic/Crc32.h"
#include "basic/str_fnc.h"

#include <cstdint>
#include <stdexcept>

unsigned long DbPath::make_key(char const* path)
{
	const std::string lc = basic::to_lcase(std::string(path));
	// Searched by path first, since after a collision or update_path a path's key may differ from
	// its CRC.
	for (auto const& entry : _path_map)
	{
		if (entry.second == lc)
		{
			return entry.first;
		}
	}

	unsigned long cand = create_key_from_pathname(lc);
	// With 7 and 8 taken, a new path hashing to 7 gets 9.
	for (uint64_t nbr = 0; nbr < (uint64_t(1) << 32); ++nbr, ++cand)
	{
		if (_path_map.find(cand) == _path_map.end())
		{
			_path_map.emplace(cand, lc);
			return cand;
		}
	}
	throw std::runtime_error("DbPath::make_key(): No room.");
}

void DbPath::update_path(unsigned long key, char const* path)
{
	const auto it = _path_map.find(key);
	if (it != _path_map.end())
	{
		it->second = basic::to_lcase(std::string(path));
	}
}

unsigned long DbPath::create_key_from_pathname(std::string const& path) const
{
	return basic::Crc32::compute(
		reinterpret_cast<unsigned char const*>(path.data()), long(path.size()));
}
