#pragma once

#include "mppi/vst2linux/AEffEditor.h"
#include "mppi/vst2linux/ERect.h"

#include "pengui/Coord2D.h"

#include <atomic>
#include <functional>
#include <memory>

namespace pengui
{
class Window;
}

namespace mppi
{

class GuiInterface;
class Vst2LinuxPlugin;

// Hands the host's window to the editor part and relays tempo changes from
// the audio thread to it. Main thread (the adapter's mutex), except
// request_tempo_refresh.
//
// The window is the editor part's message manager: it lives as long as this
// object, which the adapter deletes after the editor part. Its events,
// timers and drawing run from the host's idle calls (effEditIdle), under
// the main-thread mutex like every dispatcher call. A host may stop its idle
// calls for a while (busy, or its window hidden): then the adapter's timer
// draws the window and fires its timers, and input waits for the host.
// The editors of one library share the window back end: one of them is
// served at a time.
class Vst2LinuxEditor : public vst2::AEffEditor
{
public:
	// No idle call from the host for that long: the timer takes over the
	// drawing, at the rate of the host's usual idle calls.
	static constexpr double HOST_IDLE_GAP_S = 0.2;
	static constexpr double REFRESH_PERIOD_S = 1.0 / 60;

	// Makes the window of the editor's size. Empty: the headless window.
	using WindowFactory = std::function<std::unique_ptr<pengui::Window> (pengui::Coord2D const& size)>;

	Vst2LinuxEditor(Vst2LinuxPlugin& effect, GuiInterface& gui, WindowFactory const& factory = WindowFactory());
	~Vst2LinuxEditor() override;

	bool getRect(vst2::ERect** rect) override;
	// False when the editor part failed to open.
	bool open(void* parent) override;
	void close() override;
	void idle() override;

	// The adapter's timer calls it at every tick while the editor is open;
	// exceptions are logged. Input is left to the host's idle calls: what
	// it sets off may call the host back, which expects its own thread.
	void idle_proc();
	bool is_idle_running() const { return _idle_flag; }
	// Open while the host's idle calls have stopped: the timer draws.
	bool is_drawn_by_timer() const;
	// Open: seconds until the timer would draw if no idle call came
	// meanwhile, 0 once it draws. Closed: -1.
	double get_takeover_wait_s() const;

	// Audio thread: one atomic store, taken at the next idle or open.
	void request_tempo_refresh(double tempo) { _pending_tempo.store(tempo); }
	pengui::Window* get_win() const { return _win.get(); }

private:
	void apply_pending_tempo();
	void refresh_without_host();

	GuiInterface& _gui;
	std::unique_ptr<pengui::Window> _win;
	vst2::ERect _rect {};
	std::atomic<double> _pending_tempo { 0 };
	bool _idle_flag = false;
	// The host's last idle call (or the open) and the timer's last drawing.
	double _host_idle_s = 0;
	double _refresh_s = 0;
};

}  // namespace mppi
