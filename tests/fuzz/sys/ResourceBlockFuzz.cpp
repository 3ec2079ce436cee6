/*
 * Loads arbitrary bytes as a resource block file inside a scratch bundle and checks that the
 * records found could all fit in the input. Each run points the shared manager at the bundle,
 * writes the file, then loads it into a fresh map. A std::runtime_error counts as a refusal; any
 * other exception leaves the run.
 */
#include "fuzz/Targets.h"

#include "fuzz/FuzzFile.h"

#include "sys/VarMac.h"
#include "sys/sys_linux/ResourceManager.h"

#include <filesystem>
#include <stdexcept>
#include <string>

using sys::ResourceManager;

namespace plx_fuzz
{

namespace
{

// Other users of the manager may point it elsewhere between runs.
void use_bundle()
{
	static const std::string bundle = [] {
		const std::string path = scratch_path("Fuzz.vst");
		std::filesystem::create_directories(path + "/Contents/Resources");
		return path;
	}();
	sys::VarMac::use_instance().set_plugin_path(bundle);
}

// Any bytes as the block file of one resource type: records that lie within
// the block, or the documented exception.
void run(uint8_t const* data_ptr, size_t len)
{
	use_bundle();
	// The file name is the type asked for below, in lower case, and the file must be in place
	// before the load.
	write_scratch_file("Fuzz.vst/Contents/Resources/fuzz", data_ptr, len);
	ResourceManager& mgr = ResourceManager::use_instance();
	mgr.set_resource_method(ResourceManager::ResourceMethod_BUNDLE_TYPE_FILES);
	ResourceManager::ResourceMap res_map;
	try
	{
		mgr.load_resource(res_map, "FUZZ");
	}
	catch (std::runtime_error const&)
	{
		return;
	}
	size_t total = 0;
	for (auto const& r : res_map)
	{
		// The 5 is the zero byte after the name plus four length bytes: "knob" with 5 data bytes
		// counts 4 + 5 + 5 = 14.
		total += r.first.size() + 5 + r.second.size();
	}
	require(total <= len, "resource block: records lie within the block");
}

void put_record(Bytes& block, std::string const& name, Bytes const& data)
{
	block.insert(block.end(), name.begin(), name.end());
	block.push_back(0);
	const uint32_t len = uint32_t(data.size());
	// The length goes highest byte first: 5 data bytes give 0, 0, 0, 5.
	for (int s = 24; s >= 0; s -= 8)
	{
		block.push_back(uint8_t(len >> s));
	}
	block.insert(block.end(), data.begin(), data.end());
}

std::vector<Bytes> make_seeds()
{
	Bytes block;
	put_record(block, "knob", { 1, 2, 3, 4, 5 });
	put_record(block, "font", { 'a', 'b' });
	// The shortest record there is: no name and no data, five zero bytes in all.
	put_record(block, "", {});
	Bytes one;
	put_record(one, "background", Bytes(40, 7));
	return { block, one };
}

}  // namespace

Target const resource_block { "resource_block", &run, &make_seeds };

}  // namespace plx_fuzz
