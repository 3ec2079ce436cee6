#pragma once

#include "brn/pinst/FrameScroll.h"
#include "brn/zani/AutoPrimPtr.h"
#include "brn/zani/Layer.h"
#include "brn/zani/LayerClip.h"
#include "brn/zgeo/Point.h"
#include "brn/zgeo/Size.h"
#include "brn/zgeo/widget/Bundle.h"
#include "brn/zwin/AutoFramePtr.h"

namespace brn::zgeo
{
class Rect;
}

namespace brn::pinst
{

class BundleScrollable;
class BundleScrollBar;

// A vertical scroll view: clips its content to its rectangle, moves it on
// request within range and tells its scroll bar the lengths after every
// change. The content's x stays where it is. GUI thread.
class BundleScroll
:	public zgeo::Bundle
{
public:
	// Units the content moves per unit of wheel delta.
	static constexpr float WHEEL_STEP = 28;

	BundleScroll();
	~BundleScroll() override;

	// Neither is owned.
	void set_content(BundleScrollable& content);
	void set_scroll_bar(BundleScrollBar& scroll_bar);
	void layout(zgeo::Rect const& rect);

	// The content's offset from its top: its origin negated.
	zgeo::Point get_content_position() const;
	void req_set_content(zgeo::Point const& position);
	void req_move_content(zgeo::Size const& delta);
	void notify_listener();

	FrameScroll& use_frame() const { return *_frame; }
	zani::LayerClip& use_container() const { return *_container_prim; }

private:
	// The content's y kept between the view's bottom and its top.
	float clamp_y(float y) const;

	zwin::AutoFramePtr<FrameScroll> _frame;
	zani::AutoPrimPtr<zani::LayerClip> _container_prim;
	zwin::AutoFramePtr<zwin::Frame> _content_frame;
	zani::AutoPrimPtr<zani::Layer> _content_prim;
	BundleScrollable* _content_ptr = nullptr;
	BundleScrollBar* _scroll_bar_ptr = nullptr;
};

}  // namespace brn::pinst
