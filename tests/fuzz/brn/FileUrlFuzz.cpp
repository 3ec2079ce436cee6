#include "fuzz/Targets.h"

#include "brn/sys/FileRef.h"
#include "brn/sys/FileRefFactory.h"

#include <string>

using brn::sys::FileRef;
using brn::sys::FileRefFactory;
using brn::sys::FileRefSPtr;

namespace plx_fuzz
{

namespace
{

// Any text as a file URL: nothing, or a reference to an object that exists,
// whose saved record loads back to the same reference.
void run(uint8_t const* data_ptr, size_t len)
{
	const std::string url(reinterpret_cast<char const*>(data_ptr), len);
	const FileRefSPtr ref = FileRefFactory::from_file_url(url);
	if (!ref)
	{
		return;
	}
	const std::string path = ref->to_utf8_path();
	require(!path.empty() && path[0] == '/', "file URL: an absolute path");
	FileRef::AliasData record;
	ref->save(record);
	const FileRefSPtr back = FileRefFactory::load(record);
	require(back && *back == *ref, "file URL: the saved record loads back");
}

std::vector<Bytes> make_seeds()
{
	return {
		to_bytes("file:///"), to_bytes("file:///tmp"), to_bytes("file://localhost/tmp/"),
		to_bytes("file:///usr/share/%75nicode/"), to_bytes("file:///tmp/../tmp/./"),
	};
}

}  // namespace

Target const file_url { "file_url", &run, &make_seeds };

}  // namespace plx_fuzz
