/*
 * Does the video thread's work inside the display link's refresh callback. Requests from other
 * threads are posted as events and processed by the run loop during a refresh, which then draws
 * the views and answers one waiter. The atomic state governs the life cycle: the first refresh
 * initialises, a stop request ends the loop, and the refresh that sees the loop ended tears
 * everything down. run and stop block on signals sent from those two points.
 */
#include "brn/zwin/VideoThreadImpl.h"

#include "brn/sys/ThreadBase.h"
#include "brn/sys/ThreadMgr.h"
#include "brn/task/Event.h"
#include "brn/task/RunLoopManager.h"
#include "brn/zgeo/Size.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/VideoThread.h"
#include "brn/zwin/View.h"
#include "brn/zwin/posix/PacerThread.h"

#include <exception>
#include <iterator>

namespace brn::zwin
{

namespace
{

constexpr double IMPL_WAIT_SLICE_S = 0.02;

}  // namespace

VideoThreadImpl::VideoThreadImpl(VideoThread& owner)
:	_owner(owner)
,	_video_thread_id(sys::ThreadMgr::get_invalid_thread_id())
,	_run_loop(true)
,	_observer("brn.zwin.VideoThreadImpl.display_link")
{
	_observer.use_event_cb().set<VideoThreadImpl, task::Event, &VideoThreadImpl::process>(*this);
}

VideoThreadImpl::~VideoThreadImpl()
{
	if (_link_aptr)
	{
		_link_aptr->stop();
	}
}

void VideoThreadImpl::set_display_link(std::unique_ptr<DisplayLink> link_aptr)
{
	if (_link_aptr)
	{
		_link_aptr->stop();
	}
	_link_aptr = std::move(link_aptr);
}

bool VideoThreadImpl::run()
{
	if (is_running())
	{
		return true;
	}
	_state.store(State_NOT_STARTED);
	_stop_req_flag.store(false);
	if (! _link_aptr)
	{
		_link_aptr = std::make_unique<PacerThread>();
	}
	_link_aptr->set_output_callback(&VideoThreadImpl::handle_display_link_proc, this);
	if (_link_aptr->start() != 0)
	{
		_state.store(State_FAILED);
		return false;
	}
	// begin signals on success and on failure alike, so the result is read from the state
	// afterwards. The link is checked every slice, since a link that has died would never deliver
	// the first refresh.
	while (_start_sync.wait(IMPL_WAIT_SLICE_S))
	{
		if (! _link_aptr->is_running())
		{
			_state.store(State_FAILED);
			return false;
		}
		_link_aptr->kick();
	}
	return is_running();
}

void VideoThreadImpl::stop()
{
	if (is_running())
	{
		_stop_req_flag.store(true);
		// Stopping takes more than one refresh: one queues the loop's stop and a later one finds
		// the loop ended and tears down. The link is kicked each slice meanwhile.
		while (_stop_sync.wait(IMPL_WAIT_SLICE_S) && _link_aptr->is_running())
		{
			_link_aptr->kick();
		}
	}
	if (_link_aptr)
	{
		_link_aptr->stop();
	}
	// Only after the link has been stopped, because a refresh that finds State_NOT_STARTED would
	// initialise the thread again.
	_state.store(State_NOT_STARTED);
}

bool VideoThreadImpl::add(View& view)
{
	return post(EventType_ADD, &view);
}

bool VideoThreadImpl::update(View& view, zgeo::Size const& size)
{
	return post(EventType_UPDATE, &view, size);
}

bool VideoThreadImpl::deactivate(View& view)
{
	return post(EventType_DEACTIVATE, &view);
}

bool VideoThreadImpl::remove(View& view)
{
	return post(EventType_REMOVE, &view);
}

bool VideoThreadImpl::request_vbr()
{
	return post(EventType_REQUEST_VBR);
}

template <class... A>
bool VideoThreadImpl::post(EventType type, A const&... args)
{
	if (! is_running())
	{
		return false;
	}
	task::Event& event = task::Event::get("bool brn::zwin::VideoThreadImpl::post(brn::zwin::VideoThreadImpl::EventType, A const&...)");
	// The type goes first, then the arguments; process must pop them in this order and with these
	// types.
	event.push(type);
	(event.push(args), ...);
	_observer.send(event);
	return true;
}

void VideoThreadImpl::process(task::Event& event)
{
	if (! event.check_type<EventType>())
	{
		return;
	}
	const EventType type = event.pop<EventType>();
	switch (type)
	{
	case EventType_ADD:
		if (View* const view_ptr = event.pop<View*>())
		{
			// Initialised before it enters the sets, so a view whose vt_init throws is neither
			// drawn nor restored later.
			view_ptr->vt_init();
			_live_set.insert(view_ptr);
			_view_set.insert(view_ptr);
		}
		break;
	case EventType_DEACTIVATE:
		// The view stays in _live_set, as its resources still have to be restored by a removal or
		// by tear_down.
		_view_set.erase(event.pop<View*>());
		_owner.notify_deactivate();
		break;
	case EventType_REMOVE:
		if (View* const view_ptr = event.pop<View*>())
		{
			// Taken out first, so that tear_down cannot restore the view a second time. Only a
			// deactivation takes it out of _view_set, so that must come before the removal.
			_live_set.erase(view_ptr);
			view_ptr->vt_restore();
		}
		break;
	case EventType_UPDATE:
		if (View* const view_ptr = event.pop<View*>())
		{
			view_ptr->vt_update(event.pop<zgeo::Size>());
		}
		break;
	case EventType_REQUEST_VBR:
		++ _nbr_pending_vbr;
		break;
	default:
		break;
	}
}

int32_t VideoThreadImpl::handle_display_link_proc(DisplayLink& link, DisplayLink::TimeStamp const& now, DisplayLink::TimeStamp const& output_time, uint64_t flags_in, uint64_t& flags_out, void* context_ptr)
{
	try
	{
		return static_cast<VideoThreadImpl*>(context_ptr)->handle_display_link(link, now, output_time, flags_in, flags_out);
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception in a video refresh: %1%", e.what());
	}
	catch (...)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception in a video refresh.");
	}
	return Err_CALLBACK_EXCEPTION;
}

int32_t VideoThreadImpl::handle_display_link(DisplayLink& /*link*/, DisplayLink::TimeStamp const& /*now*/, DisplayLink::TimeStamp const& output_time, uint64_t /*flags_in*/, uint64_t& /*flags_out*/)
{
	// A zero scale would divide by zero and counts as 1. A time of 90 at scale 60 gives 1.5
	// seconds.
	const int32_t scale = (output_time._video_time_scale != 0) ? output_time._video_time_scale : 1;
	const double time_s = double(output_time._video_time) / double(scale);
	_run_loop.set_time(time_s);
	if (_state.load() == State_NOT_STARTED)
	{
		begin(time_s);
	}
	if (_state.load() != State_RUNNING)
	{
		return 0;
	}

	// Each step is guarded on its own: the loop pass must come every refresh,
	// or a stop request would never be served.
	call_guarded("tick", [this, time_s] { _owner.tick(time_s); });
	const bool running_flag = _run_loop.run();
	if (running_flag && _stop_req_flag.exchange(false))
	{
		// From the owner thread: queued, seen by the next pass.
		_run_loop.stop();
	}
	draw_views();
	// Answered after drawing, one per refresh: two pending requests are served by two successive
	// refreshes.
	if (_nbr_pending_vbr > 0)
	{
		_owner.notify_vbr();
		-- _nbr_pending_vbr;
	}
	if (! running_flag)
	{
		tear_down();
	}
	return 0;
}

void VideoThreadImpl::begin(double time_s)
{
	task::RunLoopManager::use_instance().push_current(_run_loop);
	_video_thread_id.store(sys::ThreadMgr::get_current_thread_id());
	try
	{
		_owner.init(time_s);
	}
	catch (...)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "The video thread could not initialise.");
		task::RunLoopManager::use_instance().pop_current(_run_loop);
		_video_thread_id.store(sys::ThreadMgr::get_invalid_thread_id());
		_state.store(State_FAILED);
		_start_sync.signal(1);
		return;
	}
	// The observer joins the loop before the state allows posting, and the state is set before the
	// signal, so that run sees the outcome when it wakes.
	_run_loop.add(_observer);
	_state.store(State_RUNNING);
	_start_sync.signal(1);
}

void VideoThreadImpl::draw_views()
{
	if (_view_set.empty())
	{
		return;
	}
	View* const last_ptr = *std::prev(_view_set.end());
	for (View* view_ptr : _view_set)
	{
		// Only the last view is told to wait, and only when a request is pending, so a refresh
		// asks for at most one wait however many views it draws.
		const bool wait_flag = (view_ptr == last_ptr && _nbr_pending_vbr > 0);
		call_guarded("draw", [view_ptr, wait_flag] { view_ptr->vt_draw(wait_flag); });
	}
}

void VideoThreadImpl::tear_down()
{
	// Set first, so that later refreshes do nothing while the link is still running.
	_state.store(State_TORN_DOWN);
	_run_loop.remove(_observer);
	// Goes through _live_set rather than _view_set, to reach views that were deactivated but not
	// yet removed. The owner's restore follows, as it releases the fonts.
	for (View* view_ptr : _live_set)
	{
		call_guarded("restore", [view_ptr] { view_ptr->vt_restore(); });
	}
	_live_set.clear();
	_view_set.clear();
	_nbr_pending_vbr = 0;
	call_guarded("restore", [this] { _owner.restore(); });
	_video_thread_id.store(sys::ThreadMgr::get_invalid_thread_id());
	task::RunLoopManager::use_instance().pop_current(_run_loop);
	// Requests that came too late would name views long gone at the next run.
	_run_loop.release();
	// Sent last, since stop goes on as soon as it arrives.
	_stop_sync.signal(1);
}

// Keeps an exception within one step, so that a view failing to draw or restore does not keep the
// others from their turn.
template <class F>
void VideoThreadImpl::call_guarded(char const* what, F const& fnc)
{
	try
	{
		fnc();
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception in the video thread's %1%: %2%", what, e.what());
	}
	catch (...)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception in the video thread's %1%.", what);
	}
}

}  // namespace brn::zwin
