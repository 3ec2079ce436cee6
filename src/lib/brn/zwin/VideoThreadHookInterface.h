#pragma once

namespace brn::zwin
{

class OpenGLEngine;

// What a drawing layer above the window system keeps on the video thread: it
// starts and ends with the thread, and it may hold resources per OpenGL engine
// that must go while the engine's context still exists. This library cannot
// call that layer; the layer hands itself in through VideoThread::set_hook.
// Every call runs on the video thread.
class VideoThreadHookInterface
{
public:
	virtual ~VideoThreadHookInterface() = default;

	// After the clock is initialised, at the first refresh.
	void vt_init(double time_s) { do_vt_init(time_s); }
	// First thing when the thread is torn down.
	void vt_restore() { do_vt_restore(); }
	// First thing when a view's engine goes, its context current.
	void vt_release(OpenGLEngine& engine) { do_vt_release(engine); }

private:
	virtual void do_vt_init(double time_s) = 0;
	virtual void do_vt_restore() = 0;
	virtual void do_vt_release(OpenGLEngine& engine) = 0;
};

}  // namespace brn::zwin
