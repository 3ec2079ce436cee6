#include "brn/pinst/WidgetPressable.h"

#include "brn/pinst/Engine.h"
#include "brn/pinst/PrimButton.h"
#include "brn/pinst/PrimFlipFlop.h"
#include "brn/zani/PrimitiveContainer.h"
#include "brn/zgeo/Rect.h"
#include "brn/zgeo/widget/BundleView.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Bitmap.h"

#include <algorithm>
#include <vector>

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
	std::vector<size_t> missing_arr;
	for (size_t k = 0; k < nbr_pics; ++k)
	{
		Picture const& pic = pic_arr [k];
		zwin::Bitmap bitmap;
		if (! load_picture(bitmap, path + pic._suffix_0, false) || bitmap.get_width() == 0 || bitmap.get_height() == 0)
		{
			missing_arr.push_back(k);
			continue;
		}
		pic._prop_ptr->set(uint32_t(bitmap.get_width()), uint32_t(bitmap.get_height()), bitmap.data());
		pic._prop_ptr->signal();
		update_size(bitmap);
	}
	zgeo::Size const& read_size = _frame->get_bounds();
	const auto width = static_cast<unsigned long>(read_size._width);
	const auto height = static_cast<unsigned long>(read_size._height);
	if (width == 0 || height == 0)
	{
		// No picture gave an area, so there is nothing to size a face by; each failure is logged
		// and the bitmaps are left as they were.
		for (size_t k : missing_arr)
		{
			tell_bad_picture(path + pic_arr [k]._suffix_0, "it shows nothing");
		}
		return;
	}
	for (size_t k : missing_arr)
	{
		Picture const& pic = pic_arr [k];
		tell_bad_picture(path + pic._suffix_0, "a plain face stands in for it");
		zwin::Bitmap bitmap;
		make_plain_face(bitmap, pic._plain_face, width, height);
		pic._prop_ptr->set(uint32_t(width), uint32_t(height), bitmap.data());
		pic._prop_ptr->signal();
	}
}

// A light face with a darker frame, pressed darker; a checked face holds a
// filled square.
template <class P>
void WidgetPressable<P>::make_plain_face(zwin::Bitmap& bitmap, PlainFace face, unsigned long width, unsigned long height)
{
	const uint8_t fill = (face == PlainFace_DOWN) ? 0xC4 : (face == PlainFace_OVER || face == PlainFace_CHECKED_OVER) ? 0xF4 : 0xE6;
	const uint8_t edge = (face == PlainFace_UP || face == PlainFace_CHECKED) ? 0x70 : 0x40;
	const bool checked_flag = (face == PlainFace_CHECKED || face == PlainFace_CHECKED_OVER);
	// The mark keeps a quarter of the shorter side free all round, at least 3 pixels. A 20 x 16
	// face has an inset of 4, so the mark covers x 4 to 15 and y 4 to 11; a face with a side of 6
	// pixels or less has no room for one.
	const unsigned long inset = std::max<unsigned long>(3, std::min(width, height) / 4);
	bitmap.resize(width, height);
	for (unsigned long y = 0; y < height; ++y)
	{
		for (unsigned long x = 0; x < width; ++x)
		{
			const bool edge_flag = (x == 0 || y == 0 || x + 1 == width || y + 1 == height);
			const bool mark_flag = checked_flag && x >= inset && y >= inset && x + inset < width && y + inset < height;
			const uint8_t v = edge_flag ? edge : mark_flag ? uint8_t(0x30) : fill;
			// Grey everywhere but in the mark, whose last channel is 0x50 against 0x30 in the two
			// before it.
			bitmap(x, y) = zwin::PixArgbLE(0xFF, v, v, uint8_t(mark_flag ? 0x50 : v));
		}
	}
}

template <class P>
void WidgetPressable<P>::layout(int x, int y)
{
	// Picture and frame sit in separate slots of the bundle, so both take the new position; with
	// one left out, clicks would land beside the picture.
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
bool WidgetPressable<P>::do_get_key_rect(zgeo::Rect& rect) const
{
	rect = zgeo::Rect(_frame->get_origin(), _frame->get_bounds());
	return ! rect.is_empty();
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

// A click also takes the keyboard focus, so Space then acts where the user
// last clicked.
template <class P>
void WidgetPressable<P>::req_gesture_signal(zwin::FrameSignal::Event& /*event*/)
{
	use_engine().notify_key_focus(*this);
	do_click();
}

// These member definitions are visible only in this source, so each primitive type used elsewhere
// needs its own line here or the program does not link.
template class WidgetPressable<PrimButton>;
template class WidgetPressable<PrimFlipFlop>;

}  // namespace brn::pinst
