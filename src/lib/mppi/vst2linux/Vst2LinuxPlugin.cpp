#include "mppi/vst2linux/Vst2LinuxPlugin.h"

#include "brn/sys/FileRef.h"
#include "brn/sys/FileRefFactory.h"
#include "brn/util/LogMgr.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/host/BkgInterface.h"
#include "mppi/host/PluginInfo.h"
#include "mppi/vst2linux/EffOpcode.h"
#include "mppi/vst2linux/TimerServiceThread.h"
#include "mppi/vst2linux/Vst2LinuxEditor.h"
#include "sys/fnc.h"

#include <algorithm>
#include <stdexcept>

namespace mppi
{

namespace
{

// Opcodes a host may send from its audio thread: they never wait for the
// main thread.
bool is_audio_opcode(int32_t opcode)
{
	return opcode == vst2::EffOpcode_PROCESS_EVENTS
	    || opcode == vst2::EffOpcode_START_PROCESS
	    || opcode == vst2::EffOpcode_STOP_PROCESS;
}

// Calls a host makes at its own pace whatever happens: they bring no work
// for the timer, so they leave its period alone.
bool is_polling_opcode(int32_t opcode)
{
	return opcode == vst2::EffOpcode_EDIT_IDLE || opcode == vst2::EffOpcode_IDLE;
}

}  // namespace

Vst2LinuxPlugin::Vst2LinuxPlugin(vst2::HostCallback audio_master, DspInterface* dsp_ptr, GuiInterface* gui_ptr, MidiReceiverInterface* midi_receiver_ptr, BankManager const& bank, long unique_id, std::unique_ptr<TimerService> timer, Vst2LinuxEditor::WindowFactory const& window_factory)
:	Vst2Plugin(audio_master, dsp_ptr, gui_ptr, midi_receiver_ptr, bank, unique_id)
,	_timer(std::move(timer))
{
	if (gui_ptr != nullptr)
	{
		_editor_ptr = new Vst2LinuxEditor(*this, *gui_ptr, window_factory);
		setEditor(_editor_ptr);
	}
	if (_timer == nullptr)
	{
		_timer = std::make_unique<TimerServiceThread>();
	}
}

Vst2LinuxPlugin::~Vst2LinuxPlugin()
{
	stop_timer();
	std::lock_guard<std::recursive_mutex> lock(_main_mutex);
	try
	{
		restore();
	}
	catch (...)
	{
		// Closing goes on: the parts are deleted next.
	}
	_bkg_flag = false;
}

void Vst2LinuxPlugin::stop_timer()
{
	if (_timer != nullptr)
	{
		_timer->stop();
	}
}

intptr_t Vst2LinuxPlugin::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
	if (is_audio_opcode(opcode))
	{
		return Vst2Plugin::dispatcher(opcode, index, value, ptr, opt);
	}
	if (opcode == vst2::EffOpcode_CLOSE)
	{
		// Before the lock: a tick waiting for it must end first.
		stop_timer();
		// The warnings the log holds back go out with the instance.
		brn::util::LogMgr::use_instance().flush();
	}
	std::lock_guard<std::recursive_mutex> lock(_main_mutex);
	if (! _timer_started_flag && opcode != vst2::EffOpcode_CLOSE)
	{
		start_timer();
	}
	if (! is_polling_opcode(opcode))
	{
		follow_idle(false);
	}
	intptr_t const ret = Vst2Plugin::dispatcher(opcode, index, value, ptr, opt);
	if (opcode == vst2::EffOpcode_EDIT_IDLE)
	{
		tick_from_host_idle();
	}
	return ret;
}

// At the host's first call: the entry point's set-up calls (init, default
// state, first program) run before it, on the loading thread, with no tick
// racing them.
void Vst2LinuxPlugin::start_timer()
{
	_timer_started_flag = true;
	_timer->start(BKG_PERIOD_S, [this] { fx_idle_proc(); });
}

int Vst2LinuxPlugin::start_bkg_thread()
{
	_bkg_flag = true;
	return 0;
}

void Vst2LinuxPlugin::stop_bkg_thread()
{
	_bkg_flag = false;
}

void Vst2LinuxPlugin::exec_bkg_thread()
{
	BkgInterface* const bkg_ptr = use_bkg();
	if (_bkg_flag && bkg_ptr != nullptr)
	{
		bkg_ptr->process();
	}
}

void Vst2LinuxPlugin::fx_idle_proc()
{
	std::lock_guard<std::recursive_mutex> lock(_main_mutex);
	try
	{
		run_bkg_tick();
		if (_editor_ptr != nullptr && _editor_ptr->is_idle_running())
		{
			_editor_ptr->idle_proc();
		}
		follow_idle(is_tick_idle());
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "Background tick failed: '%1%'", e.what());
	}
	catch (...)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "Background tick failed: unknown exception.");
	}
}

void Vst2LinuxPlugin::run_bkg_tick()
{
	_bkg_tick_s = sys::get_time_stamp();
	exec_bkg_thread();
	check_automation();
}

// While the timer sleeps through the host's idle calls, they run the
// background part at the slow period; work it finds wakes the timer.
void Vst2LinuxPlugin::tick_from_host_idle()
{
	if (_nbr_idle_ticks < IDLE_TICKS)
	{
		return;
	}
	double const now_s = sys::get_time_stamp();
	defer_takeover(now_s);
	if (now_s - _bkg_tick_s < IDLE_PERIOD_S)
	{
		return;
	}
	try
	{
		run_bkg_tick();
		if (! is_tick_idle())
		{
			follow_idle(false);
		}
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "Background tick failed: '%1%'", e.what());
	}
	catch (...)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "Background tick failed: unknown exception.");
	}
}

// A wake-up pushed at most IDLE_PERIOD_S late still lies after the next idle
// call of a host that idles faster than that: the timer sleeps through.
// Once the calls stop, it wakes at most once before its takeover tick, and
// that wake-up sets the tick at the takeover.
void Vst2LinuxPlugin::defer_takeover(double now_s)
{
	if (_editor_ptr != nullptr && _editor_ptr->is_idle_running() && now_s - _defer_s >= IDLE_PERIOD_S)
	{
		_defer_s = now_s;
		_timer->defer(get_slow_period());
	}
}

double Vst2LinuxPlugin::get_slow_period() const
{
	double const wait_s = (_editor_ptr != nullptr) ? _editor_ptr->get_takeover_wait_s() : -1.0;
	return (wait_s > 0) ? wait_s + TAKEOVER_MARGIN_S : IDLE_PERIOD_S;
}

// Whether the next tick would find nothing to do.
bool Vst2LinuxPlugin::is_tick_idle()
{
	BkgInterface* const bkg_ptr = use_bkg();
	return (! _bkg_flag || bkg_ptr == nullptr || bkg_ptr->is_idle())
	    && get_nbr_open_gestures() == 0
	    && (_editor_ptr == nullptr || ! _editor_ptr->is_drawn_by_timer());
}

void Vst2LinuxPlugin::follow_idle(bool idle_flag)
{
	if (idle_flag)
	{
		_nbr_idle_ticks = std::min(_nbr_idle_ticks + 1, IDLE_TICKS);
		if (_nbr_idle_ticks == IDLE_TICKS)
		{
			_timer->set_period(get_slow_period());
		}
	}
	else
	{
		if (_nbr_idle_ticks >= IDLE_TICKS)
		{
			_timer->set_period(BKG_PERIOD_S);
		}
		_nbr_idle_ticks = 0;
	}
}

void Vst2LinuxPlugin::request_tempo_gui_refresh_from_process(double tempo)
{
	if (_editor_ptr != nullptr)
	{
		_editor_ptr->request_tempo_refresh(tempo);
	}
}

// Shared presets live under the shared Library root, else under the user's
// plug-in folder.
std::string Vst2LinuxPlugin::do_get_plugin_dir()
{
	using brn::sys::FileRefFactory;
	brn::sys::FileRefSPtr folder;
	if (PluginInfo::use_instance().is_preset_shared())
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_INFO, "shared presets activated");
		folder = FileRefFactory::from_folder_type(FileRefFactory::Domain_LOCAL, FileRefFactory::FolderType_LIBRARY);
	}
	else
	{
		folder = FileRefFactory::from_folder_type(FileRefFactory::Domain_USER, FileRefFactory::FolderType_VST);
	}
	return folder ? folder->to_utf8_path() : std::string();
}

}  // namespace mppi
