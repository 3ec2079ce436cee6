#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sys
{

// Persistent string values under case-insensitive key names, grouped in
// nodes: a node is a relative folder path under the user's Preferences
// folder, and each node folder holds one key file with all its keys.
// Nothing is kept in memory: each call reads the key file, each write
// rewrites it whole through a temporary file. No locks: one thread at a time.
//
// Key file, integers unsigned 32-bit in native order: N, then N entries of
// key length, key bytes (lower case), value length, value bytes; keys in
// ascending byte order. Lengths above MAX_STR_LEN, or an end inside an
// entry, make the file damaged: it is kept aside as "<name>.damaged" (then
// ".damaged.2", ...) and the keys before the damage are written in its place.
//
// Folders on this system are designated by their absolute paths.
class RegistryKeyManager
{
public:
	typedef std::map<std::string, std::string> KeyMap;

	static constexpr std::uint32_t MAX_STR_LEN = 100000;
	// The 32-bit and 64-bit builds keep separate key files.
	static constexpr char const* KEY_FILE_NAME = (sizeof(void*) == 8) ? "#keys_intel_64" : "#keys_macho_intel";

	virtual ~RegistryKeyManager() = default;

	static RegistryKeyManager& use_instance();

	// 0 and the value when the key exists, -1 when it does not (value
	// unchanged). An invalid node path throws std::runtime_error.
	int get_key(std::string const& path, std::string const& key, std::string& value);
	// 0 once stored. -1 when the key or the value is longer than MAX_STR_LEN
	// or the key file cannot be read or written; the previous file then stays.
	// An invalid node path throws std::runtime_error.
	int set_key(std::string const& path, std::string const& key, std::string const& value);

	std::string get_registry_path();
	// Made as needed; empty when a folder of the path cannot be made.
	std::string get_parent_key_ref(std::string const& path);
	std::string create_directory(std::string const& parent_ref, std::string const& name);
	static void split_path(std::vector<std::string>& comp_arr, std::string const& path);
	// Space, '-', '.', '/', digits, letters and '_' only; no "." or ".."
	// component, which would lead out of the Preferences folder here.
	static bool check_rel_path_name(std::string const& path);
	// 0, or -1 when the key file cannot be opened or read (a failed system
	// read, no memory), or is damaged and could not be kept aside: it then
	// stays as it is, and set_key writes nothing over it. The keys read
	// before the failure are in the map either way.
	int read_node_key_map(std::string const& folder_ref, KeyMap& key_map);
	// 0, or -1 when the new file could not be written whole.
	int write_node_key_map(std::string const& folder_ref, KeyMap const& key_map);

private:
	RegistryKeyManager() = default;

	int keep_damaged_file(std::string const& folder_ref, KeyMap const& key_map, char const* why_0);
};

}  // namespace sys
