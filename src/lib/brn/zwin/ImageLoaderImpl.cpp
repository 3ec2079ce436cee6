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
	if (_prefix.empty())
	{
		return false;
	}
	return load_from_path(bitmap, _prefix + name, premultiply_flag);
}

bool ImageLoaderImpl::load_from_path(Bitmap& bitmap, std::string const& path, bool premultiply_flag) const
{
	if (!PngLoader::read_png(bitmap, path))
	{
		return false;
	}
	if (premultiply_flag)
	{
		bitmap.premultiply();
	}
	return true;
}

bool ImageLoaderImpl::load_from_memory(Bitmap& bitmap, unsigned char const* data_ptr, unsigned long length, bool premultiply_flag) const
{
	if (!PngLoader::read_png(bitmap, data_ptr, length))
	{
		return false;
	}
	if (premultiply_flag)
	{
		bitmap.premultiply();
	}
	return true;
}

}  // namespace brn::zwin
