#pragma once

#include "brn/pinst/WidgetBase.h"
#include "brn/zani/AutoPrimPtr.h"
#include "brn/zwin/AutoFramePtr.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brn::task
{
class Event;
}

namespace brn::zani
{
class Layer;
}

namespace brn::zwin
{
class Frame;
}

namespace brn::pinst
{

class BundleImage;
class BundleScroll;
class BundleScrollBar;

// The script's scroll image: one picture in a view that the wheel or the
// thumb of a scroll bar at its right edge moves up and down. The script only
// creates and releases it. GUI thread.
class WidgetScrollImage
:	public WidgetBase
{
public:
	WidgetScrollImage();
	~WidgetScrollImage() override;

	// Create command: path, scroll, x, y, width, height, sb_width, then the
	// thumb's centre sb_sprung_x, y, w, h.
	static std::unique_ptr<WidgetBase> make(Engine& engine, int32_t ref, task::Event& event);

	// The picture is path + ".png", the thumb scroll + ".png".
	void dress(std::string const& path, std::string const& scroll, int sb_sprung_x, int sb_sprung_y, int sb_sprung_w, int sb_sprung_h);
	void layout(int x, int y, int width, int height, int sb_width);
	void show() override;

	BundleScroll& use_scroll_view() const { return *_scroll_view_aptr; }
	BundleScrollBar& use_scroll_bar() const { return *_scroll_bar_aptr; }
	BundleImage& use_image() const { return *_image_aptr; }
	zwin::Frame& use_frame() const { return *_frame; }

protected:
	void do_bind() override;
	KeyRole do_get_key_role() const override { return KeyRole_SCROLL; }
	bool do_get_key_rect(zgeo::Rect& rect) const override;
	// Up and down a line, Page Up and Page Down a view less a line, Home
	// and End to either end.
	bool do_key_scroll(int32_t key_code) override;

private:
	zwin::AutoFramePtr<zwin::Frame> _frame;
	zani::AutoPrimPtr<zani::Layer> _layer_prim;
	std::unique_ptr<BundleScroll> _scroll_view_aptr;
	std::unique_ptr<BundleScrollBar> _scroll_bar_aptr;
	std::unique_ptr<BundleImage> _image_aptr;
};

}  // namespace brn::pinst
