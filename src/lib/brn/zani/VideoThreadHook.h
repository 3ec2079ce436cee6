#pragma once

#include "brn/util/SingletonBase.h"
#include "brn/zwin/VideoThreadHookInterface.h"

namespace brn::zani
{

// Ties the animated primitives to the video thread's life: the animator starts
// and ends with it, and the off-screen caches of an engine go before it does.
class VideoThreadHook
:	public util::SingletonBase<VideoThreadHook>
,	public zwin::VideoThreadHookInterface
{
	friend class util::SingletonBase<VideoThreadHook>;

public:
	~VideoThreadHook() override = default;

	// GUI thread, before the video thread runs.
	void install();

private:
	VideoThreadHook() = default;

	void do_vt_init(double time_s) override;
	void do_vt_restore() override;
	void do_vt_release(zwin::OpenGLEngine& engine) override;
};

}  // namespace brn::zani
