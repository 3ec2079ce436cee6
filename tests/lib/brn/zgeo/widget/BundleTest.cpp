/*
 * Tests bundles, which tie a frame and a primitive together and embed both in a slot of a parent
 * bundle, along with the widgets and the window view built on them. Embedding changes frames at
 * once but primitives through atoms, so the tests run a frame before they look at layers. Layouts
 * and resizes need a pass of the GUI run loop instead. Building and stopping a BundleView waits
 * for the video thread, so those calls run inside while_refreshing, except where the thread is
 * stopped on purpose.
 */
#include "lib/brn/zani/TreeWindow.h"
#include "lib/brn/zani/ZaniTestKit.h"
#include "support/LogCapture.h"

#include "brn/zani/AutoPrimPtr.h"
#include "brn/zani/Layer.h"
#include "brn/zani/View.h"
#include "brn/zgeo/Constants.h"
#include "brn/zgeo/widget/Bundle.h"
#include "brn/zgeo/widget/BundleView.h"
#include "brn/zgeo/widget/EventBundleView.h"
#include "brn/zgeo/widget/PrimToolTip.h"
#include "brn/zgeo/widget/WidgetEmbedderBase.h"
#include "brn/zgeo/widget/WidgetKeyboardFocusBase.h"
#include "brn/zgeo/widget/WidgetLayoutManager.h"
#include "brn/zlog/Debugger.h"
#include "brn/zwin/AutoFramePtr.h"
#include "brn/zwin/Color.h"
#include "brn/zwin/Frame.h"
#include "brn/zwin/FrameBin.h"
#include "brn/zwin/LabelString.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/freetype/FTLibrary.h"
#include "brn/zwin/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <memory>
#include <string>
#include <vector>

using brn::zani::AutoPrimPtr;
using brn::zani::Layer;
using brn::zani::Primitive;
using brn::zgeo::Bundle;
using brn::zgeo::BundleView;
using brn::zgeo::EventBase;
using brn::zgeo::EventBundleView;
using brn::zgeo::Point;
using brn::zgeo::Rect;
using brn::zgeo::Size;
using brn::zwin::AutoFramePtr;
using brn::zwin::Frame;
using plx_test::ZaniVideo;

namespace
{

// The names come in iteration order, with the topmost frame last.
std::vector<std::string> frame_names(Frame& frame)
{
	std::vector<std::string> res;
	for (Frame& child : frame)
	{
		res.push_back(child.get_name());
	}
	return res;
}

// The pointers are borrowed from the container. Its children change when atoms run, so a frame has
// to come before the call.
std::vector<Primitive*> listed(brn::zani::PrimitiveContainer const& cont)
{
	std::vector<Primitive*> res;
	for (auto const& entry : cont.get_children())
	{
		res.push_back(entry.get_primitive_ptr());
	}
	return res;
}

// A bundle with both faces, owned here.
class FacedBundle
:	public Bundle
{
public:
	explicit FacedBundle(char const* name_0)
	:	Bundle(name_0)
	,	_frame(new Frame(name_0))
	,	_layer(new Layer)
	{
		set_embeddable(*_frame);
		// The cast selects the overload for primitives. The bundle is given references here, while
		// the pointers below keep the ownership.
		set_embeddable(static_cast<Primitive&>(*_layer));
	}

	// As members of the derived class, both faces are released before the Bundle base is
	// destroyed.
	AutoFramePtr<Frame> _frame;
	AutoPrimPtr<Layer> _layer;
};

// A parent with two slots, each a frame and a layer.
class BundleTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		_t = ZaniVideo::fresh_time();
		ZaniVideo::frame(_t);
		// The parent's slots are filled with frames and layers that the fixture owns, so they can
		// outlive the bundle that uses them.
		_parent = std::make_unique<FacedBundle>("parent");
		_parent->set_nbr_slot(2);
		for (int i = 0; i < 2; ++i)
		{
			_slot_frame [i].reset(new Frame("slot"));
			_slot_layer [i].reset(new Layer);
			_parent->set_slot(i, *_slot_frame [i]);
			_parent->set_slot(i, *_slot_layer [i]);
		}
	}

	void TearDown() override
	{
		// Children go before their parent and the parent before the slots it refers to. The bin is
		// emptied once the frames are released, and the last refresh runs the atoms that the
		// resets queued.
		_a.reset();
		_b.reset();
		_parent.reset();
		for (int i = 0; i < 2; ++i)
		{
			_slot_frame [i].reset();
			_slot_layer [i].reset();
		}
		brn::zwin::FrameBin::use_instance().recycle();
		ZaniVideo::frame(ZaniVideo::fresh_time());
	}

	std::unique_ptr<FacedBundle> _parent;
	AutoFramePtr<Frame> _slot_frame [2];
	AutoPrimPtr<Layer> _slot_layer [2];
	// Built with the fixture, before SetUp runs, and without slots of their own.
	std::unique_ptr<FacedBundle> _a = std::make_unique<FacedBundle>("a");
	std::unique_ptr<FacedBundle> _b = std::make_unique<FacedBundle>("b");
	double _t = 0;
};

// Counts the events it is handed; may block them.
class Handler
{
public:
	void on_base(EventBase& event) { take(event); }
	void on_view(EventBundleView& event) { take(event); }

	void take(EventBase& event)
	{
		// Counted before blocking, so the handler that blocks an event is included in the numbers.
		++ _nbr_calls;
		if (_block_flag)
		{
			event.block();
		}
	}

	int _nbr_calls = 0;
	bool _block_flag = false;
};

// P is the event type the handler is registered for and M the member function to call. The
// delegate refers to h, which must stay alive while it is registered.
template <class P, void (Handler::*M)(P&)>
brn::util::Delegate bind(Handler& h)
{
	brn::util::Delegate d;
	d.set<Handler, P, M>(h);
	return d;
}

}  // namespace

TEST_F(BundleTest, EmbedStacksFramesOnTopAndDrawsLaterChildrenAbove)
{
	ASSERT_TRUE(_parent->embed(*_a, 0));
	// Sharing a slot is allowed: the second child is added above the first and does not replace
	// it.
	ASSERT_TRUE(_parent->embed(*_b, 0));
	ZaniVideo::frame(_t += 1);
	EXPECT_EQ((std::vector<std::string> { "a", "b" }), frame_names(*_slot_frame [0])) << "b on top";
	EXPECT_EQ((std::vector<Primitive*> { _a->_layer.get(), _b->_layer.get() }), listed(*_slot_layer [0]));
	EXPECT_EQ(_parent.get(), _a->get_parent());
	EXPECT_EQ(0u, _b->get_slot_index());
	EXPECT_EQ(2u, _parent->get_children().size());

	_parent->unembed(*_a);
	ZaniVideo::frame(_t += 1);
	EXPECT_EQ((std::vector<std::string> { "b" }), frame_names(*_slot_frame [0]));
	EXPECT_EQ((std::vector<Primitive*> { _b->_layer.get() }), listed(*_slot_layer [0]));
	// The link is cut on both sides, and the slot index goes back to NO_SLOT.
	EXPECT_EQ(nullptr, _a->get_parent());
	EXPECT_EQ(Bundle::NO_SLOT, _a->get_slot_index());
}

TEST_F(BundleTest, BadSlotIndicesAreRefusedWithAnError)
{
	plx_test::LogCapture log;
	// Remembered so that the refused calls can be shown to have left slot 1 as it was.
	Frame* const frame_ptr = _slot_frame [1].get();
	_parent->set_slot(2, *_slot_frame [0]);
	_parent->set_slot(7, *_slot_layer [0]);
	EXPECT_EQ(nullptr, _parent->get_slot_frame(2));
	EXPECT_EQ(nullptr, _parent->get_slot_layer(2));
	EXPECT_FALSE(_parent->embed(*_a, 2));
	EXPECT_EQ(frame_ptr, _parent->get_slot_frame(1)) << "the good slots are untouched";
	EXPECT_EQ(nullptr, _a->get_parent());
	EXPECT_TRUE(_parent->get_children().empty());
	// One error for each refused call: two set_slot, two getters and one embed.
	ASSERT_EQ(5u, log.lines().size());
	for (auto const& line : log.lines())
	{
		EXPECT_EQ(brn::zlog::Debugger::Level_ERROR, line.level);
	}

	// A slot without its layer takes no child that has a primitive.
	_parent->set_nbr_slot(3);
	_parent->set_slot(2, *_slot_frame [0]);
	// Drops the earlier lines, so that the count below covers this one embed.
	log.clear();
	EXPECT_FALSE(_parent->embed(*_a, 2));
	EXPECT_EQ(1u, log.lines().size());
}

TEST_F(BundleTest, UnembedOfAChildBeyondTheSlotsStillCutsTheLink)
{
	ASSERT_TRUE(_parent->embed(*_a, 1));
	ZaniVideo::frame(_t += 1);
	// Slot 1 disappears while _a still sits in it, so the parent can no longer find the frame and
	// layer to take the faces from.
	_parent->set_nbr_slot(1);
	_parent->unembed(*_a);
	ZaniVideo::frame(_t += 1);
	EXPECT_EQ(nullptr, _a->get_parent());
	EXPECT_EQ(Bundle::NO_SLOT, _a->get_slot_index());
	EXPECT_TRUE(_parent->get_children().empty());
	EXPECT_EQ((std::vector<std::string> { "a" }), frame_names(*_slot_frame [1])) << "out of reach, left in place";
}

TEST_F(BundleTest, DestroyingABundleCutsLinksButMovesNoFace)
{
	ASSERT_TRUE(_parent->embed(*_a, 0));
	// Both bundles are sound, but _a has no slot 0 until set_nbr_slot is called, so embed returns
	// false.
	EXPECT_FALSE(_a->embed(*_b, 0)) << "no slots yet";
	_a->set_nbr_slot(1);
	// Gives _a a slot of its own, which makes a chain of three: _parent holds _a, and _a holds _b.
	AutoFramePtr<Frame> a_slot(new Frame("a_slot"));
	AutoPrimPtr<Layer> a_layer(new Layer);
	_a->set_slot(0, *a_slot);
	_a->set_slot(0, *a_layer);
	ASSERT_TRUE(_a->embed(*_b, 0));
	ZaniVideo::frame(_t += 1);

	// Its own faces leave the parent's slot through its owning pointers.
	_a.reset();
	ZaniVideo::frame(_t += 1);
	EXPECT_TRUE(_parent->get_children().empty());
	// _b lost its parent link although its frame and layer still sit in a_slot and a_layer. Code
	// that needs them moved has to unembed before destroying the bundle.
	EXPECT_EQ(nullptr, _b->get_parent());
	EXPECT_EQ((std::vector<std::string> { "b" }), frame_names(*a_slot)) << "frames stay where they are";
	EXPECT_EQ(1u, listed(*a_layer).size());
	EXPECT_TRUE(frame_names(*_slot_frame [0]).empty());
	EXPECT_TRUE(listed(*_slot_layer [0]).empty());
	a_slot.reset();
	a_layer.reset();
}

TEST_F(BundleTest, HandlersMatchTheExactTypeAndABlockStopsTheWholeSubtree)
{
	ASSERT_TRUE(_parent->embed(*_a, 0));
	// In an array h [0] has the lower address, so address order and order of adding agree for the
	// blocking step below.
	Handler h [2];
	Handler child_h;
	// h [0] is registered for two event types, so its count shows which registrations matched: one
	// call per event means that just one of them did.
	_parent->add_handler(bind<EventBase, &Handler::on_base>(h [0]));
	_parent->add_handler(bind<EventBundleView, &Handler::on_view>(h [0]));
	_parent->add_handler(bind<EventBundleView, &Handler::on_view>(h [1]));
	_a->add_handler(bind<EventBundleView, &Handler::on_view>(child_h));

	EventBundleView event(EventBundleView::Type_LAYOUT_CHANGED);
	_parent->process_event(event);
	EXPECT_EQ(1, h [0]._nbr_calls) << "the base-class handler does not match";
	EXPECT_EQ(1, h [1]._nbr_calls);
	EXPECT_EQ(1, child_h._nbr_calls) << "children after their parent";

	// Reaches the one handler registered for EventBase itself. The handlers for the derived type
	// stay at 1.
	EventBase base;
	_parent->process_event(base);
	EXPECT_EQ(2, h [0]._nbr_calls);
	EXPECT_EQ(1, h [1]._nbr_calls);
	EXPECT_EQ(1, child_h._nbr_calls);

	// Handlers run in receiver order: the first one blocks.
	h [0]._block_flag = true;
	EventBundleView blocked(EventBundleView::Type_LAYOUT_CHANGED);
	_parent->process_event(blocked);
	// The block is kept in the event, where the sender can read it. It held back both the second
	// handler of the same bundle and the child's handler.
	EXPECT_TRUE(blocked.is_blocked());
	EXPECT_EQ(3, h [0]._nbr_calls);
	EXPECT_EQ(1, h [1]._nbr_calls);
	EXPECT_EQ(1, child_h._nbr_calls);

	h [0]._block_flag = false;
	// A block in the child comes too late for the parent, whose handlers have run by then: h [1]
	// goes from 1 to 2 and so does child_h.
	child_h._block_flag = true;
	EventBundleView at_child(EventBundleView::Type_LAYOUT_CHANGED);
	_parent->process_event(at_child);
	EXPECT_EQ(2, h [1]._nbr_calls);
	EXPECT_EQ(2, child_h._nbr_calls);
	EXPECT_TRUE(at_child.is_blocked());
}

namespace
{

class FocusWidget
:	public brn::zgeo::WidgetKeyboardFocusBase
{
public:
	// Keeps a reference, so the frame must outlive the use of the widget.
	explicit FocusWidget(Frame& frame) : _frame(frame) {}

	Frame& _frame;

protected:
	Frame& do_get_keyboard_focus_sensitive_frame() override { return _frame; }
};

class Embedder
:	public brn::zgeo::WidgetEmbedderBase
{
public:
	void layout() override
	{
		++ _nbr_layouts;
		if (_requeue_flag)
		{
			// Queues itself from inside its own layout, while the manager is working through its
			// queue.
			brn::zgeo::WidgetLayoutManager::use_instance().queue(*this);
		}
	}

	int _nbr_layouts = 0;
	bool _requeue_flag = false;
};

}  // namespace

TEST(WidgetLayoutManagerTest, EachQueuedWidgetIsLaidOutOnceAfterThePass)
{
	plx_test::GuiLoopScope loop;
	brn::zgeo::WidgetLayoutManager& mgr = brn::zgeo::WidgetLayoutManager::use_instance();
	mgr.init();
	// e [0] is queued twice, e [1] is queued and taken out again, and e [2] queues itself anew.
	// This leads to 1, 0 and 1 layouts in the first pass.
	Embedder e [3];
	e [2]._requeue_flag = true;
	for (Embedder& x : e)
	{
		mgr.queue(x);
	}
	mgr.queue(e [0]);
	mgr.dequeue(e [1]);
	brn::task::RunLoopGui::use_instance().req_process();
	EXPECT_EQ(1, e [0]._nbr_layouts);
	EXPECT_EQ(0, e [1]._nbr_layouts);
	EXPECT_EQ(1, e [2]._nbr_layouts) << "queued again: laid out after the next pass";
	// Without this the widget would go on queueing itself and would still be in the queue when the
	// local array goes away.
	e [2]._requeue_flag = false;
	brn::task::RunLoopGui::use_instance().req_process();
	EXPECT_EQ(2, e [2]._nbr_layouts);
	mgr.restore();
	// One more pass runs after restore, with the manager already withdrawn.
	brn::task::RunLoopGui::use_instance().req_process();
}

TEST(WidgetKeyboardFocusBaseTest, TheTabOrderGoesFromOneWidgetsFrameToTheNext)
{
	AutoFramePtr<Frame> f1(new Frame("one"));
	AutoFramePtr<Frame> f2(new Frame("two"));
	FocusWidget w1(*f1);
	FocusWidget w2(*f2);
	// One call sets both directions: the next link of f1 and the previous link of f2.
	w1.bind_next_keyboard_focus(w2);
	EXPECT_EQ(f2.get(), f1->get_next_keyboard_focus_ptr());
	EXPECT_EQ(f1.get(), f2->get_previous_keyboard_focus_ptr());
	f1.reset();
	f2.reset();
	brn::zwin::FrameBin::use_instance().recycle();
}

TEST(PrimToolTipTest, TheBoxFollowsTheLabelAndNarrowBoxesTakeThePlainPicture)
{
	// A label 20 wide gives a box of 54, so 34 are added in width. That is below 61, the smallest
	// width tested here that counts as sprung.
	const Rect box = brn::zgeo::PrimToolTip::compute_box(20);
	EXPECT_EQ(Rect(-10, -8, 54, 36), box);
	EXPECT_FALSE(brn::zgeo::PrimToolTip::is_sprung(box._size._width));
	EXPECT_FALSE(brn::zgeo::PrimToolTip::is_sprung(60.9f));
	EXPECT_TRUE(brn::zgeo::PrimToolTip::is_sprung(61));

	double t = ZaniVideo::fresh_time();
	ZaniVideo::frame(t);
	AutoPrimPtr<brn::zgeo::PrimToolTip> tip(new brn::zgeo::PrimToolTip);
	tip->label = std::string("Install here");
	ZaniVideo::frame(t += 1);
	// Measures the same text independently with the default font at size 10, so the expected width
	// follows the installed font instead of a fixed number.
	const brn::zwin::LabelString measured(brn::zgeo::Constants::_default_font_0, 10, "Install here", brn::zwin::Color());
	const float w = measured.get_typographic_bounds()._size._width;
	// Guards the comparison below against a label that was measured as empty or nearly so.
	ASSERT_GT(w, 20.f);
	EXPECT_EQ(brn::zgeo::PrimToolTip::compute_box(w), tip->get_bounding_box());
	tip.reset();
	ZaniVideo::frame(t += 1);
}

namespace
{

// A headless window with its bundle view.
class BundleViewTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		brn::zwin::HeadlessDisplay::use_instance().reset();
		_t = ZaniVideo::fresh_time();
		ZaniVideo::frame(_t);
		_window.reset(brn::zwin::Window::create_no_decoration_window("bundle"));
		_window->set_origin(Point(100, 100));
		_window->set_bounds(Size(120, 80));
		_window->show();
		// The constructor waits for the video thread, and with a pacer stepped by hand no refresh
		// would come without the helper thread.
		ZaniVideo::while_refreshing([this] { _view = std::make_unique<BundleView>(*_window); });
	}

	void TearDown() override
	{
		ZaniVideo::while_refreshing([this] {
			// The view is missing if SetUp did not get as far as building it.
			if (_view)
			{
				// A test may have stopped the view itself, as the workspace test does, so stop has
				// to bear a second call.
				_view->stop();
			}
			_view.reset();
		});
		// The window goes after the view, which was built on it.
		_window.reset();
		ZaniVideo::frame(_t += 1);
		brn::zwin::FrameBin::use_instance().recycle();
	}

	plx_test::GuiLoopScope _loop;
	std::unique_ptr<brn::zwin::Window> _window;
	std::unique_ptr<BundleView> _view;
	double _t = 0;
};

}  // namespace

TEST_F(BundleViewTest, FourPlanesBottomToTopWithTheToolTipInTheOverlay)
{
	_view->run();
	ZaniVideo::frame(_t += 1);
	Frame& root_frame = _view->use_window_view().use_root_frame();
	EXPECT_EQ(&root_frame, _view->get_embeddable_frame());
	EXPECT_TRUE(root_frame.is_marked());
	EXPECT_EQ((std::vector<std::string> { "View::plane_workspace", "View::plane_dialog", "View::plane_popup", "View::plane_overlay" }),
		frame_names(root_frame));
	// An assertion rather than an expectation, because the slot numbers are used for access below.
	ASSERT_EQ(4u, _view->get_nbr_slot());
	EXPECT_STREQ("View::plane_overlay", _view->get_slot_frame(3)->get_name());

	Layer& root_layer = _view->use_primitive_view().use_root_layer();
	EXPECT_EQ(static_cast<Primitive*>(&root_layer), _view->get_embeddable_primitive());
	const std::vector<Primitive*> planes = listed(root_layer);
	ASSERT_EQ(4u, planes.size());
	for (unsigned long i = 0; i < 4; ++i)
	{
		// Slot numbers and drawing order agree, so slot 0 is the lowest plane and slot 3 the
		// highest. The cast makes both sides Primitive pointers before they are compared.
		EXPECT_EQ(static_cast<Primitive*>(_view->get_slot_layer(i)), planes [i]);
		EXPECT_STREQ(BundleView::_plane_name_0_arr [i], planes [i]->get_name());
		EXPECT_EQ(Size(120, 80), _view->get_slot_frame(i)->get_bounds());
	}
	EXPECT_EQ((std::vector<Primitive*> { &_view->use_tool_tip() }), listed(*_view->get_slot_layer(3)));
	EXPECT_EQ(1u, root_layer.get_parents().size()) << "run attached the tree to the view";
}

TEST_F(BundleViewTest, AResizeReachesTheFourPlanesAndTheBundleTree)
{
	Handler h;
	_view->add_handler(bind<EventBundleView, &Handler::on_view>(h));
	_window->set_bounds(Size(150, 90));
	// The new size is handed on in a GUI pass. No refresh of the video thread is needed for the
	// frames.
	brn::task::RunLoopGui::use_instance().req_process();
	for (unsigned long i = 0; i < 4; ++i)
	{
		EXPECT_EQ(Size(150, 90), _view->get_slot_frame(i)->get_bounds()) << i;
	}
	// A lower bound, since how many layout events a resize causes is left open.
	EXPECT_GE(h._nbr_calls, 1);
	// The handler is a local, while the view lives on until TearDown. The delegate is built again
	// from the same parts to find the registered one.
	_view->remove_handler(bind<EventBundleView, &Handler::on_view>(h));
}

TEST_F(BundleViewTest, WidgetsInTheWorkspaceAreDrawnAndTornDownWithTheView)
{
	auto widget = std::make_unique<FacedBundle>("widget");
	_view->run();
	ASSERT_TRUE(_view->embed(*widget, BundleView::Plane_WORKSPACE));
	ZaniVideo::frame(_t += 1);
	// One parent on both sides shows that the widget's layer and frame were each put into a plane.
	EXPECT_EQ(1u, widget->_layer->get_parents().size());
	EXPECT_EQ(1u, widget->_frame->get_parents().size());
	// Stopping takes the planes out of the root layer but leaves the widget embedded in the bundle
	// tree.
	ZaniVideo::while_refreshing([this] { _view->stop(); });
	EXPECT_TRUE(_view->use_primitive_view().use_root_layer().get_children().empty()) << "the stop emptied the root";
	EXPECT_TRUE(_view->get_slot_layer(0)->get_parents().empty());
	EXPECT_FALSE(_view->use_primitive_view().is_animating());
	// Destroying the widget while it is still embedded removes it from the view's children.
	widget.reset();
	EXPECT_TRUE(_view->get_children().empty());
}

TEST(BundleViewStoppedTest, TheTearDownAnswersAtOnceWithoutAVideoThread)
{
	plx_test::GuiLoopScope loop;
	brn::zwin::HeadlessDisplay::use_instance().reset();
	double t = ZaniVideo::fresh_time();
	ZaniVideo::frame(t);
	std::unique_ptr<brn::zwin::Window> window(brn::zwin::Window::create_no_decoration_window("stopped"));
	window->set_bounds(Size(40, 30));
	std::unique_ptr<BundleView> view;
	ZaniVideo::while_refreshing([&] { view = std::make_unique<BundleView>(*window); });
	view->run();
	ZaniVideo::frame(t += 1);
	// The view is stopped while refreshes still run, so that what remains for the stopped thread
	// is the destruction alone.
	ZaniVideo::while_refreshing([&] { view->stop(); });

	brn::zwin::VideoThread& vt = brn::zwin::VideoThread::use_instance();
	vt.stop();
	brn::zwin::FTLibrary::use_instance().register_user_input_thread();
#if defined(__SANITIZE_ADDRESS__)
	// Nothing runs their tear-down atoms any more: the planes and the root
	// stay.
	for (unsigned long i = 0; i < 4; ++i)
	{
		__lsan_ignore_object(view->get_slot_layer(i));
	}
	__lsan_ignore_object(&view->use_tool_tip());
	__lsan_ignore_object(&view->use_primitive_view().use_root_layer());
#endif
	// Deliberately not wrapped in while_refreshing: with the thread stopped, the destructor has to
	// return without waiting for a refresh. The view goes before its window.
	view.reset();
	window.reset();
	// Later tests share this thread and need it running again.
	ASSERT_TRUE(vt.run());
	ZaniVideo::frame(t += 1);
	brn::zwin::FrameBin::use_instance().recycle();
}
