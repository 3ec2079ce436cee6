#include "fuzz/Targets.h"

#include "brn/pinst/FolderName.h"

#include <string>

using brn::pinst::FolderName;

namespace plx_fuzz
{

namespace
{

// Any bytes as the folder name a user typed or a chooser made: a name the
// rule takes is one entry of a folder, as a file system stores it.
void run(uint8_t const* data_ptr, size_t len)
{
	const std::string name(reinterpret_cast<char const*>(data_ptr), len);
	if (! FolderName::is_valid(name))
	{
		return;
	}
	require(name.size() <= FolderName::MAX_BYTES, "valid: within a file system's name length");
	require(name.find('/') == std::string::npos && name.find('\0') == std::string::npos, "valid: one entry, no path");
	require(name.find_first_not_of('.') != std::string::npos, "valid: not only dots");
	require(name.front() != ' ' && name.back() != ' ', "valid: no blank at either end");
}

std::vector<Bytes> make_seeds()
{
	return {
		to_bytes("Brantel"),
		to_bytes("Zz \xC3\xBC"),
		to_bytes("Zz u\xCC\x88"),
		to_bytes("Kl\xC3\xA4nge_2024-v1.0"),
		to_bytes("\xE9\x9F\xB3\xE6\xBA\x90"),
		to_bytes(".."),
		to_bytes("a/b"),
	};
}

}  // namespace

Target const folder_name { "folder_name", &run, &make_seeds };

}  // namespace plx_fuzz
