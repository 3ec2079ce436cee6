#pragma once

#include "brn/util/SingletonBase.h"

#include <memory>
#include <string>
#include <vector>

namespace brn::sys
{

class ResourceLoaderImpl;

// Reads whole files of the running application's Resources folder into memory.
// The application lies as <app>/Contents/<platform folder>/<program> with its
// resources in <app>/Contents/Resources/. Read-only after construction: any
// thread may load at any time.
class ResourceLoader
:	public util::SingletonBase<ResourceLoader>
{
	friend class util::SingletonBase<ResourceLoader>;

public:
	// A loader over another folder, for tools and tests.
	explicit ResourceLoader(std::string const& res_dir);
	~ResourceLoader() override;

	ResourceLoader(ResourceLoader const&) = delete;
	ResourceLoader& operator=(ResourceLoader const&) = delete;

	// name is relative to the Resources folder and may reach into its
	// sub-folders with "/"; a name that starts with "/" or holds a ".."
	// component is refused. True when every byte was read (an empty resource
	// gives an empty vector). A missing resource leaves data as it was; a read
	// cut short gives the resource's length with zeros after what was read.
	bool load(std::vector<unsigned char>& data, std::string const& name) const;

	// Absolute, with one "/" at its end; empty when the folder was not found.
	std::string const& get_base_path() const;

private:
	ResourceLoader();

	std::unique_ptr<ResourceLoaderImpl> _impl_aptr;
};

}  // namespace brn::sys
