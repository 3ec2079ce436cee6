#include "brn/pinst/Application.h"

#include "brn/pinst/Engine.h"
#include "brn/zani/TransactionMaster.h"
#include "brn/zani/VideoThreadHook.h"
#include "brn/zwin/Application.h"
#include "brn/zwin/VideoThread.h"
#include "brn/zwin/headless/InputPlayer.h"
#include "brn/zwin/headless/PacerHeld.h"
#include "brn/zlog/LogMsg.h"

#include <cstdio>
#include <cstdlib>
#include <string>
// Xlib defines None and other plain names: it comes after our headers.
#include "brn/zwin/x11/XDesktop.h"
#include "brn/zwin/x11/XInputInjector.h"

namespace brn::pinst
{

Application::Application()
{
	zwin::Application::use_instance();
}

Application::~Application() = default;

int Application::run()
{
	// The X server shows the windows when there is one; without, they stay
	// in the process, which only an input script can then drive. One
	// connection, opened once and kept: a server that takes one client and
	// refuses the next (busy, restarting, at its client limit) has answered
	// for the whole run.
	zwin::XDesktop& desktop = zwin::XDesktop::use_instance();
	desktop.open_from_environment();
	zwin::InputPlayer player;
	const bool script_flag = (player.load_from_environment() > 0);
	if (! script_flag && ! desktop.is_open())
	{
		tell_no_display();
		return ExitStatus_NO_DISPLAY;
	}
	zwin::VideoThread& video_thread = zwin::VideoThread::use_instance();
	if (script_flag)
	{
		prepare_input(player, desktop, video_thread);
	}
	// The animated primitives start and end with the video thread. The
	// transaction master joins the clock now, while the clock does not tick.
	zani::VideoThreadHook::use_instance().install();
	zani::TransactionMaster::use_instance();
	video_thread.run();
	_engine_aptr.reset();
	_engine_aptr = std::make_unique<Engine>();
	player.start();
	// A script that ends at once asks to quit before the loop's first pass.
	zwin::Application::use_instance().run([this] { _engine_aptr->run(); });
	player.stop();
	_engine_aptr->stop();
	const int status = _engine_aptr->get_exit_status();
	_engine_aptr.reset();
	// The widgets' primitives go on the video thread: one more frame.
	zani::TransactionMaster::use_instance().send_wait_vbr();
	video_thread.stop();
	desktop.close();
	return status;
}

// Nobody could see or drive the pages: said on standard error, where the
// user who started Setvane from a terminal reads it.
void Application::tell_no_display()
{
	char const* const display_0 = std::getenv("DISPLAY");
	const std::string reason = (display_0 == nullptr || *display_0 == '\0')
		? std::string("no display is set (DISPLAY is empty)")
		: std::string("the display ") + display_0 + " cannot be reached";
	BRN_ZLOG(zlog::Debugger::Level_ERROR, "No display: %1%", reason.c_str());
	std::fprintf(stderr, "Setvane: cannot show its window: %s. Run it in a graphical session.\n", reason.c_str());
}

void Application::quit()
{
	zwin::Application::use_instance().request_quit();
}

// An input script named by the environment plays the user: its steps are
// taken while the script waits for the user, on the X server when the
// windows are there, and a script that times its frames paces the drawing.
void Application::prepare_input(zwin::InputPlayer& player, zwin::XDesktop& desktop, zwin::VideoThread& video_thread)
{
	if (player.needs_manual_pacer())
	{
		auto pacer_aptr = std::make_unique<zwin::PacerHeld>();
		player.set_pacer(pacer_aptr.get());
		video_thread.set_display_link(std::move(pacer_aptr));
	}
	if (desktop.is_open())
	{
		auto injector_aptr = std::make_unique<zwin::XInputInjector>(desktop);
		if (injector_aptr->is_available())
		{
			player.set_injector(std::move(injector_aptr));
		}
	}
	player.set_ready_test([this] { return _engine_aptr && _engine_aptr->is_waiting_for_user(); });
	player.set_settle([&video_thread] {
		// The frame under way may predate the last changes: two refreshes.
		for (int k = 0; k < 2; ++k)
		{
			video_thread.request_vbr();
			video_thread.wait_vbr();
		}
	});
}

}  // namespace brn::pinst
