#pragma once

#include "synth/engine/DbPath.h"

#include <map>

// Keys of (sample path, channel) pairs, the keys under which programs store
// their samples. Each pair's key is the CRC-32 of its 16-byte key record, so
// it is stable across runs; its path lives in the inner DbPath. Main thread only.
class DbPathSplChn
{
public:
	class KeyData
	{
	public:
		bool operator==(KeyData const& other) const
		{
			return _chn == other._chn && _path_key == other._path_key;
		}

		unsigned long _path_key = 0;
		int _chn = 0;
	};

	static constexpr int KEY_RECORD_LEN = 16;

	DbPathSplChn() = default;
	virtual ~DbPathSplChn() = default;

	// Throws std::runtime_error when no key is free.
	long make_key(char const* path, int chn);
	// Moves a known sample to another path under the same key; chn is not used.
	void update_path(long key, char const* path, int chn);
	void clear();
	unsigned long create_key_from_info(KeyData const& info) const;

	std::map<long, KeyData> const& use_map() const { return _key_map; }
	DbPath const& use_path_db() const { return _path_db; }

private:
	std::map<long, KeyData> _key_map;
	DbPath _path_db;
};
