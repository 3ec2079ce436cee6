#pragma once

#include "brn/util/SingletonBase.h"

#include <string>

namespace brn::zwin
{

class Bitmap;

// Decodes pictures from the application's resources, from paths or from
// memory. PNG is the one format: anything else answers false and leaves the
// bitmap as it was.
class ImageLoaderImpl
:	public util::SingletonBase<ImageLoaderImpl>
{
	friend class util::SingletonBase<ImageLoaderImpl>;

public:
	// The longest Resources folder path taken as a prefix.
	static constexpr size_t MAX_PREFIX_LEN = 4096;

	// A loader over another Resources folder, for tools and tests.
	explicit ImageLoaderImpl(std::string const& res_dir);
	~ImageLoaderImpl() override = default;

	ImageLoaderImpl(ImageLoaderImpl const&) = delete;
	ImageLoaderImpl& operator=(ImageLoaderImpl const&) = delete;

	bool load_from_resource(Bitmap& bitmap, std::string const& name, bool premultiply_flag) const;
	bool load_from_path(Bitmap& bitmap, std::string const& path, bool premultiply_flag) const;
	bool load_from_memory(Bitmap& bitmap, unsigned char const* data_ptr, unsigned long length, bool premultiply_flag) const;

	// Empty when the folder was not found or its path is too long to be taken.
	std::string const& get_prefix() const { return _prefix; }

private:
	ImageLoaderImpl();

	void set_prefix(std::string const& res_dir);

	std::string _prefix;
};

}  // namespace brn::zwin
