#pragma once

#include <map>
#include <string>

// Stable 64-bit keys of sample paths. A key is the CRC-32 of the lower-cased
// path, so the same file gets the same key in every run and programs saved in
// one run find their samples in another; a taken key moves on to the next free
// one. Main thread only.
class DbPath
{
public:
	DbPath() = default;
	virtual ~DbPath() = default;

	// Throws std::runtime_error when no key is free.
	unsigned long make_key(char const* path);
	// An absent key changes nothing; the key is not recomputed.
	void update_path(unsigned long key, char const* path);
	void clear() { _path_map.clear(); }
	// Register from 0, no final inversion: stored programs depend on these values.
	unsigned long create_key_from_pathname(std::string const& path) const;

	// Read-only view for tests and diagnostics.
	std::map<unsigned long, std::string> const& use_map() const { return _path_map; }

private:
	std::map<unsigned long, std::string> _path_map;
};
