/*
 * Tests two ways into the meta patch code, each as its own target. The settings path parses text
 * into a key tree, loads a program map from it, then saves, parses and loads again to compare the
 * maps. The bank path puts the bytes in a folder as a bank file, loads it directly, and checks
 * that the folder scan agrees with that result.
 */
#include "fuzz/FuzzFile.h"
#include "fuzz/Targets.h"
#include "fuzz/mppi/BankSeeds.h"

#include "basic/ConfKeyData.h"
#include "basic/ConfKeyFactory.h"
#include "basic/ConfKeyMulti.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/BtpbFileOp.h"
#include "mppi/host/MetaPDirScanner.h"
#include "mppi/host/MetaPLoader.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

using mppi::MetaPLoader;

namespace plx_fuzz
{

namespace
{

// Any text read as the plug-in's settings and handed to the meta patch
// loader: a map it keeps saves and loads back the same.
void run_settings(uint8_t const* data_ptr, size_t len)
{
	const std::string text(reinterpret_cast<char const*>(data_ptr), len);
	basic::ConfKeyFactory& factory = basic::ConfKeyFactory::get_instance();
	std::unique_ptr<basic::ConfKeyInterface> key;
	// Text the factory refuses by exception, by error code or by giving something other than a
	// multi key ends the run quietly, since the loader needs a readable tree.
	try
	{
		key.reset(factory.create_key(text));
	}
	catch (std::runtime_error const&)
	{
		return;
	}
	auto const* multi_ptr = dynamic_cast<basic::ConfKeyMulti const*>(key.get());
	if (factory.get_last_error() != 0 || multi_ptr == nullptr)
	{
		return;
	}
	MetaPLoader loader;
	require(loader.load_settings(*multi_ptr) == 0, "metap settings: loads");
	for (auto const& entry : loader.use_prog_map())
	{
		require(entry.first >= 0, "metap settings: program numbers not negative");
	}
	basic::ConfKeyMulti root("Default");
	require(loader.save_settings(root) == 0, "metap settings: what was loaded saves");
	std::string saved;
	require(root.write_to_string(saved) == 0, "metap settings: saved settings write");
	// No try block here, unlike the first parse: this text comes from the loader's own save, so a
	// refusal must not pass for bad input.
	std::unique_ptr<basic::ConfKeyInterface> again_key(factory.create_key(saved));
	auto const* again_ptr = dynamic_cast<basic::ConfKeyMulti const*>(again_key.get());
	require(factory.get_last_error() == 0 && again_ptr != nullptr, "metap settings: saved settings read back");
	MetaPLoader again;
	again.load_settings(*again_ptr);
	require(again.use_prog_map() == loader.use_prog_map(), "metap settings: same map after save and load");
}

// The loader's own save of a program map with odd paths.
std::vector<Bytes> make_settings_seeds()
{
	basic::ConfKeyMulti map_key(MetaPLoader::SETTINGS_KEY);
	map_key.push_back(basic::ConfKeyData(std::string("0"), std::string("/banks/a.btpb")));
	map_key.push_back(basic::ConfKeyData(std::string("17"), std::string("/banks/with \"quote\" and space.btpb")));
	map_key.push_back(basic::ConfKeyData(std::string("127"), std::string("")));
	basic::ConfKeyMulti parent("Default");
	parent.push_back(map_key);
	MetaPLoader loader;
	loader.load_settings(parent);
	basic::ConfKeyMulti root("Default");
	std::string text;
	// All three entries must be in the map, the empty path of program 127 included; otherwise
	// there is no seed at all rather than a partial one.
	if (loader.use_prog_map().size() != 3 || loader.save_settings(root) != 0 || root.write_to_string(text) != 0)
	{
		return {};
	}
	return { to_bytes(text.data(), text.size()) };
}

// Any bytes as a bank file in a scanned folder: a meta patch loads with at
// least one program, and is numbered by the scan exactly when it loads.
void run_bank(uint8_t const* data_ptr, size_t len)
{
	const std::string dir = scratch_path("metap");
	std::filesystem::create_directories(dir);
	const std::string path = dir + "/bank.btpb";
	const std::string tmp = write_scratch_file("metap_bank.tmp", data_ptr, len);
	// The rename replaces the bank of the previous run, so the folder keeps a single bank file
	// under a fixed name. The entry count checked after the scan relies on this.
	std::filesystem::rename(tmp, path);
	mppi::BankManager bank;
	const bool loaded = mppi::MetaPDirScanner::load_meta_bank(path, bank, nullptr);
	if (loaded)
	{
		require(bank.get_nbr_prog() > 0, "metap bank: a meta patch has a program");
		// The copy's path is not built from dir: a second bank in the scanned folder would upset
		// the count below.
		const std::string copy = scratch_path("metap_copy.btpb");
		require(mppi::BtpbFileOp::save_bank(copy.c_str(), bank) == 0, "metap bank: a loaded bank saves");
		mppi::BankManager again;
		require(mppi::MetaPDirScanner::load_meta_bank(copy, again, nullptr), "metap bank: a saved bank loads");
		require(image_of_bank(again) == image_of_bank(bank), "metap bank: same bank after save and load");
	}
	mppi::MetaPDirScanner scanner;
	std::map<int, std::string> map;
	require(scanner.scan_dir_rec(map, dir, "btpb") == 0, "metap bank: the scan ends");
	// One file in the folder means one entry if load_meta_bank took it, and none if it did not.
	require(map.size() == (loaded ? 1u : 0u), "metap bank: numbered exactly when it loads");
}

std::vector<Bytes> make_bank_seeds()
{
	std::vector<Bytes> seeds;
	int n = 0;
	for (mppi::BankManager const& bank : { make_bank(1, 2, "Meta"), make_bank(3, 4, "Keys", 6) })
	{
		// The counter gives each bank its own file name.
		const std::string path = scratch_path(("metap_seed" + std::to_string(n++) + ".btpb").c_str());
		if (mppi::BtpbFileOp::save_bank(path.c_str(), bank) == 0)
		{
			seeds.push_back(read_scratch_file(path));
		}
	}
	return seeds;
}

}  // namespace

Target const metap_settings { "metap_settings", &run_settings, &make_settings_seeds };
Target const metap_bank { "metap_bank", &run_bank, &make_bank_seeds };

}  // namespace plx_fuzz
