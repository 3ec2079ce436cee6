#include "mppi/vst2linux/Vst2LinuxEditor.h"

#include "brn/zlog/LogMsg.h"
#include "mppi/host/GuiInterface.h"
#include "mppi/host/HostGuiInterface.h"
#include "mppi/vst2linux/Vst2LinuxPlugin.h"
#include "pengui/headless/WindowImpl.h"
#include "sys/fnc.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <stdexcept>

namespace mppi
{

namespace
{

// Each instance has its own main-thread mutex, and the window back end's
// state is the library's: the host's thread and the timer threads of the
// instances take turns here. Recursive: a host may call in again from a
// callback the editor made.
std::recursive_mutex editors_mutex;

pengui::Coord2D editor_size(GuiInterface const& gui)
{
	int w = 0;
	int h = 0;
	gui.get_window_size(w, h);
	return (w > 0 && h > 0) ? pengui::Coord2D(w, h) : pengui::Coord2D(100, 100);
}

}  // namespace

Vst2LinuxEditor::Vst2LinuxEditor(Vst2LinuxPlugin& effect, GuiInterface& gui, WindowFactory const& factory)
:	vst2::AEffEditor(&effect)
,	_gui(gui)
,	_win(factory ? factory(editor_size(gui)) : std::make_unique<pengui::headless::WindowImpl>(pengui::Coord2D(100, 100)))
{
	_gui.set_msg_mgr_ptr(_win.get());
}

Vst2LinuxEditor::~Vst2LinuxEditor() = default;

bool Vst2LinuxEditor::getRect(vst2::ERect** rect)
{
	try
	{
		int w = 0;
		int h = 0;
		HostGuiInterface const* const host_ptr = _gui.get_host();
		if (host_ptr != nullptr && host_ptr->get_property("can_resize_window") != 0)
		{
			_gui.get_max_window_size(w, h);
		}
		else
		{
			_gui.get_window_size(w, h);
		}
		_rect.top = 0;
		_rect.left = 0;
		_rect.bottom = int16_t(h);
		_rect.right = int16_t(w);
		*rect = &_rect;
		return true;
	}
	catch (...)
	{
		*rect = nullptr;
		return false;
	}
}

bool Vst2LinuxEditor::open(void* parent)
{
	try
	{
		apply_pending_tempo();
		std::lock_guard<std::recursive_mutex> lock(editors_mutex);
		if (_gui.open(parent) != 0)
		{
			return false;
		}
		_idle_flag = true;
		_host_idle_s = sys::get_time_stamp();
		return AEffEditor::open(parent);
	}
	catch (...)
	{
		// The host must not think an editor shows in its window.
		_idle_flag = false;
		return false;
	}
}

void Vst2LinuxEditor::close()
{
	_idle_flag = false;
	try
	{
		std::lock_guard<std::recursive_mutex> lock(editors_mutex);
		_gui.close();
	}
	catch (...)
	{
		// The host's window goes anyway.
	}
	AEffEditor::close();
}

void Vst2LinuxEditor::idle()
{
	apply_pending_tempo();
	sys::reap_url_openers();
	if (_idle_flag)
	{
		std::lock_guard<std::recursive_mutex> lock(editors_mutex);
		_host_idle_s = sys::get_time_stamp();
		_win->idle();
	}
}

bool Vst2LinuxEditor::is_drawn_by_timer() const
{
	return _idle_flag && sys::get_time_stamp() - _host_idle_s >= HOST_IDLE_GAP_S;
}

double Vst2LinuxEditor::get_takeover_wait_s() const
{
	return _idle_flag ? std::max(_host_idle_s + HOST_IDLE_GAP_S - sys::get_time_stamp(), 0.0) : -1.0;
}

// Never waits for another editor: a tick that finds one served skips.
void Vst2LinuxEditor::refresh_without_host()
{
	double const now = sys::get_time_stamp();
	if (!is_drawn_by_timer() || now - _refresh_s < REFRESH_PERIOD_S)
	{
		return;
	}
	std::unique_lock<std::recursive_mutex> lock(editors_mutex, std::try_to_lock);
	if (lock.owns_lock())
	{
		_refresh_s = now;
		_win->refresh();
	}
}

void Vst2LinuxEditor::idle_proc()
{
	try
	{
		apply_pending_tempo();
		refresh_without_host();
	}
	catch (std::runtime_error const& e)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "runtime_error catched in Vst2LinuxEditor::idle_proc : '%1%'", e.what());
	}
	catch (std::bad_alloc const&)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "bad_alloc catched in Vst2LinuxEditor::idle_proc.");
	}
	catch (...)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "Unknow exception catched in Vst2LinuxEditor::idle_proc.");
	}
}

// Read and clear in one step: no tempo the audio thread writes is lost.
void Vst2LinuxEditor::apply_pending_tempo()
{
	const double tempo = _pending_tempo.exchange(0);
	if (tempo > 0)
	{
		_gui.set_tempo(float(tempo));
	}
}

}  // namespace mppi
