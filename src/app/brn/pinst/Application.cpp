#include "brn/pinst/Application.h"

#include "brn/pinst/Engine.h"
#include "brn/zwin/Application.h"
#include "brn/zwin/VideoThread.h"
// Xlib defines None and other plain names: it comes after our headers.
#include "brn/zwin/x11/XDesktop.h"

namespace brn::pinst
{

Application::Application()
{
	zwin::Application::use_instance();
}

Application::~Application() = default;

void Application::run()
{
	// The X server shows the windows when there is one; without, they stay
	// in the process.
	zwin::XDesktop& desktop = zwin::XDesktop::use_instance();
	desktop.open_from_environment();
	zwin::VideoThread& video_thread = zwin::VideoThread::use_instance();
	video_thread.run();
	_engine_aptr.reset();
	_engine_aptr = std::make_unique<Engine>();
	// A script that ends at once asks to quit before the loop's first pass.
	zwin::Application::use_instance().run([this] { _engine_aptr->run(); });
	_engine_aptr->stop();
	_engine_aptr.reset();
	video_thread.stop();
	desktop.close();
}

void Application::quit()
{
	zwin::Application::use_instance().request_quit();
}

}  // namespace brn::pinst
