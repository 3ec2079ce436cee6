#pragma once

#include "brn/util/SingletonBase.h"

#include <memory>

namespace brn::zwin
{
class InputPlayer;
class VideoThread;
class XDesktop;
}

namespace brn::pinst
{

class Engine;

// The installer's application: starts the video thread, then the engine
// thread that runs the install scripts, runs the GUI loop on the main thread
// until asked to quit, and stops the threads in the reverse order.
class Application
:	public util::SingletonBase<Application>
{
public:
	Application();
	~Application() override;

	// The process's exit status: what the user or a calling script learns
	// of the run.
	enum ExitStatus : int
	{
		ExitStatus_OK = 0,
		// Something the user chose was not installed, or the installer's own
		// files are damaged.
		ExitStatus_FAILED = 1,
		ExitStatus_CANCELLED = 2,
		// No display to show the pages on, and no input script to play them.
		ExitStatus_NO_DISPLAY = 3
	};

	Application(Application const&) = delete;
	Application& operator=(Application const&) = delete;

	// Main thread, once: the exit status; ExitStatus_NO_DISPLAY at once, said
	// on standard error, when there is neither a display that answers nor an
	// input script to play the user.
	int run();
	// Any thread: asks the GUI loop to end and does not wait.
	static void quit();

private:
	static void tell_no_display();
	// The loaded input script plays the user.
	void prepare_input(zwin::InputPlayer& player, zwin::XDesktop& desktop, zwin::VideoThread& video_thread);

	std::unique_ptr<Engine> _engine_aptr;
};

}  // namespace brn::pinst
