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

	Application(Application const&) = delete;
	Application& operator=(Application const&) = delete;

	// Main thread, once.
	void run();
	// Any thread: asks the GUI loop to end and does not wait.
	static void quit();

private:
	void prepare_input(zwin::InputPlayer& player, zwin::XDesktop& desktop, zwin::VideoThread& video_thread);

	std::unique_ptr<Engine> _engine_aptr;
};

}  // namespace brn::pinst
