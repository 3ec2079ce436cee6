#pragma once

#include "brn/sys/Mutex.h"
#include "brn/util/SingletonBase.h"

#include <string>
#include <vector>

namespace brn::zwin
{

class Bitmap;
class ImageLoaderImpl;

// The front through which widgets and cursors load pictures, from any thread.
class ImageLoader
:	public util::SingletonBase<ImageLoader>
{
	friend class util::SingletonBase<ImageLoader>;

public:
	// Over another back end, for tests; the default instance uses the
	// back end's singleton.
	explicit ImageLoader(ImageLoaderImpl& impl);
	~ImageLoader() override = default;

	ImageLoader(ImageLoader const&) = delete;
	ImageLoader& operator=(ImageLoader const&) = delete;

	// As a resource, then as a path, then under each search folder in the
	// order they were added.
	bool load(Bitmap& bitmap, std::string const& name, bool premultiply_flag);
	bool load(Bitmap& bitmap, unsigned char const* data_ptr, unsigned long length, bool premultiply_flag);
	void add_search_folder(std::string const& folder);

private:
	ImageLoader();

	ImageLoaderImpl& _impl;
	sys::Mutex _folders_mutex;
	std::vector<std::string> _folders;
};

}  // namespace brn::zwin
