#pragma once

#include "brn/mem/SharedPtr.h"
#include "brn/zani/AutoPrimPtr.h"
#include "brn/zani/Layer.h"
#include "brn/zgeo/widget/Bundle.h"
#include "brn/zgeo/widget/FrameWidgetMenuClose.h"
#include "brn/zgeo/widget/PrimToolTip.h"
#include "brn/zgeo/widget/WidgetMenuRoot.h"
#include "brn/zwin/AutoFramePtr.h"

#include <map>
#include <string>

namespace brn::zani
{
class View;
}

namespace brn::zwin
{
class View;
class Window;
}

namespace brn::zgeo
{

// The root bundle of one window: makes its window view and primitive view
// and four stacked planes (slot 0 at the bottom, 3 on top) that follow the
// window's size. GUI thread; stop and the tear-down wait for the video thread
// when it runs.
class BundleView
:	public Bundle
{
public:
	enum Plane
	{
		Plane_WORKSPACE = 0,
		Plane_DIALOG,
		Plane_POPUP,
		Plane_OVERLAY,

		Plane_NBR_ELT
	};

	static constexpr unsigned int ROOT_MARK = 0x726F6F74;  // "root"
	static char const* const _plane_name_0_arr [Plane_NBR_ELT];

	explicit BundleView(zwin::Window& window);
	~BundleView() override;

	void run();
	void stop();
	void view_layout_changed();

	zwin::Window& use_window() const { return _window; }
	zwin::View& use_window_view() const { return *_window_view_ptr; }
	zani::View& use_primitive_view() const { return *_primitive_view_ptr; }
	PrimToolTip& use_tool_tip() const { return *_tool_tip; }

private:
	void init();
	void tear_down();

	zwin::Window& _window;
	bool _owns_view_flag = false;
	zwin::View* _window_view_ptr = nullptr;
	zani::View* _primitive_view_ptr = nullptr;
	std::map<std::string, mem::SharedPtr<zani::AutoPrimPtr<zani::Layer>>> _named_layer_map;
	zwin::AutoFramePtr<zwin::Frame> _plane_frame_arr [Plane_NBR_ELT];
	zani::AutoPrimPtr<zani::Layer> _plane_layer_arr [Plane_NBR_ELT];
	zwin::AutoFramePtr<FrameWidgetMenuClose> _menu_close_frame;
	mem::SharedPtr<WidgetMenuRoot> _menu_root;
	zani::AutoPrimPtr<PrimToolTip> _tool_tip;
};

}  // namespace brn::zgeo
