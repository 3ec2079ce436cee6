#include "brn/pinst/Application.h"
#include "brn/pinst/LogFiles.h"
#include "brn/pinst/posix/PrivilegedOpImpl.h"
#include "brn/task/Clock.h"
#include "brn/task/EventProvider.h"
#include "brn/task/RunLoopGui.h"
#include "brn/task/RunLoopManager.h"
#include "brn/zgeo/widget/WidgetLayoutManager.h"
#include "brn/zlog/LogMgr.h"
#include "pengui/x11/DialogPresenter.h"
#include "sys/sys_linux/DesktopPresenter.h"

// Setvane takes nothing from its command line: what it shows and installs
// comes from its boot script. Its exit status tells a caller what came of it
// (Application::ExitStatus).
int main(int /*argc*/, char* /*argv*/[])
{
	brn::pinst::PrivilegedOpImpl::keep_user_mask();
	// The scripts' folder chooser and alerts: the desktop's, else a window
	// of the editor toolkit's own.
	static pengui::x11::DialogPresenter window_presenter;
	sys::DesktopPresenter::install(&window_presenter);

	brn::zlog::LogMgr::Config config;
	config._level_flag = true;
	config._src_flag = false;
	config._function_flag = false;
	config._line_flag = false;
	config._prefix_flag = false;
	config._thread_indent_flag = true;
	config._thread_indent_width = 20;
	brn::pinst::LogFiles::open("Brantel", "Setvane.log.txt", config);

	brn::task::RunLoopGui& gui_loop = brn::task::RunLoopGui::use_instance();
	brn::task::RunLoopManager::use_instance().push_current(gui_loop);
	brn::zgeo::WidgetLayoutManager::use_instance().init();

	const int status = brn::pinst::Application::use_instance().run();

	brn::zgeo::WidgetLayoutManager::use_instance().restore();
	brn::task::RunLoopManager::use_instance().pop_current(gui_loop);
	brn::task::Clock::use_instance().release();
	gui_loop.release();
	brn::task::EventProvider::use_instance().release();
	return status;
}
