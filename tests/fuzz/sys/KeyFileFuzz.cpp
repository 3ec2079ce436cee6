#include "fuzz/Targets.h"

#include "fuzz/FuzzFile.h"

#include "sys/sys_linux/RegistryKeyManager.h"

#include <filesystem>
#include <string>

using sys::RegistryKeyManager;

namespace plx_fuzz
{

namespace
{

// An empty folder each time: the damaged copies of earlier inputs would
// otherwise pile up.
std::string node_folder(char const* name_0)
{
	const std::string folder = scratch_path(name_0);
	std::filesystem::remove_all(folder);
	std::filesystem::create_directories(folder);
	return folder;
}

// Any bytes as a node's key file: read, as far as it is sound (a damaged
// file gives what came before the damage, by design, and is kept aside
// whole while those keys take its place), and what was read is written and
// read back the same.
void run(uint8_t const* data_ptr, size_t len)
{
	RegistryKeyManager& mgr = RegistryKeyManager::use_instance();
	const std::string folder = node_folder("node");
	const std::string file = folder + "/" + RegistryKeyManager::KEY_FILE_NAME;
	write_scratch_file((std::string("node/") + RegistryKeyManager::KEY_FILE_NAME).c_str(), data_ptr, len);
	RegistryKeyManager::KeyMap key_map;
	require(mgr.read_node_key_map(folder, key_map) == 0, "key file: an existing file opens");
	if (std::filesystem::exists(file + ".damaged"))
	{
		require(read_scratch_file(file + ".damaged") == Bytes(data_ptr, data_ptr + len), "key file: the damaged file is kept whole");
		RegistryKeyManager::KeyMap kept;
		require(mgr.read_node_key_map(folder, kept) == 0 && kept == key_map, "key file: the keys before the damage are kept");
	}
	size_t total = 0;
	for (auto const& kv : key_map)
	{
		require(kv.first.size() <= RegistryKeyManager::MAX_STR_LEN && kv.second.size() <= RegistryKeyManager::MAX_STR_LEN, "key file: lengths within the limit");
		total += 8 + kv.first.size() + kv.second.size();
	}
	require(total <= len, "key file: nothing read beyond the file");

	const std::string copy = node_folder("copy");
	require(mgr.write_node_key_map(copy, key_map) == 0, "key file: what was read is written");
	RegistryKeyManager::KeyMap back;
	mgr.read_node_key_map(copy, back);
	require(back == key_map, "key file: written keys read back");
}

std::vector<Bytes> make_seeds()
{
	RegistryKeyManager& mgr = RegistryKeyManager::use_instance();
	const std::string folder = node_folder("key_seed");
	const std::string file = folder + "/" + RegistryKeyManager::KEY_FILE_NAME;
	std::vector<Bytes> seeds;
	const RegistryKeyManager::KeyMap maps[] = {
		{ { "serial", "1234-5678" }, { "user", "Ann Example" } },
		{ { "a", "" } },
		{},
	};
	for (auto const& m : maps)
	{
		mgr.write_node_key_map(folder, m);
		seeds.push_back(read_scratch_file(file));
	}
	return seeds;
}

}  // namespace

Target const key_file { "key_file", &run, &make_seeds };

}  // namespace plx_fuzz
