/*
 * Hands loading to an implementation object made once at construction, over its default folder or
 * the one given.
 */
#include "brn/sys/ResourceLoader.h"

#include "brn/sys/posix/ResourceLoaderImpl.h"

namespace brn::sys
{

ResourceLoader::ResourceLoader()
:	_impl_aptr(std::make_unique<ResourceLoaderImpl>())
{
}

ResourceLoader::ResourceLoader(std::string const& res_dir)
:	_impl_aptr(std::make_unique<ResourceLoaderImpl>(res_dir))
{
}

// Defined here because unique_ptr needs the complete ResourceLoaderImpl to delete it.
ResourceLoader::~ResourceLoader() = default;

bool ResourceLoader::load(std::vector<unsigned char>& data, std::string const& name) const
{
	return _impl_aptr->load(data, name);
}

std::string const& ResourceLoader::get_base_path() const
{
	return _impl_aptr->get_base_path();
}

}  // namespace brn::sys
