/*
 * Ties a widget to the engine and gives the widget kinds one shared way to read pictures. Window,
 * bundle and picture loading all go through the pointer that bind stores, so none of them may run
 * before it.
 */
#include "brn/pinst/WidgetBase.h"

#include "brn/pinst/Engine.h"
#include "brn/pinst/WidgetWindow.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Bitmap.h"
#include "brn/zwin/ImageLoader.h"

#include <vector>

namespace brn::pinst
{

void WidgetBase::bind(Engine& engine, int32_t ref)
{
	_engine_ptr = &engine;
	_ref = ref;
	// Last, because overrides such as WidgetClickZone's already reach the bundle through the
	// engine pointer.
	do_bind();
}

WidgetWindow* WidgetBase::use_window() const
{
	return _engine_ptr->use_window();
}

zgeo::Bundle& WidgetBase::use_bundle() const
{
	return use_window()->use_bundle();
}

bool WidgetBase::load_picture(zwin::Bitmap& bitmap, std::string const& path, bool tell_flag) const
{
	std::vector<unsigned char> bytes;
	if (_engine_ptr->download_to_memory(bytes, path) != 0)
	{
		if (tell_flag)
		{
			tell_bad_picture(path, "it shows nothing");
		}
		return false;
	}
	// The outcome shows only in the bitmap's size: a 0 by 0 result is told below, yet still
	// returns true.
	zwin::ImageLoader::use_instance().load(bitmap, bytes.data(), bytes.size(), true);
	if (tell_flag && (bitmap.get_width() == 0 || bitmap.get_height() == 0))
	{
		tell_bad_picture(path, "it shows nothing");
	}
	return true;
}

void WidgetBase::tell_bad_picture(std::string const& path, char const* instead_0) const
{
	_engine_ptr->tell_bad_picture(path, instead_0);
}

}  // namespace brn::pinst
