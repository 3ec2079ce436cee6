#include "brn/pinst/WidgetPressable.h"

#include "brn/pinst/Engine.h"
#include "brn/pinst/PrimButton.h"
#include "brn/pinst/PrimFlipFlop.h"
#include "brn/zani/PrimitiveContainer.h"
#include "brn/zgeo/widget/BundleView.h"
#include "brn/zwin/Bitmap.h"

#include <algorithm>

namespace brn::pinst
{

template <class P>
void WidgetPressable<P>::do_bind()
{
	zgeo::Bundle& bundle = use_bundle();
	_prim.reset(new P);
	_prim->visibility = false;
	bundle.get_slot_layer(zgeo::BundleView::Plane_WORKSPACE)->push_back(*_prim);
	_frame.reset(new zwin::FrameSignal);
	_frame->set_bounds(zgeo::Size(0, 0));
	typedef WidgetPressable<P> Self;
	_frame->_rollover_begin.template set<Self, zwin::FrameSignal::Event, &Self::req_rollover_begin>(*this);
	_frame->_rollover_end.template set<Self, zwin::FrameSignal::Event, &Self::req_rollover_end>(*this);
	_frame->_gesture_entered.template set<Self, zwin::FrameSignal::Event, &Self::req_gesture_entered>(*this);
	_frame->_gesture_exited.template set<Self, zwin::FrameSignal::Event, &Self::req_gesture_exited>(*this);
	_frame->_gesture_signal.template set<Self, zwin::FrameSignal::Event, &Self::req_gesture_signal>(*this);
	bundle.get_slot_frame(zgeo::BundleView::Plane_WORKSPACE)->insert_top(*_frame);
}

template <class P>
void WidgetPressable<P>::dress_pictures(std::string const& path, Picture const* pic_arr, size_t nbr_pics)
{
	for (size_t k = 0; k < nbr_pics; ++k)
	{
		Picture const& pic = pic_arr [k];
		zwin::Bitmap bitmap;
		if (load_picture(bitmap, path + pic._suffix_0))
		{
			pic._prop_ptr->set(uint32_t(bitmap.get_width()), uint32_t(bitmap.get_height()), bitmap.data());
			pic._prop_ptr->signal();
			update_size(bitmap);
		}
	}
}

template <class P>
void WidgetPressable<P>::layout(int x, int y)
{
	_prim->origin.x = float(x);
	_prim->origin.y = float(y);
	_frame->set_origin(zgeo::Point(float(x), float(y)));
}

template <class P>
void WidgetPressable<P>::update_size(zwin::Bitmap const& bitmap)
{
	// Never shrinks: the clickable area is the largest picture's.
	zgeo::Size const& cur = _frame->get_bounds();
	_frame->set_bounds(zgeo::Size(std::max(cur._width, float(bitmap.get_width())),
		std::max(cur._height, float(bitmap.get_height()))));
}

template <class P>
void WidgetPressable<P>::show()
{
	_prim->visibility = true;
}

template <class P>
void WidgetPressable<P>::req_rollover_begin(zwin::FrameSignal::Event& /*event*/)
{
	do_rollover(true);
}

template <class P>
void WidgetPressable<P>::req_rollover_end(zwin::FrameSignal::Event& /*event*/)
{
	do_rollover(false);
}

template <class P>
void WidgetPressable<P>::req_gesture_entered(zwin::FrameSignal::Event& /*event*/)
{
	do_gesture(true);
}

template <class P>
void WidgetPressable<P>::req_gesture_exited(zwin::FrameSignal::Event& /*event*/)
{
	do_gesture(false);
}

template <class P>
void WidgetPressable<P>::req_gesture_signal(zwin::FrameSignal::Event& /*event*/)
{
	do_click();
}

template class WidgetPressable<PrimButton>;
template class WidgetPressable<PrimFlipFlop>;

}  // namespace brn::pinst
