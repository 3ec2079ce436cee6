#pragma once

#include "brn/sys/ThreadSync.h"
#include "brn/task/Observer.h"
#include "brn/zani/AutoPrimPtr.h"
#include "brn/zani/Layer.h"
#include "brn/zwin/Primitive.h"

namespace brn::zwin
{
class View;
}

namespace brn::zani
{

// The root of one window's primitive tree: the primitive its window view
// draws, and the end of every invalidation that climbs the tree. It also
// ships the pending transaction after each pass of GUI events.
//
// GUI thread: create, release, run, stop, clear, post_process. Video thread:
// draw, display, the invalidations and the atoms.
class View
:	public zani::Primitive
,	public zwin::Primitive
{
public:
	static constexpr float OBSERVER_ORDER = 1000;

	static View* create(zwin::View& window_view);
	// Null does nothing.
	static void release(View* view_ptr);

	~View() override;

	// GUI thread.
	void run();
	void stop() override;
	// Returns once a refresh has applied it, or at once when the video thread
	// does not run.
	void clear();
	void post_process();
	Layer& use_root_layer() { return *_root_layer_ptr; }

	// Video thread.
	void draw(zwin::GraphicContextInterface& target) override;
	void display(GraphicContext& context) override;
	void request_invalidate_all() override;
	void invalidate();
	void invalidate(zgeo::Rect const& rect, zgeo::Margin const& margin) override;
	void do_stop() override;
	bool is_animating() override;
	void do_create();
	void do_clear();

private:
	explicit View(zwin::View& window_view);

	static void do_create_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);
	static void do_stop_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);
	static void do_clear_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);

	AutoPrimPtr<Layer> _root_layer;
	// The same layer for the video thread, which never sees the owner let go.
	Layer* const _root_layer_ptr;
	zwin::View& _window_view;
	task::Observer _observer;
	sys::ThreadSync _done_sync;
	// Nothing recorded for this view is left for the video thread to run.
	bool _cleared_flag = false;
};

}  // namespace brn::zani
