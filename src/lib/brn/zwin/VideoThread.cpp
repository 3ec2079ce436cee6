/*
 * Gives other threads their way to the drawing thread: requests are forwarded to VideoThreadImpl,
 * and waiters block on two signals that the video thread raises through the notify methods. The
 * same object is called back on the video thread to set up, tick and tear down the clock, the font
 * services and the hook.
 */
#include "brn/zwin/VideoThread.h"

#include "brn/zwin/Clock.h"
#include "brn/zwin/DisplayLink.h"
#include "brn/zwin/VideoThreadHookInterface.h"
#include "brn/zwin/VideoThreadImpl.h"
#include "brn/zwin/View.h"
#include "brn/zwin/freetype/FTLibrary.h"
#include "brn/zwin/freetype/FontManager.h"

namespace brn::zwin
{

namespace
{

// How often a waiter checks that its answer can still come.
constexpr double WAIT_SLICE_S = 0.02;

// wait returns true on a timeout, so this takes signals until none is left.
void drain(sys::ThreadSync& sync)
{
	while (! sync.wait(0))
	{
	}
}

}  // namespace

VideoThread::VideoThread()
:	_impl_aptr(std::make_unique<VideoThreadImpl>(*this))
{
	FontManager::use_instance().register_user_input_thread();
	FTLibrary::use_instance().register_user_input_thread();
}

VideoThread::~VideoThread()
{
	// The link's thread calls into the signals: it goes first.
	_impl_aptr.reset();
}

void VideoThread::set_display_link(std::unique_ptr<DisplayLink> link_aptr)
{
	_impl_aptr->set_display_link(std::move(link_aptr));
}

DisplayLink* VideoThread::get_display_link() const
{
	return _impl_aptr->get_display_link();
}

bool VideoThread::run()
{
	// Answers left over from waiters released by an earlier stop.
	drain(_deactivate_sync);
	drain(_frame_sync);
	return _impl_aptr->run();
}

void VideoThread::stop()
{
	_impl_aptr->stop();
	FTLibrary::use_instance().unregister_user_input_thread();
}

bool VideoThread::is_running() const
{
	return _impl_aptr->is_running();
}

void VideoThread::add(View& view)
{
	_impl_aptr->add(view);
	update(view);
}

void VideoThread::update(View& view)
{
	_impl_aptr->update(view, view.get_bounds());
}

void VideoThread::deactivate(View& view)
{
	// The answer comes after the view has left the set being drawn. Waiting only when the request
	// was posted avoids waiting for an answer nobody would send.
	if (_impl_aptr->deactivate(view))
	{
		wait_answer(_deactivate_sync);
	}
}

bool VideoThread::remove(View& view)
{
	return _impl_aptr->remove(view);
}

void VideoThread::request_vbr()
{
	_impl_aptr->request_vbr();
}

void VideoThread::vt_request_vbr()
{
	_impl_aptr->vt_request_vbr();
}

void VideoThread::wait_vbr()
{
	wait_answer(_frame_sync);
}

bool VideoThread::wait_answer(sys::ThreadSync& sync)
{
	if (! _impl_aptr->is_running())
	{
		return false;
	}
	while (sync.wait(WAIT_SLICE_S))
	{
		if (! _impl_aptr->is_running())
		{
			return false;
		}
	}
	return true;
}

void VideoThread::notify_vbr()
{
	_frame_sync.signal(1);
}

void VideoThread::notify_deactivate()
{
	_deactivate_sync.signal(1);
}

void VideoThread::tick(double time_s)
{
	Clock::use_instance().tick(time_s);
}

void VideoThread::init(double time_s)
{
	FontManager::use_instance().register_video_thread();
	FTLibrary::use_instance().register_video_thread();
	Clock::use_instance().init(time_s);
	if (_hook_ptr != nullptr)
	{
		_hook_ptr->vt_init(time_s);
	}
}

void VideoThread::restore()
{
	// The hook ends first, while the fonts are still there, and the fonts are released while this
	// thread is still registered with FTLibrary.
	if (_hook_ptr != nullptr)
	{
		_hook_ptr->vt_restore();
	}
	FontManager::use_instance().release_all();
	FTLibrary::use_instance().unregister_video_thread();
}

}  // namespace brn::zwin
