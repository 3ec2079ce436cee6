#pragma once

#include "brn/sys/ThreadSync.h"
#include "brn/util/SingletonBase.h"

#include <memory>

namespace brn::zwin
{

class DisplayLink;
class View;
class VideoThreadHookInterface;
class VideoThreadImpl;

// The one thread that draws, paced by the display refresh. Other threads talk
// to it only through posted requests and waits on counting signals.
//
// No wait on it hangs: a request to a video thread that is not running (not
// started, failed, stopped) is answered at once, and a waiter whose answer
// cannot come any more (the thread stopped meanwhile) is released.
class VideoThread
:	public util::SingletonBase<VideoThread>
{
	friend class util::SingletonBase<VideoThread>;

public:
	~VideoThread() override;

	// Before run: what paces the thread (a pacer thread by default).
	void set_display_link(std::unique_ptr<DisplayLink> link_aptr);
	DisplayLink* get_display_link() const;
	// Before run: the drawing layer above, or nullptr. Started by init, ended
	// by restore, and told by each view's tear-down that an engine goes.
	void set_hook(VideoThreadHookInterface* hook_ptr) { _hook_ptr = hook_ptr; }
	VideoThreadHookInterface* get_hook() const { return _hook_ptr; }

	// GUI thread. run returns once the first refresh has initialised the
	// thread; false when it could not start. stop returns once the thread
	// has been torn down.
	bool run();
	void stop();
	bool is_running() const;

	// GUI thread.
	void add(View& view);
	void update(View& view);
	void deactivate(View& view);
	// False when nothing was posted (the thread is not running).
	bool remove(View& view);

	// Any thread but the video thread.
	void request_vbr();
	void wait_vbr();

	// Blocks on one answer of the video thread. False, at once or as soon as
	// the thread stops, when the answer cannot come.
	bool wait_answer(sys::ThreadSync& sync);

	// Video thread only. vt_request_vbr is request_vbr made during a refresh,
	// by a transaction it applies: served once this refresh has drawn.
	void vt_request_vbr();
	void notify_vbr();
	void notify_deactivate();
	void tick(double time_s);
	void init(double time_s);
	void restore();

private:
	VideoThread();

	std::unique_ptr<VideoThreadImpl> _impl_aptr;
	VideoThreadHookInterface* _hook_ptr = nullptr;
	sys::ThreadSync _deactivate_sync;
	sys::ThreadSync _frame_sync;
};

}  // namespace brn::zwin
