#include "brn/pinst/WidgetFlipFlop.h"

#include "brn/pinst/Engine.h"
#include "brn/task/Event.h"
#include "brn/zani/PrimitiveContainer.h"
#include "brn/zgeo/widget/BundleView.h"
#include "brn/zwin/Bitmap.h"

#include <algorithm>

namespace brn::pinst
{

std::unique_ptr<WidgetBase> WidgetFlipFlop::make(Engine& engine, int32_t ref, task::Event& event)
{
	const std::string path = event.pop<std::string>();
	const int32_t x = event.pop<int32_t>();
	const int32_t y = event.pop<int32_t>();
	auto widget = std::make_unique<WidgetFlipFlop>();
	widget->bind(engine, ref);
	widget->dress(path);
	widget->layout(x, y);
	return widget;
}

void WidgetFlipFlop::do_bind()
{
	zgeo::Bundle& bundle = use_bundle();
	_prim.reset(new PrimFlipFlop);
	_prim->visibility = false;
	bundle.get_slot_layer(zgeo::BundleView::Plane_WORKSPACE)->push_back(*_prim);
	_frame.reset(new zwin::FrameSignal);
	_frame->set_bounds(zgeo::Size(0, 0));
	_frame->_rollover_begin.set<WidgetFlipFlop, zwin::FrameSignal::Event, &WidgetFlipFlop::req_rollover_begin>(*this);
	_frame->_rollover_end.set<WidgetFlipFlop, zwin::FrameSignal::Event, &WidgetFlipFlop::req_rollover_end>(*this);
	_frame->_gesture_entered.set<WidgetFlipFlop, zwin::FrameSignal::Event, &WidgetFlipFlop::req_gesture_entered>(*this);
	_frame->_gesture_exited.set<WidgetFlipFlop, zwin::FrameSignal::Event, &WidgetFlipFlop::req_gesture_exited>(*this);
	_frame->_gesture_signal.set<WidgetFlipFlop, zwin::FrameSignal::Event, &WidgetFlipFlop::req_gesture_signal>(*this);
	bundle.get_slot_frame(zgeo::BundleView::Plane_WORKSPACE)->insert_top(*_frame);
}

void WidgetFlipFlop::dress(std::string const& path)
{
	struct Picture
	{
		char const* _suffix_0;
		zani::TypeBitmap<PrimFlipFlop>* _prop_ptr;
	};
	const Picture pictures [] = {
		{ ".on.png", &_prim->on },
		{ ".on.over.png", &_prim->on_over },
		{ ".off.png", &_prim->off },
		{ ".off.over.png", &_prim->off_over },
	};
	for (Picture const& pic : pictures)
	{
		zwin::Bitmap bitmap;
		if (load_picture(bitmap, path + pic._suffix_0))
		{
			pic._prop_ptr->set(uint32_t(bitmap.get_width()), uint32_t(bitmap.get_height()), bitmap.data());
			pic._prop_ptr->signal();
			update_size(bitmap);
		}
	}
}

void WidgetFlipFlop::layout(int x, int y)
{
	_prim->origin.x = float(x);
	_prim->origin.y = float(y);
	_frame->set_origin(zgeo::Point(float(x), float(y)));
}

void WidgetFlipFlop::update_size(zwin::Bitmap const& bitmap)
{
	// Never shrinks: the clickable area is the largest picture's.
	zgeo::Size const& cur = _frame->get_bounds();
	_frame->set_bounds(zgeo::Size(std::max(cur._width, float(bitmap.get_width())),
		std::max(cur._height, float(bitmap.get_height()))));
}

void WidgetFlipFlop::show()
{
	_prim->visibility = true;
}

void WidgetFlipFlop::set(bool flag)
{
	_prim->on_flag = flag;
	_value = flag;
}

void WidgetFlipFlop::req_rollover_begin(zwin::FrameSignal::Event& /*event*/)
{
	_prim->over_flag = true;
}

void WidgetFlipFlop::req_rollover_end(zwin::FrameSignal::Event& /*event*/)
{
	_prim->over_flag = false;
}

// While held inside, the picture of the value a release would give.
void WidgetFlipFlop::req_gesture_entered(zwin::FrameSignal::Event& /*event*/)
{
	_prim->on_flag = ! _value;
}

void WidgetFlipFlop::req_gesture_exited(zwin::FrameSignal::Event& /*event*/)
{
	_prim->on_flag = _value;
}

// The toggle stays even when no script waits for it.
void WidgetFlipFlop::req_gesture_signal(zwin::FrameSignal::Event& /*event*/)
{
	_value = ! _value;
	_prim->on_flag = _value;
	use_engine().signal(*this);
}

}  // namespace brn::pinst
