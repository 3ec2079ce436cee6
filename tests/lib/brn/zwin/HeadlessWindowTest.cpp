#include "HeadlessTestKit.h"

#include "support/TempEnv.h"

#include "brn/task/RunLoopGui.h"
#include "brn/task/RunLoopManager.h"
#include "brn/zgeo/Rect.h"
#include "brn/zwin/Bitmap.h"
#include "brn/zwin/Clock.h"
#include "brn/zwin/ClockListener.h"
#include "brn/zwin/Color.h"
#include "brn/zwin/Frame.h"
#include "brn/zwin/GraphicContextInterface.h"
#include "brn/zwin/PngLoader.h"
#include "brn/zwin/Primitive.h"
#include "brn/zwin/VideoThread.h"
#include "brn/zwin/View.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/freetype/FTLibrary.h"
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/WindowImpl.h"
#include "brn/zwin/posix/PacerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

using brn::zgeo::Point;
using brn::zgeo::Rect;
using brn::zgeo::Size;
using brn::zwin::HeadlessDisplay;
using brn::zwin::NativeEvent;
using brn::zwin::VideoThread;

namespace
{

constexpr uint32_t BLUE = 0x0000FF;
constexpr uint32_t RED = 0xFF0000;

// Fills the view blue and, once pressed, the frame's square red. Drawn on
// the video thread; the pressed state crosses as an atomic.
class TestPrimitive
:	public brn::zwin::Primitive
{
public:
	void draw(brn::zwin::GraphicContextInterface& context) override
	{
		context.set_fill_color(brn::zwin::Color(0.0f, 0.0f, 1.0f));
		context.fill(Rect(0, 0, 64, 48));
		if (_pressed_flag.load())
		{
			context.set_fill_color(brn::zwin::Color(1.0f, 0.0f, 0.0f));
			context.fill(Rect(16, 8, 32, 32));
		}
	}

	void request_invalidate_all() override {}

	std::atomic<bool> _pressed_flag { false };
};

// On the video clock: invalidates the view when asked, as the primitive
// tree does for what it changed.
class Invalidator
:	public brn::zwin::ClockListener
{
public:
	void init(double /*time*/) override {}

	void tick(double /*time*/) override
	{
		brn::zwin::View* const view_ptr = _view_ptr.load();
		if (view_ptr != nullptr && _request_flag.exchange(false))
		{
			view_ptr->invalidate(Rect(0, 0, 64, 48));
		}
	}

	std::atomic<brn::zwin::View*> _view_ptr { nullptr };
	std::atomic<bool> _request_flag { false };
};

// A frame at (16, 8), 32 x 32, that records its input.
class TestFrame
:	public brn::zwin::Frame
{
public:
	TestFrame()
	:	Frame("TestFrame")
	{
		set_origin(Point(16, 8));
		set_bounds(Size(32, 32));
		add(_rec);
	}

	plx_test::RecordingDispatcher _rec;
};

uint32_t png_pixel(brn::zwin::Bitmap const& bitmap, unsigned long x, unsigned long y)
{
	brn::zwin::PixArgbLE const& p = bitmap [y * bitmap.get_width() + x];
	return (uint32_t(p._r) << 16) | (uint32_t(p._g) << 8) | uint32_t(p._b);
}

TEST(HeadlessWindowTest, AClickReachesTheFrameThePrimitiveDrawsAndTheSnapshotShowsIt)
{
	HeadlessDisplay& display = HeadlessDisplay::use_instance();
	display.reset();
	brn::task::RunLoopManager::use_instance().push_current(brn::task::RunLoopGui::use_instance());

	Invalidator invalidator;
	// Added while the clock does not tick.
	brn::zwin::Clock::use_instance().add(invalidator, 3);
	VideoThread& vt = VideoThread::use_instance();
	vt.set_display_link(std::make_unique<brn::zwin::PacerThread>());
	ASSERT_TRUE(vt.run());

	std::unique_ptr<brn::zwin::Window> window(brn::zwin::Window::create_no_decoration_window("setup"));
	window->set_origin(Point(100, 50));
	window->set_bounds(Size(64, 48));
	window->show();
	auto view_aptr = std::make_unique<brn::zwin::View>(*window);
	brn::zwin::View& view = *view_aptr;
	TestPrimitive primitive;
	view.bind(primitive);
	TestFrame frame;
	view.use_root_frame().insert_top(frame);
	brn::task::RunLoopGui::use_instance().req_process();
	invalidator._view_ptr = &view;

	invalidator._request_flag = true;
	for (int i = 0; i < 2; ++i)
	{
		vt.request_vbr();
		vt.wait_vbr();
	}
	EXPECT_EQ(BLUE, display.get_pixel(100 + 1, 50 + 1));

	frame._rec._lines.clear();
	frame._rec._on_dispatch = [&] (brn::zwin::Event& event) {
		if (event.get_type() == brn::zwin::Event::Type_MOUSE_BUTTON_PRESSED)
		{
			primitive._pressed_flag = true;
			invalidator._request_flag = true;
		}
	};
	NativeEvent down = plx_test::make_mouse(NativeEvent::Kind_MOUSE_DOWN, 20, 10);
	NativeEvent up = plx_test::make_mouse(NativeEvent::Kind_MOUSE_UP, 20, 10);
	window->use_impl().dispatch(down);
	window->use_impl().dispatch(up);
	EXPECT_EQ((std::vector<std::string> { "move 20,10 d 20,10", "move 20,10 d 0,0", "press 1 x1", "release 1" }), frame._rec._lines);
	// A request made after the change is served by a refresh that ticked
	// after it: two rounds leave no doubt.
	for (int i = 0; i < 2; ++i)
	{
		vt.request_vbr();
		vt.wait_vbr();
	}

	plx_test::TempDir dir;
	std::string const path = dir.file("snapshot.png");
	ASSERT_EQ(0, display.write_png(path));
	brn::zwin::Bitmap snapshot;
	ASSERT_TRUE(brn::zwin::PngLoader::read_png(snapshot, path));
	ASSERT_EQ(1440u, snapshot.get_width());
	ASSERT_EQ(900u, snapshot.get_height());
	EXPECT_EQ(RED, png_pixel(snapshot, 100 + 16 + 4, 50 + 8 + 4));
	EXPECT_EQ(BLUE, png_pixel(snapshot, 100 + 2, 50 + 2));
	EXPECT_EQ(0u, png_pixel(snapshot, 99, 49)) << "the desktop around the window";

	vt.deactivate(view);
	invalidator._view_ptr = nullptr;
	vt.stop();
	// Other tests of this program draw text on this thread.
	brn::zwin::FTLibrary::use_instance().register_user_input_thread();
	// Stopped: answered at once.
	vt.deactivate(view);
	view.use_root_frame().remove(frame);
	view.unbind(primitive);
	view_aptr.reset();
	window.reset();
	// Requests left for the views that went are dropped now.
	brn::task::RunLoopGui::use_instance().req_process();
	brn::zwin::Clock::use_instance().remove(invalidator);
	brn::task::RunLoopManager::use_instance().pop_current(brn::task::RunLoopGui::use_instance());
}

}  // namespace
