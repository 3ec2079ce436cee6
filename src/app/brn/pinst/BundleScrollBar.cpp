/*
 * Links a scroll view to the thumb that shows its state. Lengths and position come from the view
 * and go both to the primitive and to the frame, which have to agree. A scroll request goes the
 * other way, to the view, which clamps it and reports the position it really took back through the
 * setters.
 */
#include "brn/pinst/BundleScrollBar.h"

#include "brn/pinst/BundleScroll.h"
#include "brn/pinst/ResourceImage.h"
#include "brn/zgeo/Rect.h"
#include "brn/zwin/Bitmap.h"

namespace brn::pinst
{

BundleScrollBar::BundleScrollBar(BundleScroll& scroll_view, Engine& engine)
:	Bundle("BundleScrollBar")
,	_frame(new FrameScrollBar(*this))
,	_layer_prim(new zani::Layer)
,	_bar_prim(new PrimScrollBar)
,	_scroll_view(scroll_view)
,	_engine(engine)
{
	_layer_prim->push_back(*_bar_prim);
	set_embeddable(*_frame);
	set_embeddable(static_cast<zani::Primitive&>(*_layer_prim));
}

// Out of the parent while the frame and the layer still stand.
BundleScrollBar::~BundleScrollBar()
{
	if (get_parent() != nullptr)
	{
		get_parent()->unembed(*this);
	}
}

void BundleScrollBar::dress(std::string const& path, int32_t x, int32_t y, int32_t w, int32_t h)
{
	zwin::Bitmap bitmap;
	// An unread picture leaves the thumb bitmap as it was; the rectangle below is set either way.
	if (ResourceImage::load(bitmap, _engine, path) != ResourceImage::Result_UNREAD)
	{
		// A picture that does not decode ships as the empty one.
		_bar_prim->thumb_bitmap.set(uint32_t(bitmap.get_width()), uint32_t(bitmap.get_height()), bitmap.data());
		_bar_prim->thumb_bitmap.signal();
	}
	_bar_prim->sprung_rect = zgeo::Rect(zgeo::Point(float(x), float(y)), zgeo::Size(float(w), float(h)));
}

void BundleScrollBar::layout(zgeo::Rect const& rect)
{
	_frame->set_origin(rect._origin);
	_frame->set_bounds(rect._size);
	// The bar lies inside the layer, so the layer takes the place and the bar only the size.
	_layer_prim->origin = rect._origin;
	_bar_prim->size = rect._size;
}

void BundleScrollBar::set_content_length(float len)
{
	_bar_prim->content_length = len;
	_frame->set_content_length(len);
}

void BundleScrollBar::set_visible_position(float pos)
{
	_bar_prim->visible_position = pos;
	_frame->set_visible_position(pos);
}

void BundleScrollBar::set_visible_length(float len)
{
	_bar_prim->visible_length = len;
	_frame->set_visible_length(len);
}

// Stores nothing here. With content 300 high in a view 100 high, a request for 250 comes back
// through set_visible_position as 200.
void BundleScrollBar::req_set_position(float position)
{
	zgeo::Point pos = _scroll_view.get_content_position();
	pos._y = position;
	_scroll_view.req_set_content(pos);
}

}  // namespace brn::pinst
