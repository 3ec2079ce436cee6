#include "fuzz/Targets.h"

#include "synth/engine/DbPathSplChn.h"

#include "basic/str_fnc.h"

#include <string>
#include <vector>

namespace plx_fuzz
{

namespace
{

// The key's entry holds this path (case ignored) and channel.
bool names(DbPathSplChn const& db, long key, std::string const& path, int chn)
{
	const auto it = db.use_map().find(key);
	if (it == db.use_map().end() || it->second._chn != chn)
	{
		return false;
	}
	const auto p_it = db.use_path_db().use_map().find(it->second._path_key);
	return p_it != db.use_path_db().use_map().end() && p_it->second == basic::to_lcase(path);
}

// Any bytes as a run of (channel byte, path up to a zero byte) records, the
// way the editor and programs hand paths in (channel 3: move an earlier
// sample to the path): every pair found again, paths stored lower-cased.
void run(uint8_t const* data_ptr, size_t len)
{
	DbPathSplChn db;
	struct Made
	{
		std::string path;
		int chn;
		long key;
	};
	std::vector<Made> made;
	size_t pos = 0;
	while (pos < len && made.size() < 64)
	{
		const int chn = int(int8_t(data_ptr[pos])) % 4;
		++pos;
		std::string path;
		while (pos < len && data_ptr[pos] != 0)
		{
			path += char(data_ptr[pos]);
			++pos;
		}
		++pos;
		if (! made.empty() && chn == 3)
		{
			// Locate an earlier sample at this path.
			Made const& m = made[path.size() % made.size()];
			const unsigned long pk = db.use_map().at(m.key)._path_key;
			db.update_path(m.key, path.c_str(), m.chn);
			// Every channel of that path moves with it.
			for (Made& other : made)
			{
				if (db.use_map().at(other.key)._path_key == pk)
				{
					other.path = path;
				}
			}
			require(names(db, db.make_key(path.c_str(), m.chn), path, m.chn), "sample keys: a located sample is found at its new path");
			continue;
		}
		const long key = db.make_key(path.c_str(), chn);
		made.push_back({ path, chn, key });
	}
	for (Made const& m : made)
	{
		// After a move two path keys may hold one path: the pair found may
		// then be another one, but it always names this path and channel.
		const long key = db.make_key(m.path.c_str(), m.chn);
		require(names(db, key, m.path, m.chn), "sample keys: the same pair gives a key of that pair");
	}
	for (auto const& entry : db.use_map())
	{
		auto const& paths = db.use_path_db().use_map();
		const auto it = paths.find(entry.second._path_key);
		require(it != paths.end(), "sample keys: every pair's path is stored");
		require(it->second == basic::to_lcase(it->second), "sample keys: paths are stored lower-cased");
	}
}

std::vector<Bytes> make_seeds()
{
	const char a[] = "\0^/samples^/Pad.wav\0\1^/samples^/pad.wav\0\0abc\0\3^/new^/abc";
	const char b[] = "\0\0\1\0\2^/a^/B^^c.aiff\0";
	return { to_bytes(a, sizeof(a) - 1), to_bytes(b, sizeof(b) - 1) };
}

}  // namespace

Target const sample_keys { "sample_keys", &run, &make_seeds };

}  // namespace plx_fuzz
