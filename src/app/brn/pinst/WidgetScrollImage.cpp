/*
 * Puts together a scrolling picture from three bundles: a view, the picture it moves and a scroll
 * bar. do_bind connects them and hangs view and bar in one layer and one frame, so that placing,
 * showing and activating the widget is done on those two. Scroll keys become move requests to the
 * view, which holds the content position.
 */
#include "brn/pinst/WidgetScrollImage.h"

#include "brn/pinst/BundleImage.h"
#include "brn/pinst/BundleScroll.h"
#include "brn/pinst/BundleScrollBar.h"
#include "brn/task/Event.h"
#include "brn/zani/Layer.h"
#include "brn/zgeo/Rect.h"
#include "brn/zgeo/widget/BundleView.h"
#include "brn/zwin/Frame.h"
#include "brn/zwin/Key_KeyMap.h"

#include <algorithm>

namespace brn::pinst
{

// Defined here, where the bundle types are complete: the header only declares them, and a
// unique_ptr member cannot delete an incomplete type.
WidgetScrollImage::WidgetScrollImage() = default;

// Image, bar and view go first, in that order, then the layer and the frame
// that held them.
WidgetScrollImage::~WidgetScrollImage()
{
	_image_aptr.reset();
	_scroll_bar_aptr.reset();
	_scroll_view_aptr.reset();
}

std::unique_ptr<WidgetBase> WidgetScrollImage::make(Engine& engine, int32_t ref, task::Event& event)
{
	const std::string path = event.pop<std::string>();
	const std::string scroll = event.pop<std::string>();
	int32_t v [9] {};
	for (int32_t& val : v)
	{
		val = event.pop<int32_t>();
	}
	auto widget = std::make_unique<WidgetScrollImage>();
	widget->bind(engine, ref);
	// v holds x, y, width, height and bar width in 0 to 4 and the thumb's centre in 5 to 8, hence
	// the two groups.
	widget->dress(path, scroll, v [5], v [6], v [7], v [8]);
	widget->layout(v [0], v [1], v [2], v [3], v [4]);
	return widget;
}

void WidgetScrollImage::do_bind()
{
	zgeo::Bundle& bundle = use_bundle();
	_layer_prim.reset(new zani::Layer);
	_layer_prim->visibility = false;
	bundle.get_slot_layer(zgeo::BundleView::Plane_WORKSPACE)->push_back(*_layer_prim);
	_frame.reset(new zwin::Frame(""));
	// Inactive until show, so the hidden widget takes no input.
	_frame->deactivate();
	bundle.get_slot_frame(zgeo::BundleView::Plane_WORKSPACE)->insert_top(*_frame);

	_scroll_view_aptr = std::make_unique<BundleScroll>();
	// The bar is built on the view, so the view has to exist first.
	_scroll_bar_aptr = std::make_unique<BundleScrollBar>(*_scroll_view_aptr, use_engine());
	_image_aptr = std::make_unique<BundleImage>(use_engine());
	_scroll_view_aptr->set_content(*_image_aptr);
	_scroll_view_aptr->set_scroll_bar(*_scroll_bar_aptr);

	// The bar's frame lies above the view's and sees events first.
	for (zgeo::Bundle* part_ptr : { static_cast<zgeo::Bundle*>(_scroll_view_aptr.get()), static_cast<zgeo::Bundle*>(_scroll_bar_aptr.get()) })
	{
		_layer_prim->push_back(*part_ptr->get_embeddable_primitive());
		_frame->insert_top(*part_ptr->get_embeddable_frame());
	}
}

void WidgetScrollImage::dress(std::string const& path, std::string const& scroll, int sb_sprung_x, int sb_sprung_y, int sb_sprung_w, int sb_sprung_h)
{
	_image_aptr->dress(path);
	_scroll_bar_aptr->dress(scroll, sb_sprung_x, sb_sprung_y, sb_sprung_w, sb_sprung_h);
}

void WidgetScrollImage::layout(int x, int y, int width, int height, int sb_width)
{
	const zgeo::Point origin { float(x), float(y) };
	_frame->set_origin(origin);
	_frame->set_bounds(zgeo::Size(float(width), float(height)));
	_layer_prim->origin = origin;
	// The bar takes its width from the right: at width 300 and sb_width 16 the view is 284 wide
	// and the bar starts at 284. Both rectangles are relative to the origin set above.
	const float view_w = float(width - sb_width);
	_scroll_bar_aptr->layout(zgeo::Rect(zgeo::Point(view_w, 0), zgeo::Size(float(sb_width), float(height))));
	_scroll_view_aptr->layout(zgeo::Rect(zgeo::Point(0, 0), zgeo::Size(view_w, float(height))));
}

void WidgetScrollImage::show()
{
	_layer_prim->visibility = true;
	_frame->activate();
}

bool WidgetScrollImage::do_get_key_rect(zgeo::Rect& rect) const
{
	rect = zgeo::Rect(_frame->get_origin(), _frame->get_bounds());
	return ! rect.is_empty();
}

bool WidgetScrollImage::do_key_scroll(int32_t key_code)
{
	typedef zwin::Key_KeyMap Map;
	BundleScroll& view = *_scroll_view_aptr;
	// A page is one step less than the view holds, so a line stays in sight: a view ten steps high
	// moves by 9. The minimum of 1 keeps the key working in a very low view.
	const float page_lines = std::max(1.f, view.use_frame().get_bounds()._height / BundleScroll::WHEEL_STEP - 1.f);
	const zgeo::Point before = view.get_content_position();
	switch (key_code)
	{
	case Map::UP_CODE: view.req_move_content(zgeo::Size(0, 1)); break;
	case Map::DOWN_CODE: view.req_move_content(zgeo::Size(0, -1)); break;
	case Map::PAGE_UP_CODE: view.req_move_content(zgeo::Size(0, page_lines)); break;
	case Map::PAGE_DOWN_CODE: view.req_move_content(zgeo::Size(0, -page_lines)); break;
	case Map::HOME_CODE: view.req_set_content(zgeo::Point(0, 0)); break;
	// Kept within range by the view.
	case Map::END_CODE: view.req_set_content(zgeo::Point(0, 1e9f)); break;
	default: return false;
	}
	// False at an end of the range, where the request changed nothing, so the caller can tell that
	// the key had no effect.
	return view.get_content_position() != before;
}

}  // namespace brn::pinst
