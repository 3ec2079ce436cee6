/*
 * Shows one picture through a bitmap primitive in the window's workspace plane. Binding adds the
 * primitive hidden, dressing and layout fill and place it, and show reveals it; a later script
 * change runs dress again on the same primitive.
 */
#include "brn/pinst/WidgetImage.h"

#include "brn/task/Event.h"
#include "brn/zani/Bitmap.h"
#include "brn/zani/PrimitiveContainer.h"
#include "brn/zgeo/widget/BundleView.h"
#include "brn/zwin/Bitmap.h"

namespace brn::pinst
{

std::unique_ptr<WidgetBase> WidgetImage::make(Engine& engine, int32_t ref, task::Event& event)
{
	const std::string path = event.pop<std::string>();
	const int32_t x = event.pop<int32_t>();
	const int32_t y = event.pop<int32_t>();
	auto widget = std::make_unique<WidgetImage>();
	widget->bind(engine, ref);
	widget->dress(path);
	widget->layout(x, y);
	return widget;
}

void WidgetImage::do_bind()
{
	_picture.reset(new zani::Bitmap);
	_picture->visibility = false;
	use_bundle().get_slot_layer(zgeo::BundleView::Plane_WORKSPACE)->push_back(*_picture);
}

void WidgetImage::dress(std::string const& path)
{
	zwin::Bitmap bitmap;
	if (! load_picture(bitmap, path + ".png"))
	{
		// Leaving before the primitive is touched keeps the earlier picture. Bytes that were read
		// but decode to nothing do not stop here, so an empty bitmap replaces it.
		return;
	}
	_picture->bitmap.set(uint32_t(bitmap.get_width()), uint32_t(bitmap.get_height()), bitmap.data());
	_picture->bitmap.signal();
}

void WidgetImage::layout(int x, int y)
{
	_picture->origin = zgeo::Point(float(x), float(y));
}

void WidgetImage::show()
{
	_picture->visibility = true;
}

}  // namespace brn::pinst
