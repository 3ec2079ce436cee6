/*
 * Decodes PNG pictures and premultiplies them on request; a resource is a path with the prefix set
 * at construction put before its name.
 */
#include "brn/zwin/ImageLoaderImpl.h"

#include "brn/sys/ResourceLoader.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Bitmap.h"
#include "brn/zwin/PngLoader.h"

namespace brn::zwin
{

ImageLoaderImpl::ImageLoaderImpl()
{
	set_prefix(sys::ResourceLoader::use_instance().get_base_path());
}

ImageLoaderImpl::ImageLoaderImpl(std::string const& res_dir)
{
	set_prefix(res_dir);
}

void ImageLoaderImpl::set_prefix(std::string const& res_dir)
{
	if (res_dir.empty())
	{
		return;
	}
	std::string dir = res_dir;
	// "/app/res" and "/app/res/" both give the prefix "/app/res/"; one trailing slash is removed
	// and added back, and the length test counts the path without it.
	if (dir.back() == '/')
	{
		dir.pop_back();
	}
	// A cut prefix would name another folder: refuse it whole.
	if (dir.size() > MAX_PREFIX_LEN)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "ImageLoaderImpl : resources path too long (%1% bytes).", dir.size());
		return;
	}
	_prefix = dir + "/";
}

bool ImageLoaderImpl::load_from_resource(Bitmap& bitmap, std::string const& name, bool premultiply_flag) const
{
	// An empty prefix would make name a plain path, which load_from_path would then open outside
	// the resources.
	if (_prefix.empty())
	{
		return false;
	}
	return load_from_path(bitmap, _prefix + name, premultiply_flag);
}

namespace
{

bool finish(bool ok_flag, Bitmap& bitmap, bool premultiply_flag)
{
	// A failed read leaves the bitmap's old pixels, which must not be multiplied again.
	if (ok_flag && premultiply_flag)
	{
		bitmap.premultiply();
	}
	return ok_flag;
}

}  // namespace

bool ImageLoaderImpl::load_from_path(Bitmap& bitmap, std::string const& path, bool premultiply_flag) const
{
	return finish(PngLoader::read_png(bitmap, path), bitmap, premultiply_flag);
}

bool ImageLoaderImpl::load_from_memory(Bitmap& bitmap, unsigned char const* data_ptr, unsigned long length, bool premultiply_flag) const
{
	return finish(PngLoader::read_png(bitmap, data_ptr, length), bitmap, premultiply_flag);
}

}  // namespace brn::zwin
