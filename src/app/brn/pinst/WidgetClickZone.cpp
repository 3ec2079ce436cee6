/*
 * Reports clicks in an unseen rectangle to the engine. Binding creates the frame and puts it in
 * the window's workspace plane, layout needs that frame to exist, and show finally lets it take
 * input.
 */
#include "brn/pinst/WidgetClickZone.h"

#include "brn/pinst/Engine.h"
#include "brn/task/Event.h"
#include "brn/zgeo/widget/BundleView.h"

namespace brn::pinst
{

std::unique_ptr<WidgetBase> WidgetClickZone::make(Engine& engine, int32_t ref, task::Event& event)
{
	// Separate statements keep the pops in argument order; inside one call's argument list their
	// order would be unspecified.
	const int32_t x = event.pop<int32_t>();
	const int32_t y = event.pop<int32_t>();
	const int32_t width = event.pop<int32_t>();
	const int32_t height = event.pop<int32_t>();
	auto widget = std::make_unique<WidgetClickZone>();
	widget->bind(engine, ref);
	widget->layout(x, y, width, height);
	return widget;
}

void WidgetClickZone::do_bind()
{
	_zone.reset(new zwin::FrameSignal);
	zwin::FrameSignal& zone = *_zone;
	// Switched off before it is inserted, so no click arrives before show.
	zone.deactivate();
	zone._gesture_signal.set<WidgetClickZone, zwin::FrameSignal::Event, &WidgetClickZone::handle_frame_signal>(*this);
	use_bundle().get_slot_frame(zgeo::BundleView::Plane_WORKSPACE)->insert_top(zone);
}

void WidgetClickZone::layout(int x, int y, int width, int height)
{
	_zone->set_origin(zgeo::Point(float(x), float(y)));
	_zone->set_bounds(zgeo::Size(float(width), float(height)));
}

void WidgetClickZone::show()
{
	_zone->activate();
}

void WidgetClickZone::handle_frame_signal(zwin::FrameSignal::Event& /*event*/)
{
	use_engine().signal(*this);
}

}  // namespace brn::pinst
