#include "fuzz/Targets.h"

#include "brn/sys/FileRef.h"
#include "brn/sys/FileRefFactory.h"

using brn::sys::FileRef;
using brn::sys::FileRefFactory;
using brn::sys::FileRefSPtr;

namespace plx_fuzz
{

namespace
{

// Any bytes as a saved file record: nothing, or a reference that saves and
// loads back to itself.
void run(uint8_t const* data_ptr, size_t len)
{
	const FileRef::AliasData record(data_ptr, data_ptr + len);
	const FileRefSPtr ref = FileRefFactory::load(record);
	if (!ref)
	{
		return;
	}
	FileRef::AliasData again;
	ref->save(again);
	const FileRefSPtr back = FileRefFactory::load(again);
	require(back && *back == *ref, "file record: saves and loads back");
}

std::vector<Bytes> make_seeds()
{
	std::vector<Bytes> seeds;
	for (char const* path : { "/", "/tmp", "/usr/share" })
	{
		const FileRefSPtr ref = FileRefFactory::from_utf8_path(path);
		if (ref)
		{
			FileRef::AliasData record;
			ref->save(record);
			seeds.push_back(Bytes(record.begin(), record.end()));
		}
	}
	return seeds;
}

}  // namespace

Target const file_record { "file_record", &run, &make_seeds };

}  // namespace plx_fuzz
