#pragma once

#include "mppi/vst2linux/TimerService.h"
#include "mppi/vst2linux/Vst2LinuxEditor.h"
#include "mppi/vst2linux/Vst2Plugin.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace mppi
{

// The adapter as a Linux host loads it: the editor the host opens in its
// window, the 0.01 s background timer and the data folder.
//
// Main thread: Linux hosts have no event loop for plug-ins, so the timer runs
// on a thread of its own and the single main thread is a mutex instead. Every
// dispatcher call, every timer tick and the editor take it; the audio calls
// (process, events) never do. The timer is stopped and joined before
// anything it touches goes, whatever order the host closes in. It starts at
// the host's first dispatcher call.
class Vst2LinuxPlugin : public Vst2Plugin
{
public:
	static constexpr double BKG_PERIOD_S = 0.01;
	// While the background part, the gestures and the editor have nothing
	// to do for IDLE_TICKS ticks in a row, the timer slows down to spare
	// the wake-ups; the next host call (idle calls aside) or busy tick
	// brings it back. An open editor is work only while the timer draws
	// it in place of the host's idle calls.
	static constexpr double IDLE_PERIOD_S = 0.1;
	static constexpr int IDLE_TICKS = 50;
	// Slow, with an open editor that the host's idle calls serve: those
	// calls run the background part every IDLE_PERIOD_S, and the timer
	// wakes only when it would have to draw in their place, that much after
	// the last of them. They push its wake-up on every IDLE_PERIOD_S, so
	// while they keep coming it does not wake at all.
	static constexpr double TAKEOVER_MARGIN_S = 0.005;

	// timer: null for the timer thread. window_factory: the editor's window
	// (a Linux host hands an X11 window); empty for the headless window.
	Vst2LinuxPlugin(vst2::HostCallback audio_master, DspInterface* dsp_ptr, GuiInterface* gui_ptr, MidiReceiverInterface* midi_receiver_ptr, BankManager const& bank, long unique_id, std::unique_ptr<TimerService> timer = nullptr, Vst2LinuxEditor::WindowFactory const& window_factory = Vst2LinuxEditor::WindowFactory());
	~Vst2LinuxPlugin() override;

	intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

	Vst2LinuxEditor* get_editor() const { return _editor_ptr; }
	std::recursive_mutex& use_main_mutex() { return _main_mutex; }

	// The background part runs at every tick while started. No thread is
	// made for it: it shares the timer.
	int start_bkg_thread();
	void stop_bkg_thread();
	void exec_bkg_thread();
	// One timer tick under the main-thread mutex; exceptions are logged.
	void fx_idle_proc();

	void request_tempo_gui_refresh_from_process(double tempo) override;

protected:
	std::string do_get_plugin_dir() override;

private:
	void start_timer();
	void stop_timer();
	bool is_tick_idle();
	void follow_idle(bool idle_flag);
	void run_bkg_tick();
	void tick_from_host_idle();
	void defer_takeover(double now_s);
	double get_slow_period() const;

	Vst2LinuxEditor* _editor_ptr = nullptr;  // owned by the SDK base
	std::atomic<bool> _bkg_flag { false };
	std::recursive_mutex _main_mutex;
	std::unique_ptr<TimerService> _timer;
	bool _timer_started_flag = false;  // under the main-thread mutex
	int _nbr_idle_ticks = 0;           // under the main-thread mutex
	double _bkg_tick_s = 0;            // under the main-thread mutex
	double _defer_s = -1;              // under the main-thread mutex
};

}  // namespace mppi
