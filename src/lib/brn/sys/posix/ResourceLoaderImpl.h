#pragma once

#include <string>
#include <vector>

namespace brn::sys
{

// Platform part of the ResourceLoader: the base path, fixed when it is built.
class ResourceLoaderImpl
{
public:
	// The Resources folder beside the folder of the running program.
	ResourceLoaderImpl();
	explicit ResourceLoaderImpl(std::string const& res_dir);
	virtual ~ResourceLoaderImpl() = default;

	ResourceLoaderImpl(ResourceLoaderImpl const&) = delete;
	ResourceLoaderImpl& operator=(ResourceLoaderImpl const&) = delete;

	bool load(std::vector<unsigned char>& data, std::string const& name) const;

	std::string const& get_base_path() const { return _base_path; }

private:
	static bool is_name_inside(std::string const& name);

	std::string _base_path;
};

}  // namespace brn::sys
