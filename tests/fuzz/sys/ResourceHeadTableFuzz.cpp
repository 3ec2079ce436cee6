#include "fuzz/Targets.h"

#include "fuzz/FuzzFile.h"

#include "sys/ResourceHeadTable.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using sys::ResourceHeadTable;

namespace plx_fuzz
{

namespace
{

// Any bytes as a folder's table of heads: refused whole, or entries whose
// heads lie within the image and within the files they stand for.
void run(uint8_t const* data_ptr, size_t len)
{
	ResourceHeadTable table;
	const bool ok = table.read(std::vector<uint8_t>(data_ptr, data_ptr + len));
	require(ok || table.empty(), "head table: a refused image leaves no entry");
	if (! ok || len < 4 + 4 + 13)
	{
		return;
	}
	// The first entry's name, as the image holds it.
	const size_t name_len = size_t(data_ptr[8]) | (size_t(data_ptr[9]) << 8);
	ResourceHeadTable::Entry const* const entry_ptr =
		table.find(std::string(reinterpret_cast<char const*>(data_ptr + 10), name_len));
	require(entry_ptr != nullptr, "head table: the first entry is found by its name");
	require(entry_ptr->head_len <= entry_ptr->file_size && entry_ptr->head_len <= ResourceHeadTable::MAX_HEAD_LEN,
	        "head table: a head is no longer than its file");
}

std::vector<Bytes> make_seeds()
{
	const std::string dir = scratch_path("head_table_seed");
	std::filesystem::remove_all(dir);
	std::filesystem::create_directories(dir);
	std::ofstream(dir + "/knob.apic", std::ios::binary) << std::string(80, 'k');
	std::ofstream(dir + "/dot.apic", std::ios::binary) << "ab";
	std::ofstream(dir + "/empty.apic", std::ios::binary);
	std::vector<Bytes> seeds;
	for (long head_len : { 36L, 0L })
	{
		if (ResourceHeadTable::write_for_folder(dir, head_len) == 0)
		{
			std::ifstream in(dir + "/" + ResourceHeadTable::FILE_NAME, std::ios::binary);
			seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
		}
	}
	return seeds;
}

}  // namespace

Target const resource_head_table { "resource_head_table", &run, &make_seeds };

}  // namespace plx_fuzz
