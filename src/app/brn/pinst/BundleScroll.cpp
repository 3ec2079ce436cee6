/*
 * Builds a clipped view from nested frames and primitives and moves one piece of content
 * vertically inside it. A request arrives as an absolute offset or as a wheel delta, becomes a
 * content origin, is clamped and is stored in the content itself, so no second copy of the scroll
 * position is held here. A change of content, bar, layout or position ends in notify_listener,
 * which brings the bar up to date.
 */
#include "brn/pinst/BundleScroll.h"

#include "brn/pinst/BundleScrollBar.h"
#include "brn/pinst/BundleScrollable.h"
#include "brn/zgeo/Rect.h"

namespace brn::pinst
{

BundleScroll::BundleScroll()
:	Bundle("BundleScroll")
,	_frame(new FrameScroll(*this))
,	_container_prim(new zani::LayerClip)
{
	_container_prim->set_name("BundleScroll::container");
	set_embeddable(*_frame);
	set_embeddable(static_cast<zani::Primitive&>(*_container_prim));
	_content_frame.reset(new zwin::Frame("BundleScroll::content"));
	_frame->insert_top(*_content_frame);
	_content_prim.reset(new zani::Layer);
	_content_prim->set_name("BundleScroll::content");
	_container_prim->push_back(*_content_prim);
	// The one slot pairs the inner frame with the inner layer, which sits inside the clipping
	// container.
	set_nbr_slot(1);
	set_slot(0, *_content_frame);
	set_slot(0, *_content_prim);
}

// Out of the parent while the faces still stand. The content is not owned
// and may be gone already: it leaves the slot by itself.
BundleScroll::~BundleScroll()
{
	if (get_parent() != nullptr)
	{
		get_parent()->unembed(*this);
	}
}

void BundleScroll::set_content(BundleScrollable& content)
{
	_content_ptr = &content;
	embed(content, 0);
	notify_listener();
}

void BundleScroll::set_scroll_bar(BundleScrollBar& scroll_bar)
{
	_scroll_bar_ptr = &scroll_bar;
	notify_listener();
}

void BundleScroll::layout(zgeo::Rect const& rect)
{
	_frame->set_origin(rect._origin);
	_frame->set_bounds(rect._size);
	_container_prim->origin = rect._origin;
	_container_prim->clip_size = rect._size;
	notify_listener();
}

zgeo::Point BundleScroll::get_content_position() const
{
	if (_content_ptr == nullptr)
	{
		return zgeo::Point(0, 0);
	}
	const zgeo::Point origin = _content_ptr->get_origin();
	return zgeo::Point(-origin._x, -origin._y);
}

// Needs a content: callers test the pointer first. A view 100 high over content 300 high gives a
// lowest y of -200, so -250 becomes -200 and 10 becomes 0.
float BundleScroll::clamp_y(float y) const
{
	const float lowest = _frame->get_bounds()._height - _content_ptr->get_bounds()._height;
	if (y < lowest)
	{
		return lowest;
	}
	return (y > 0) ? 0 : y;
}

void BundleScroll::req_set_content(zgeo::Point const& position)
{
	if (_content_ptr == nullptr)
	{
		return;
	}
	const zgeo::Point origin = _content_ptr->get_origin();
	// An offset of 150 from the top is an origin of -150.
	_content_ptr->set_origin(zgeo::Point(origin._x, clamp_y(-position._y)));
	notify_listener();
}

void BundleScroll::req_move_content(zgeo::Size const& delta)
{
	if (_content_ptr == nullptr)
	{
		return;
	}
	const zgeo::Point origin = _content_ptr->get_origin();
	// A delta of -2 takes an origin of -100 to -156 before the clamp.
	_content_ptr->set_origin(zgeo::Point(origin._x, clamp_y(origin._y + WHEEL_STEP * delta._height)));
	notify_listener();
}

void BundleScroll::notify_listener()
{
	// Does nothing until both are set, so content and bar may be attached in either order.
	if (_content_ptr == nullptr || _scroll_bar_ptr == nullptr)
	{
		return;
	}
	_scroll_bar_ptr->set_visible_position(-_content_ptr->get_origin()._y);
	_scroll_bar_ptr->set_visible_length(_frame->get_bounds()._height);
	_scroll_bar_ptr->set_content_length(_content_ptr->get_bounds()._height);
}

}  // namespace brn::pinst
