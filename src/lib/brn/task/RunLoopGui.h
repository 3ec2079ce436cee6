#pragma once

#include "brn/task/RunLoopBase.h"
#include "brn/util/SingletonBase.h"

#include <memory>

namespace brn::util
{
class Delegate;
}

namespace brn::task
{

class RunLoopGuiImpl;

// The GUI (main) thread's loop. It lives inside the application's event loop,
// which it runs and quits; other threads wake it through a wake-up source, and
// each wake-up runs one pass on the main thread, also inside a nested (modal)
// event loop. The window back ends hand their native event sources to it and
// bracket the native events they handle with notify_pre_gui_event and
// notify_post_gui_event, when no pass is running.
class RunLoopGui
:	public RunLoopBase
,	public util::SingletonBase<RunLoopGui>
{
public:
	RunLoopGui();
	~RunLoopGui() override;

	double get_time() const override { return _time_s; }

	// A pass, unless one is running already.
	void req_process();

	void notify_pre_gui_event() { process_pre(); }
	void notify_post_gui_event() { process_post(); }

	// The handler runs on the main thread whenever fd is readable.
	void add_native_source(int fd, util::Delegate const& handler);
	void remove_native_source(int fd);

protected:
	bool do_run() override;
	void do_stop() override;
	void do_signal() override;
	void do_update_time() override;

private:
	std::unique_ptr<RunLoopGuiImpl> _impl_aptr;
	double _time_s = 0;
};

}  // namespace brn::task
