/*
 * Builds the root of a window's widget tree and takes it down again. init makes the primitive view
 * on top of the window view, then a frame and a layer for each plane, and offers them as the
 * bundle's slots. A layout change resizes the plane frames and then sends an event through the
 * tree. tear_down goes in the reverse direction, from callback to planes to views.
 */
#include "brn/zgeo/widget/BundleView.h"

#include "brn/zani/View.h"
#include "brn/zgeo/widget/EventBundleView.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Frame.h"
#include "brn/zwin/VideoThread.h"
#include "brn/zwin/View.h"

#include <exception>

namespace brn::zgeo
{

char const* const BundleView::_plane_name_0_arr [Plane_NBR_ELT] =
{
	"View::plane_workspace",
	"View::plane_dialog",
	"View::plane_popup",
	"View::plane_overlay"
};

BundleView::BundleView(zwin::Window& window)
:	Bundle("view")
,	_window(window)
{
	_window_view_ptr = new zwin::View(window);
	_owns_view_flag = true;
	// The destructor does not run for an object whose constructor throws, so the views held by raw
	// pointer have to be released here.
	try
	{
		init();
	}
	catch (...)
	{
		tear_down();
		_tool_tip.reset();
		throw;
	}
}

BundleView::~BundleView()
{
	tear_down();
}

void BundleView::init()
{
	zwin::View& window_view = *_window_view_ptr;
	_primitive_view_ptr = zani::View::create(window_view);
	zani::Layer& root_layer = _primitive_view_ptr->use_root_layer();
	zwin::Frame& root_frame = window_view.use_root_frame();
	set_embeddable(root_frame);
	set_embeddable(static_cast<zani::Primitive&>(root_layer));
	set_nbr_slot(Plane_NBR_ELT);

	for (int plane = 0; plane < Plane_NBR_ELT; ++plane)
	{
		char const* const name_0 = _plane_name_0_arr [plane];
		_plane_frame_arr [plane].reset(new zwin::Frame(name_0));
		zwin::Frame& frame = *_plane_frame_arr [plane];
		// Each frame goes on top of the one before, so the loop's order is the stacking order,
		// with plane 0 lowest.
		root_frame.insert_top(frame);
		frame.set_bounds(root_frame.get_bounds());
		set_slot(plane, frame);

		_plane_layer_arr [plane].reset(new zani::Layer);
		zani::Layer& layer = *_plane_layer_arr [plane];
		layer.set_name(name_0);
		root_layer.push_back(layer);
		set_slot(plane, layer);
	}

	_tool_tip.reset(new PrimToolTip);
	_plane_layer_arr [Plane_OVERLAY]->push_back(*_tool_tip);
	root_frame.mark(ROOT_MARK);
	// Connected last, because view_layout_changed follows every plane frame pointer.
	window_view.use_layout_changed_cb().set<BundleView, &BundleView::view_layout_changed>(*this);
}

void BundleView::tear_down()
{
	try
	{
		if (_window_view_ptr != nullptr)
		{
			// Cut first: a layout change arriving later would reach plane frames that are already
			// gone.
			_window_view_ptr->use_layout_changed_cb().reset();
		}
		_menu_root = mem::SharedPtr<WidgetMenuRoot>();
		for (int plane = 0; plane < Plane_NBR_ELT; ++plane)
		{
			_plane_frame_arr [plane].reset();
			_plane_layer_arr [plane].reset();
		}
		_named_layer_map.clear();
		// Goes with the planes, so the primitive view ships it with them.
		_tool_tip.reset();
		if (_window_view_ptr != nullptr)
		{
			// Drawn no more before the primitive view goes.
			zwin::VideoThread::use_instance().deactivate(*_window_view_ptr);
		}
		zani::View::release(_primitive_view_ptr);
		_primitive_view_ptr = nullptr;
		if (_owns_view_flag)
		{
			delete _window_view_ptr;
		}
		_window_view_ptr = nullptr;
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "BundleView tear-down: %1%", e.what());
	}
}

void BundleView::run()
{
	_primitive_view_ptr->run();
}

void BundleView::stop()
{
	_primitive_view_ptr->clear();
}

void BundleView::view_layout_changed()
{
	const Size bounds = _window_view_ptr->use_root_frame().get_bounds();
	for (auto const& frame : _plane_frame_arr)
	{
		frame->set_bounds(bounds);
	}
	// Sent after the resize, so handlers find the planes at their new size.
	EventBundleView event(EventBundleView::Type_LAYOUT_CHANGED);
	process_event(event);
}

}  // namespace brn::zgeo
