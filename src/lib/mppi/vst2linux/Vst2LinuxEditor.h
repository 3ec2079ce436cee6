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
// the main-thread mutex like every dispatcher call.
class Vst2LinuxEditor : public vst2::AEffEditor
{
public:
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
	// exceptions are logged. The window is left to the host's idle calls:
	// the timer thread is not the host's main thread.
	void idle_proc();
	bool is_idle_running() const { return _idle_flag; }

	// Audio thread: one atomic store, taken at the next idle or open.
	void request_tempo_refresh(double tempo) { _pending_tempo.store(tempo); }
	pengui::Window* get_win() const { return _win.get(); }

private:
	void apply_pending_tempo();

	GuiInterface& _gui;
	std::unique_ptr<pengui::Window> _win;
	vst2::ERect _rect {};
	std::atomic<double> _pending_tempo { 0 };
	bool _idle_flag = false;
};

}  // namespace mppi
