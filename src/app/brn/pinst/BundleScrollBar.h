#pragma once

#include "brn/pinst/FrameScrollBar.h"
#include "brn/pinst/PrimScrollBar.h"
#include "brn/zani/AutoPrimPtr.h"
#include "brn/zani/Layer.h"
#include "brn/zgeo/widget/Bundle.h"
#include "brn/zwin/AutoFramePtr.h"

#include <cstdint>
#include <string>

namespace brn::zgeo
{
class Rect;
}

namespace brn::pinst
{

class BundleScroll;
class Engine;

// A vertical scroll bar beside a scroll view: shows the view's lengths with
// its thumb and turns a drag of the thumb into a scroll request. GUI thread.
class BundleScrollBar
:	public zgeo::Bundle
{
public:
	BundleScrollBar(BundleScroll& scroll_view, Engine& engine);
	~BundleScrollBar() override;

	// The thumb picture is path + ".png", cut around (x, y, w, h).
	void dress(std::string const& path, int32_t x, int32_t y, int32_t w, int32_t h);
	void layout(zgeo::Rect const& rect);

	void set_content_length(float len);
	void set_visible_position(float pos);
	void set_visible_length(float len);
	// position: the content's offset from its top, as the view reports it.
	void req_set_position(float position);
	bool is_horizontal() const { return _orientation == 1; }

	FrameScrollBar& use_frame() const { return *_frame; }
	PrimScrollBar& use_prim() const { return *_bar_prim; }

private:
	zwin::AutoFramePtr<FrameScrollBar> _frame;
	zani::AutoPrimPtr<zani::Layer> _layer_prim;
	zani::AutoPrimPtr<PrimScrollBar> _bar_prim;
	int32_t _orientation = 0;
	BundleScroll& _scroll_view;
	Engine& _engine;
};

}  // namespace brn::pinst
