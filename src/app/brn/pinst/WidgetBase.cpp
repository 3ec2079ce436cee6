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

bool WidgetBase::load_picture(zwin::Bitmap& bitmap, std::string const& path) const
{
	std::vector<unsigned char> bytes;
	if (_engine_ptr->download_to_memory(bytes, path) != 0)
	{
		return false;
	}
	zwin::ImageLoader::use_instance().load(bitmap, bytes.data(), bytes.size(), true);
	if (bitmap.get_width() == 0 || bitmap.get_height() == 0)
	{
		// Pictures are PNG files; anything else shows nothing, and says so.
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "The picture %1% is damaged or not a PNG file: it shows nothing", path.c_str());
	}
	return true;
}

}  // namespace brn::pinst
