#include "brn/zani/VideoThreadHook.h"

#include "brn/zani/Animator.h"
#include "brn/zani/CachePool.h"
#include "brn/zwin/VideoThread.h"

namespace brn::zani
{

void VideoThreadHook::install()
{
	zwin::VideoThread::use_instance().set_hook(this);
}

void VideoThreadHook::do_vt_init(double /*time_s*/)
{
	// The clock is initialised: joining it now hands the animator that time.
	Animator::use_instance().init();
}

void VideoThreadHook::do_vt_restore()
{
	Animator::use_instance().restore();
}

void VideoThreadHook::do_vt_release(zwin::OpenGLEngine& engine)
{
	CachePool::use_instance().release(engine);
}

}  // namespace brn::zani
