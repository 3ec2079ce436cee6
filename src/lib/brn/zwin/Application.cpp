/*
 * Runs the GUI loop, settles which cursor request is shown and passes clipboard data to and from
 * the platform implementation. Cursor calls only edit the request list and mark it dirty;
 * apply_cursor later sorts the list and sends the implementation just what differs from the state
 * applied before. The run mutex and the running flag tie run to request_quit, so a stop goes only
 * to a loop that counts as running.
 */
#include "brn/zwin/Application.h"

#include "brn/sys/CritSec.h"
#include "brn/task/RunLoopGui.h"
#include "brn/zwin/Cursor.h"
#include "brn/zwin/headless/ApplicationImpl.h"

#include <algorithm>

namespace brn::zwin
{

Application& Application::use_instance()
{
	static Application instance;
	return instance;
}

Application::Application()
{
	ApplicationImpl::use_instance();
}

Application::~Application() = default;

void Application::run(std::function<void()> const& on_running)
{
	{
		// A quit request from the started work waits for the lock, then is
		// queued to the loop, which takes it in its first pass.
		sys::CritSec lock(_run_mutex, true);
		_running_flag = true;
		if (on_running)
		{
			on_running();
		}
	}
	// The lock is no longer held here: request_quit and is_running need it while the loop runs.
	task::RunLoopGui::use_instance().run();
	sys::CritSec lock(_run_mutex, true);
	_running_flag = false;
}

bool Application::request_quit()
{
	// The loop cannot end while the request is under way: run takes the
	// lock before it clears the flag.
	sys::CritSec lock(_run_mutex, true);
	if (_running_flag)
	{
		task::RunLoopGui::use_instance().stop();
	}
	return true;
}

bool Application::is_running() const
{
	sys::CritSec lock(_run_mutex, true);
	return _running_flag;
}

void Application::process_command(std::string const& /*command*/)
{
}

bool Application::do_process_command(std::string const& /*command*/)
{
	return false;
}

Application::CursorBundle* Application::find_cursor(void* owner_ptr)
{
	for (auto it = _cursor_list.rbegin(); it != _cursor_list.rend(); ++it)
	{
		if (it->_owner_ptr == owner_ptr)
		{
			return &*it;
		}
	}
	return nullptr;
}

// Returns the removed request. When the owner had none, the result is an arrow request that is
// visible and not obscured, so set_cursor can copy its flags without a check.
Application::CursorBundle Application::erase_cursor(void* owner_ptr)
{
	CursorBundle result;
	result._owner_ptr = owner_ptr;
	result._kind = StandardMouseCursor_ARROW;
	for (auto it = _cursor_list.begin(); it != _cursor_list.end(); )
	{
		if (it->_owner_ptr == owner_ptr)
		{
			result = *it;
			it = _cursor_list.erase(it);
		}
		else
		{
			++ it;
		}
	}
	return result;
}

void Application::set_cursor(void* owner_ptr, int32_t priority, Cursor* cursor_ptr)
{
	CursorBundle const old = erase_cursor(owner_ptr);
	CursorBundle bundle;
	bundle._owner_ptr = owner_ptr;
	bundle._priority = priority;
	bundle._kind = StandardMouseCursor_CUSTOM;
	bundle._cursor_ptr = cursor_ptr;
	bundle._visible_flag = old._visible_flag;
	bundle._obscured_flag = old._obscured_flag;
	// Appending, not replacing in place, is what lets the newest request win among equal
	// priorities. The visible and obscured flags carry over from the owner's former request.
	_cursor_list.push_back(bundle);
	_dirty_flag = true;
}

void Application::obscure_cursor(void* owner_ptr)
{
	CursorBundle* const bundle_ptr = find_cursor(owner_ptr);
	if (bundle_ptr != nullptr)
	{
		bundle_ptr->_obscured_flag = true;
		_dirty_flag = true;
	}
}

void Application::release_cursor(void* owner_ptr)
{
	erase_cursor(owner_ptr);
	_dirty_flag = true;
}

void Application::apply_cursor()
{
	ApplicationImpl& impl = ApplicationImpl::use_instance();
	// This test comes before the dirty flag, so an empty list restores the default cursor on every
	// call.
	if (_cursor_list.empty())
	{
		impl.show_cursor();
		impl.set_default_cursor();
		_applied_cursor_ptr = nullptr;
		_applied_kind = StandardMouseCursor_ARROW;
		_shown_flag = true;
		return;
	}
	if (! _dirty_flag)
	{
		return;
	}
	// The sort must be stable to keep requests of equal priority in the order they were set. With
	// priorities 5, 1, 5 the result is 1, 5, 5, and the 5 set last stands at the back and wins.
	std::stable_sort(_cursor_list.begin(), _cursor_list.end(), [] (CursorBundle const& a, CursorBundle const& b) {
		return a._priority < b._priority;
	});
	CursorBundle const& winner = _cursor_list.back();
	if (winner._visible_flag && ! _shown_flag)
	{
		impl.show_cursor();
		_shown_flag = true;
	}
	else if (! winner._visible_flag && _shown_flag)
	{
		impl.hide_cursor();
		_shown_flag = false;
	}
	if (winner._obscured_flag && ! _obscured_flag)
	{
		impl.obscure_cursor();
		_obscured_flag = true;
	}
	else if (! winner._obscured_flag && _obscured_flag)
	{
		impl.unobscure_cursor();
		_obscured_flag = false;
	}
	if (winner._kind == StandardMouseCursor_CUSTOM)
	{
		_applied_kind = StandardMouseCursor_CUSTOM;
		// A null cursor is remembered but sets nothing, so the cursor on screen stays as it is.
		if (winner._cursor_ptr != _applied_cursor_ptr)
		{
			_applied_cursor_ptr = winner._cursor_ptr;
			if (_applied_cursor_ptr != nullptr)
			{
				_applied_cursor_ptr->set();
			}
		}
	}
	else
	{
		// Forgetting the custom cursor makes the same pointer count as new when a custom request
		// wins again.
		_applied_cursor_ptr = nullptr;
		if (winner._kind != _applied_kind)
		{
			_applied_kind = winner._kind;
			impl.set_cursor(StandardMouseCursor(winner._kind));
		}
	}
	_dirty_flag = false;
}

void Application::drop_pending_input()
{
	ApplicationImpl::use_instance().drop_pending_input();
}

void Application::set_pasteboard(Data const& data)
{
	ApplicationImpl::use_instance().set_system_pasteboard(data);
	// The own copy serves get_pasteboard when the implementation reports no external pasteboard.
	_clipboard = data;
}

void Application::get_pasteboard(Data& data)
{
	ApplicationImpl& impl = ApplicationImpl::use_instance();
	if (impl.is_system_pasteboard_external_available())
	{
		impl.get_system_pasteboard(data);
	}
	else
	{
		data.use_items() = _clipboard.get_items();
	}
}

}  // namespace brn::zwin
