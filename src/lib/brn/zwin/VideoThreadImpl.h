#pragma once

#include "brn/sys/ThreadSync.h"
#include "brn/task/Observer.h"
#include "brn/task/RunLoopOnce.h"
#include "brn/zwin/DisplayLink.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>

namespace brn::task
{
class Event;
}

namespace brn::zgeo
{
class Size;
}

namespace brn::zwin
{

class VideoThread;
class View;

// The display link, the video thread's run loop and the set of views it
// draws. Requests from other threads arrive as events on the loop; the view
// set and the pending frame requests are touched on the video thread only.
class VideoThreadImpl
{
public:
	enum EventType : int32_t
	{
		EventType_ADD = 0,
		EventType_DEACTIVATE,
		EventType_REMOVE,
		EventType_UPDATE,
		EventType_REQUEST_VBR
	};

	enum State : int32_t
	{
		State_NOT_STARTED = 0,
		State_RUNNING,
		State_TORN_DOWN,
		// The link could not start or the first refresh could not initialise.
		State_FAILED
	};

	// CoreVideo's error value, answered when a refresh threw.
	static constexpr int32_t Err_CALLBACK_EXCEPTION = -6660;

	explicit VideoThreadImpl(VideoThread& owner);
	virtual ~VideoThreadImpl();

	VideoThreadImpl(VideoThreadImpl const&) = delete;
	VideoThreadImpl& operator=(VideoThreadImpl const&) = delete;

	void set_display_link(std::unique_ptr<DisplayLink> link_aptr);
	DisplayLink* get_display_link() const { return _link_aptr.get(); }

	bool run();
	void stop();
	bool is_running() const { return _state.load() == State_RUNNING; }
	State get_state() const { return State(_state.load()); }
	long get_video_thread_id() const { return _video_thread_id.load(); }

	// False when the thread is not running and nothing was posted.
	bool add(View& view);
	bool update(View& view, zgeo::Size const& size);
	bool deactivate(View& view);
	bool remove(View& view);
	bool request_vbr();
	// Video thread.
	void vt_request_vbr() { ++ _nbr_pending_vbr; }

	void process(task::Event& event);

	static int32_t handle_display_link_proc(DisplayLink& link, DisplayLink::TimeStamp const& now, DisplayLink::TimeStamp const& output_time, uint64_t flags_in, uint64_t& flags_out, void* context_ptr);
	int32_t handle_display_link(DisplayLink& link, DisplayLink::TimeStamp const& now, DisplayLink::TimeStamp const& output_time, uint64_t flags_in, uint64_t& flags_out);

private:
	typedef std::set<View*> ViewSet;

	template <class... A>
	bool post(EventType type, A const&... args);
	void begin(double time_s);
	void draw_views();
	void tear_down();
	template <class F>
	static void call_guarded(char const* what, F const& fnc);

	VideoThread& _owner;
	std::unique_ptr<DisplayLink> _link_aptr;
	std::atomic<long> _video_thread_id;
	std::atomic<int32_t> _state { State_NOT_STARTED };
	sys::ThreadSync _start_sync;
	sys::ThreadSync _stop_sync;
	task::RunLoopOnce _run_loop;
	task::Observer _observer;
	ViewSet _view_set;
	// Views with an OpenGL side (initialised, not restored yet): the tear-down
	// restores them while their context can still be made current.
	ViewSet _live_set;
	int32_t _nbr_pending_vbr = 0;
	std::atomic<bool> _stop_req_flag { false };
};

}  // namespace brn::zwin
