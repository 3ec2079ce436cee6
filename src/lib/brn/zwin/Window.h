#pragma once

#include "brn/util/Delegate.h"
#include "brn/zgeo/Point.h"
#include "brn/zwin/Key.h"
#include "brn/zgeo/Size.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brn::zwin
{

class WindowImpl;

// A native window without decoration; its content is one View.
class Window
{
public:
	// What the close delegate receives.
	class Close
	{
	public:
		enum Kind : int32_t
		{
			Kind_REQUESTED = 0,
			Kind_CLOSING
		};

		int32_t _kind = Kind_REQUESTED;
		bool _allow_flag = true;
	};

	// What the key delegate receives: a key press or repeat that no frame of
	// the window's view took. Setting taken marks the native event handled.
	class KeyNotTaken
	{
	public:
		Key _key;
		bool _repeat_flag = false;
		bool _taken_flag = false;
	};

	// The string is not used; the title is set with set_title.
	static Window* create_no_decoration_window(std::string const& name);

	Window();
	virtual ~Window();

	Window(Window const&) = delete;
	Window& operator=(Window const&) = delete;

	void show();
	void hide();
	void set_origin(zgeo::Point const& origin);
	void set_bounds(zgeo::Size const& size);
	zgeo::Size get_bounds() const;
	void set_title(std::string const& title);
	WindowImpl* get_system_window() const { return _impl_aptr.get(); }
	WindowImpl& use_impl() { return *_impl_aptr; }

	// From the native window.
	void window_bounds_changed();
	bool req_close();
	// The window's own keys (moving between its controls, its default
	// button): true when the delegate took the key.
	bool key_not_taken(Key const& key, bool repeat_flag);

	// Bound to a member taking Close&.
	util::Delegate& use_close_cb() { return _close_cb; }
	// Bound to a member taking KeyNotTaken&.
	util::Delegate& use_key_cb() { return _key_cb; }

private:
	std::unique_ptr<WindowImpl> _impl_aptr;
	util::Delegate _close_cb;
	util::Delegate _key_cb;
};

}  // namespace brn::zwin
