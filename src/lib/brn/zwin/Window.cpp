/*
 * Forwards window operations to the WindowImpl and turns close requests and untaken keys into
 * records that delegates answer by changing them. A record lives only during the signal, so a
 * delegate must not keep its address.
 */
#include "brn/zwin/Window.h"

#include "brn/zwin/headless/WindowImpl.h"

namespace brn::zwin
{

// The caller owns the result. It is released only after create() returns, so an exception before
// that frees the window.
Window* Window::create_no_decoration_window(std::string const& /*name*/)
{
	auto window_aptr = std::make_unique<Window>();
	WindowImpl& impl = window_aptr->use_impl();
	impl.set_class_no_decoration();
	impl.set_properties(false, false, false, false);
	impl.create();
	return window_aptr.release();
}

Window::Window()
:	_impl_aptr(std::make_unique<WindowImpl>(*this))
{
}

Window::~Window() = default;

void Window::show()
{
	_impl_aptr->show();
}

void Window::hide()
{
	_impl_aptr->hide();
}

void Window::set_origin(zgeo::Point const& origin)
{
	_impl_aptr->set_origin(origin);
}

void Window::set_bounds(zgeo::Size const& size)
{
	_impl_aptr->set_bounds(size);
}

zgeo::Size Window::get_bounds() const
{
	return _impl_aptr->get_bounds();
}

void Window::set_title(std::string const& title)
{
	_impl_aptr->set_title(title);
}

void Window::window_bounds_changed()
{
	_impl_aptr->window_bounds_changed();
}

// Clearing _allow_flag on the first signal stops the close; on the second it is not read. The
// window is hidden, not destroyed.
bool Window::req_close()
{
	Close close;
	close._kind = Close::Kind_REQUESTED;
	_close_cb.signal(close);
	if (! close._allow_flag)
	{
		return false;
	}
	close._kind = Close::Kind_CLOSING;
	_close_cb.signal(close);
	hide();
	return true;
}

bool Window::key_not_taken(Key const& key, bool repeat_flag)
{
	KeyNotTaken record;
	record._key = key;
	record._repeat_flag = repeat_flag;
	_key_cb.signal(record);
	return record._taken_flag;
}

}  // namespace brn::zwin
