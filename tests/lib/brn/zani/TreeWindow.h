#pragma once

#include "ZaniTestKit.h"

#include "brn/task/RunLoopGui.h"
#include "brn/task/RunLoopManager.h"
#include "brn/zani/View.h"
#include "brn/zgeo/Point.h"
#include "brn/zgeo/Size.h"
#include "brn/zwin/VideoThread.h"
#include "brn/zwin/View.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/headless/ViewImpl.h"
#include "brn/zwin/opengl/ViewImplOpenGL.h"

#include <memory>
#include <string>

namespace plx_test
{

// One headless window with its window view and primitive view, made and
// taken apart as the window binding does: the primitive view cleared before
// the window view stops being drawn, then released.
class TreeWindow
{
public:
	TreeWindow(std::string const& name, brn::zgeo::Point const& origin, brn::zgeo::Size const& size)
	{
		_window.reset(brn::zwin::Window::create_no_decoration_window(name));
		_window->set_origin(origin);
		_window->set_bounds(size);
		_window->show();
		ZaniVideo::while_refreshing([this] {
			_window_view = std::make_unique<brn::zwin::View>(*_window);
		});
		_view_ptr = brn::zani::View::create(*_window_view);
	}

	~TreeWindow()
	{
		ZaniVideo::while_refreshing([this] {
			if (_view_ptr != nullptr && ! _cleared_flag)
			{
				_view_ptr->clear();
			}
			brn::zwin::VideoThread::use_instance().deactivate(*_window_view);
			brn::zani::View::release(_view_ptr);
			_window_view.reset();
		});
		_window.reset();
	}

	void clear()
	{
		ZaniVideo::while_refreshing([this] { _view_ptr->clear(); });
		_cleared_flag = true;
	}

	brn::zani::View& view() { return *_view_ptr; }
	brn::zwin::View& window_view() { return *_window_view; }
	brn::zwin::ViewImplOpenGL& gl() { return _window_view->use_impl().use_opengl(); }

private:
	std::unique_ptr<brn::zwin::Window> _window;
	std::unique_ptr<brn::zwin::View> _window_view;
	brn::zani::View* _view_ptr = nullptr;
	bool _cleared_flag = false;
};

// Makes the GUI loop current on this thread for the life of a test.
class GuiLoopScope
{
public:
	GuiLoopScope() { brn::task::RunLoopManager::use_instance().push_current(brn::task::RunLoopGui::use_instance()); }
	~GuiLoopScope()
	{
		// Requests left for views that went are dropped now.
		brn::task::RunLoopGui::use_instance().req_process();
		brn::task::RunLoopManager::use_instance().pop_current(brn::task::RunLoopGui::use_instance());
	}
};

}  // namespace plx_test
