/*
 * Loads a picture by name or from memory through ImageLoaderImpl; a name is tried in one place
 * after another until a load succeeds.
 */
#include "brn/zwin/ImageLoader.h"

#include "brn/sys/CritSec.h"
#include "brn/zwin/ImageLoaderImpl.h"

namespace brn::zwin
{

ImageLoader::ImageLoader()
:	_impl(ImageLoaderImpl::use_instance())
{
}

ImageLoader::ImageLoader(ImageLoaderImpl& impl)
:	_impl(impl)
{
}

bool ImageLoader::load(Bitmap& bitmap, std::string const& name, bool premultiply_flag)
{
	if (_impl.load_from_resource(bitmap, name, premultiply_flag)
		|| _impl.load_from_path(bitmap, name, premultiply_flag))
	{
		return true;
	}
	std::vector<std::string> folders;
	{
		// The list is copied under the lock, so slow decoding runs without holding it.
		sys::CritSec lock(_folders_mutex, true);
		folders = _folders;
	}
	for (std::string const& folder : folders)
	{
		// No separator is added: "art/" finds "art/a.png", so folders are given with their final
		// slash.
		if (_impl.load_from_path(bitmap, folder + name, premultiply_flag))
		{
			return true;
		}
	}
	return false;
}

bool ImageLoader::load(Bitmap& bitmap, unsigned char const* data_ptr, unsigned long length, bool premultiply_flag)
{
	return _impl.load_from_memory(bitmap, data_ptr, length, premultiply_flag);
}

void ImageLoader::add_search_folder(std::string const& folder)
{
	sys::CritSec lock(_folders_mutex, true);
	_folders.push_back(folder);
}

}  // namespace brn::zwin
