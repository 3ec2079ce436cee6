/*
 * Joins a window view to a layer tree across two threads. The GUI thread records procedures in the
 * transaction master, and these later act on the root layer in the video thread. Attaching,
 * stopping and clearing go this way, while drawing and invalidation pass directly between the
 * window view and the tree. Clearing also waits for an answer, so that destruction can let the
 * layer go afterwards.
 */
#include "brn/zani/View.h"

#include "brn/task/RunLoopGui.h"
#include "brn/zani/GraphicContext.h"
#include "brn/zani/TransactionMaster.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/GraphicContextInterface.h"
#include "brn/zwin/VideoThread.h"
#include "brn/zwin/View.h"

#include <exception>

namespace brn::zani
{

View* View::create(zwin::View& window_view)
{
	return new View(window_view);
}

void View::release(View* view_ptr)
{
	delete view_ptr;
}

// The raw pointer is read from the owner, so _root_layer has to be declared before
// _root_layer_ptr.
View::View(zwin::View& window_view)
:	_root_layer(new Layer)
,	_root_layer_ptr(_root_layer.get())
,	_window_view(window_view)
,	_observer("brn.zani.View")
{
	set_name("View");
	_window_view.bind(static_cast<zwin::Primitive&>(*this));
	_observer.use_post_cb().set<View, &View::post_process>(*this);
	_observer.set_order(OBSERVER_ORDER);
	task::RunLoopGui::use_instance().add(_observer);
}

View::~View()
{
	// An exception that left the destructor would end the program, so it is logged here instead.
	try
	{
		task::RunLoopGui::use_instance().remove(_observer);
		_window_view.unbind(static_cast<zwin::Primitive&>(*this));
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "zani View leaves its window: %1%", e.what());
	}
	// Atoms recorded for this view (its birth, run) must not outlive it.
	if (! _cleared_flag)
	{
		clear();
	}
	_root_layer.reset();
	// Its observer is gone: the tree's tear-down leaves now.
	TransactionMaster::use_instance().send();
}

void View::run()
{
	// Something is recorded again from here on, so the destructor has to clear even after an
	// earlier clear.
	_cleared_flag = false;
	// The procedures cast the void pointer back from zani::Primitive. View has two bases, so
	// passing the address as another type could give them a wrong one.
	TransactionMaster::use().push(&do_create_proc, static_cast<zani::Primitive*>(this), 0, nullptr);
}

void View::stop()
{
	TransactionMaster::use().push(&do_stop_proc, static_cast<zani::Primitive*>(this), 0, nullptr);
}

void View::clear()
{
	// An answer left by a clear whose waiter was released early.
	while (! _done_sync.wait(0))
	{
	}
	TransactionMaster::use().push(&do_clear_proc, static_cast<zani::Primitive*>(this), 0, nullptr);
	// Sent by hand, as the wait below holds up this thread and the observer could not send it
	// meanwhile.
	TransactionMaster::use_instance().send();
	zwin::VideoThread::use_instance().wait_answer(_done_sync);
	_cleared_flag = true;
}

void View::post_process()
{
	TransactionMaster::use_instance().send();
}

void View::draw(zwin::GraphicContextInterface& target)
{
	GraphicContext context(target);
	display(context);
}

void View::display(GraphicContext& context)
{
	zwin::GraphicContextInterface& target = context.get();
	target.save_graphic_state();
	// The layer applies its own origin: once.
	_root_layer_ptr->display(context);
	target.restore_graphic_state();
}

void View::request_invalidate_all()
{
	invalidate();
}

void View::invalidate()
{
	// The window view clips to the size it last gave this thread.
	invalidate(zgeo::Rect(zgeo::Point::_zero, zgeo::Size::_infinity), zgeo::Margin::_zero);
}

void View::invalidate(zgeo::Rect const& rect, zgeo::Margin const& margin)
{
	// A rectangle at (10, 10) of 20 by 20 with a margin of 2 on each side becomes (8, 8) of 24 by
	// 24.
	zgeo::Rect grown = rect;
	grown += margin;
	_window_view.invalidate(grown);
}

void View::do_stop()
{
	_root_layer_ptr->do_stop();
}

bool View::is_animating()
{
	return _root_layer_ptr->is_animating();
}

void View::do_create()
{
	_root_layer_ptr->do_attach(*this);
}

void View::do_clear()
{
	Layer& root = *_root_layer_ptr;
	root.do_stop();
	root.do_clear(true);
	root.do_detach(*this);
	// Signalled last: once answered, the GUI thread may go on to destroy the layer and this view.
	_done_sync.signal(1);
}

void View::do_create_proc(void* obj_ptr, unsigned long /*len*/, unsigned char const* /*payload_ptr*/)
{
	static_cast<View*>(static_cast<zani::Primitive*>(obj_ptr))->do_create();
}

void View::do_stop_proc(void* obj_ptr, unsigned long /*len*/, unsigned char const* /*payload_ptr*/)
{
	static_cast<View*>(static_cast<zani::Primitive*>(obj_ptr))->do_stop();
}

void View::do_clear_proc(void* obj_ptr, unsigned long /*len*/, unsigned char const* /*payload_ptr*/)
{
	static_cast<View*>(static_cast<zani::Primitive*>(obj_ptr))->do_clear();
}

}  // namespace brn::zani
