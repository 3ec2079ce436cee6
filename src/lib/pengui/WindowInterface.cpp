/*
 * Keeps the platform-neutral state of an editor window and passes messages down to its background
 * and control trees. Opening and drawing go to the background first, closing to the controls
 * first. ServeScope marks the window a thread is serving, and a dialog started meanwhile is
 * counted against that window alone, otherwise against all. Dialog starts and ends must therefore
 * pair up on the same thread. Mouse capture has one holder at a time, while direct moves go to a
 * whole set of controls.
 */
#include "pengui/WindowInterface.h"

#include "pengui/BackgroundNodeInterface.h"
#include "pengui/ControlInterface.h"
#include "pengui/CtrlGroupNodeInterface.h"
#include "pengui/Disconnecting.h"
#include "pengui/MouseCaptureLost.h"
#include "pengui/MouseDirectMove.h"
#include "pengui/Redraw.h"
#include "pengui/RedrawBegin.h"
#include "pengui/RedrawEnd.h"
#include "pengui/RenderingBufferInterface.h"
#include "pengui/ShowObject.h"
#include "pengui/TextInputFinished.h"
#include "pengui/TextLineEditorInterface.h"
#include "sys/ModalScope.h"

#include <algorithm>

namespace pengui
{

std::atomic<int> WindowInterface::_nbr_free_dialogs { 0 };
thread_local WindowInterface* WindowInterface::_served_ptr = nullptr;
thread_local WindowInterface* WindowInterface::_dialog_arr[MAX_NBR_DIALOGS] = {};
thread_local bool WindowInterface::_free_arr[MAX_NBR_DIALOGS] = {};
thread_local int WindowInterface::_nbr_open = 0;

WindowInterface::WindowInterface(Coord2D const& size)
:	_size(size)
,	_max_size(size)
{
	// Dialogs of the system layer raise the flag while they run.
	sys::ModalScope::set_hook(&WindowInterface::set_mode_modal);
}

// A window closed while one of its dialogs runs: the dialog's end has
// nothing left to release.
WindowInterface::~WindowInterface()
{
	detach_roots();
	for (int i = 0; i < _nbr_open; ++i)
	{
		if (_dialog_arr[i] == this)
		{
			_dialog_arr[i] = nullptr;
		}
	}
	if (_served_ptr == this)
	{
		_served_ptr = nullptr;
	}
}

WindowInterface::ServeScope::ServeScope(WindowInterface& win)
:	_prev_ptr(_served_ptr)
{
	_served_ptr = &win;
}

WindowInterface::ServeScope::~ServeScope()
{
	// Scopes nest: timer_fired called from idle opens a second one, and its end puts back the
	// window that idle had marked.
	_served_ptr = _prev_ptr;
}

void WindowInterface::detach_roots()
{
	for (SPTreeNodeInterface* root_ptr : { static_cast<SPTreeNodeInterface*>(_bkg_root_ptr),
	                                       static_cast<SPTreeNodeInterface*>(_ctrl_root_ptr) })
	{
		// A root since given to another father keeps it; only a link back to this window is cut.
		if (root_ptr != nullptr && root_ptr->get_father() == this)
		{
			root_ptr->set_father(nullptr);
		}
	}
	_bkg_root_ptr = nullptr;
	_ctrl_root_ptr = nullptr;
}

// Beyond the nesting kept, a dialog holds every window.
void WindowInterface::set_mode_modal(bool flag)
{
	if (flag)
	{
		// With all 16 slots taken, the 17th nested dialog gets no window and goes to the shared
		// count.
		WindowInterface* const win_ptr = (_nbr_open < MAX_NBR_DIALOGS) ? _served_ptr : nullptr;
		if (win_ptr != nullptr)
		{
			win_ptr->_nbr_dialogs.fetch_add(1, std::memory_order_acq_rel);
		}
		else
		{
			_nbr_free_dialogs.fetch_add(1, std::memory_order_acq_rel);
		}
		if (_nbr_open < MAX_NBR_DIALOGS)
		{
			_dialog_arr[_nbr_open] = win_ptr;
			_free_arr[_nbr_open] = (win_ptr == nullptr);
		}
		// Counts past the slots as well, so that each end matches its own start.
		++_nbr_open;
		return;
	}
	// An end without a start on this thread is ignored.
	if (_nbr_open <= 0)
	{
		return;
	}
	--_nbr_open;
	// Undoes exactly what the matching start counted. A null slot whose free flag is false
	// belonged to a window destroyed during its dialog, so no counter is lowered.
	if (_nbr_open >= MAX_NBR_DIALOGS || _free_arr[_nbr_open])
	{
		_nbr_free_dialogs.fetch_sub(1, std::memory_order_acq_rel);
	}
	else if (_dialog_arr[_nbr_open] != nullptr)
	{
		_dialog_arr[_nbr_open]->_nbr_dialogs.fetch_sub(1, std::memory_order_acq_rel);
	}
}

bool WindowInterface::is_mode_modal()
{
	// With no window served, only dialogs that hold every window count; one that holds a single
	// window is not seen here.
	return (_served_ptr != nullptr) ? _served_ptr->is_modal() : (_nbr_free_dialogs.load(std::memory_order_acquire) > 0);
}

bool WindowInterface::is_modal() const
{
	return _nbr_dialogs.load(std::memory_order_acquire) > 0 || _nbr_free_dialogs.load(std::memory_order_acquire) > 0;
}

void WindowInterface::set_size(Coord2D const& size)
{
	_size = size;
	resize();
}

void WindowInterface::set_background_root(BackgroundNodeInterface& root)
{
	_bkg_root_ptr = &root;
	root.set_father(this);
}

void WindowInterface::set_ctrl_group_root(CtrlGroupNodeInterface& root)
{
	_ctrl_root_ptr = &root;
	root.set_father(this);
}

void WindowInterface::send_to_roots(MessageInterface& msg, bool bkg_first_flag)
{
	SPTreeNodeInterface* const first_ptr = bkg_first_flag
		? static_cast<SPTreeNodeInterface*>(_bkg_root_ptr) : _ctrl_root_ptr;
	SPTreeNodeInterface* const second_ptr = bkg_first_flag
		? static_cast<SPTreeNodeInterface*>(_ctrl_root_ptr) : _bkg_root_ptr;
	if (first_ptr != nullptr)
	{
		first_ptr->send_message(msg);
	}
	if (second_ptr != nullptr)
	{
		second_ptr->send_message(msg);
	}
}

int WindowInterface::open(void* parent_ptr)
{
	int const ret = do_open(parent_ptr);
	// The trees are told they are shown only once the platform window exists; a failed open sends
	// them nothing.
	if (ret != 0)
	{
		return ret;
	}
	ShowObject show(MessageDown::BROADCAST, true);
	send_to_roots(show, true);
	return 0;
}

int WindowInterface::close()
{
	// The trees hear of the disconnection, then of the hiding, and both before do_close takes the
	// platform window away.
	Disconnecting disc;
	send_to_roots(disc, false);
	ShowObject hide(MessageDown::BROADCAST, false);
	send_to_roots(hide, false);
	return do_close();
}

void WindowInterface::split_redraw(Rect const& zone)
{
	RedrawBegin begin(zone);
	send_to_roots(begin, true);
	if (_rd_buf_ptr != nullptr)
	{
		// A 600 by 300 zone at the origin with 256-pixel tiles gives columns 256, 256 and 88 wide,
		// each cut into rows 256 and 44 high. The size tests in the loops matter: a zero step
		// would never end.
		Coord2D const buf_size = _rd_buf_ptr->get_size();
		// Wide steps: a zone near the int32 limit must not wrap.
		for (long long x = zone.left; x < zone.right && buf_size.x > 0; x += buf_size.x)
		{
			int const x_end = int(std::min<long long>(x + buf_size.x, zone.right));
			for (long long y = zone.top; y < zone.bottom && buf_size.y > 0; y += buf_size.y)
			{
				int const y_end = int(std::min<long long>(y + buf_size.y, zone.bottom));
				Rect const tile(int(x), int(y), x_end, y_end);
				// A fresh message per root, so the controls draw over the background.
				if (_bkg_root_ptr != nullptr)
				{
					Redraw redraw(*_rd_buf_ptr, tile);
					_bkg_root_ptr->send_message(redraw);
				}
				if (_ctrl_root_ptr != nullptr)
				{
					Redraw redraw(*_rd_buf_ptr, tile);
					_ctrl_root_ptr->send_message(redraw);
				}
				// Copied out before the next tile, which draws into the same buffer.
				_rd_buf_ptr->blit(Coord2D(int(x), int(y)), Coord2D(x_end - int(x), y_end - int(y)));
			}
		}
	}
	RedrawEnd end(zone);
	send_to_roots(end, true);
}

void WindowInterface::set_timer(int id, MessageHandlerInterface& handler)
{
	// Setting an id again replaces its handler.
	_timer_list[id] = &handler;
}

int WindowInterface::clear_timer(int id)
{
	return (_timer_list.erase(id) > 0) ? 0 : -1;
}

MessageHandlerInterface* WindowInterface::get_component_with_timer_id(int id) const
{
	auto const it = _timer_list.find(id);
	return (it != _timer_list.end()) ? it->second : nullptr;
}

void WindowInterface::capture_mouse(MessageHandlerInterface& handler,
                                    MouseCapture::TrackingType type, Coord2D const* pos_ptr)
{
	// A handler that already holds the mouse keeps its tracking type and anchor and is sent no
	// loss message.
	if (_capturer_ptr == &handler)
	{
		return;
	}
	release_mouse();
	_capturer_ptr = &handler;
	_capture_type = type;
	_org_mouse_pos = (type == MouseCapture::TrackingType_RELATIVE && pos_ptr != nullptr)
		? *pos_ptr : Coord2D();
}

void WindowInterface::release_mouse()
{
	if (_capturer_ptr == nullptr)
	{
		return;
	}
	MessageHandlerInterface& former = *_capturer_ptr;
	// Cleared before the message goes out, so a handler that releases again in reply finds no
	// capturer and the call does not recurse.
	_capturer_ptr = nullptr;
	MouseCaptureLost lost(Rect(0, 0, 0, 0));
	former.send_message(lost);
}

void WindowInterface::capture_direct_mouse(ControlInterface& ctrl)
{
	_direct_set.insert(&ctrl);
}

void WindowInterface::release_direct_mouse(ControlInterface& ctrl)
{
	_direct_set.erase(&ctrl);
}

void WindowInterface::mouse_direct_move(Coord2D const& pos)
{
	// A control may leave the set while it is told: walk a copy, skip the gone.
	std::set<ControlInterface*> const direct_set = _direct_set;
	for (auto* ctrl_ptr : direct_set)
	{
		if (_direct_set.count(ctrl_ptr) == 0)
		{
			continue;
		}
		// The position is made relative to the control: a pointer at (120, 40) over a control at
		// (100, 30) gives (20, 10).
		Coord2D const rel = pos - ctrl_ptr->get_coord();
		MouseDirectMove move(Rect(rel.x, rel.y, rel.x, rel.y), rel);
		ctrl_ptr->send_message(move);
	}
}

void WindowInterface::text_line_editor_finished()
{
	// Without a control root the result is dropped, even if the editor still has a target.
	if (_ctrl_root_ptr == nullptr || _editor_ptr == nullptr || _editor_ptr->get_target() == nullptr)
	{
		return;
	}
	TextInputFinished msg(_editor_ptr->get_text(), _editor_ptr->is_validated());
	_editor_ptr->get_target()->send_message(msg);
}

}  // namespace pengui
