#include "PinstTestSupport.h"

#include "lib/brn/zani/ZaniTestKit.h"
#include "lib/brn/zwin/HeadlessTestKit.h"

#include "brn/pinst/WidgetWindow.h"
#include "brn/task/RunLoopGui.h"
#include "brn/zlog/Debugger.h"
#include "brn/zwin/Application.h"
#include "brn/zwin/FrameBin.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/NativeEvent.h"
#include "brn/zwin/headless/WindowImpl.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>

using brn::pinst::Engine;
using brn::zwin::NativeEvent;
using plx_test::ZaniVideo;

namespace
{

// The real engine on its own thread. Each time the script starts waiting,
// the user clicks at (5, 5) of the current window: the click comes through
// the GUI loop's native input, once the command's delivery has ended, as it
// would from the system.
class ClickingEngine
:	public Engine
{
public:
	explicit ClickingEngine(Setup const& setup)
	:	Engine(setup)
	{
		if (pipe(_fd_arr) != 0)
		{
			throw std::runtime_error("pipe");
		}
		brn::util::Delegate handler;
		handler.set<ClickingEngine, &ClickingEngine::click>(*this);
		brn::task::RunLoopGui::use_instance().add_native_source(_fd_arr [0], handler);
	}

	~ClickingEngine() override
	{
		brn::task::RunLoopGui::use_instance().remove_native_source(_fd_arr [0]);
		close(_fd_arr [0]);
		close(_fd_arr [1]);
	}

	int _nbr_clicks = 0;

protected:
	void do_process(EventType code, brn::task::Event& event) override
	{
		Engine::do_process(code, event);
		if (code == EventType_GUI_WAIT_SIGNAL)
		{
			const char c = 'c';
			EXPECT_EQ(1, write(_fd_arr [1], &c, 1));
		}
	}

private:
	void click()
	{
		char c = 0;
		EXPECT_EQ(1, read(_fd_arr [0], &c, 1));
		if (use_window() == nullptr)
		{
			return;
		}
		++ _nbr_clicks;
		brn::zwin::WindowImpl& impl = use_window()->use_zwin_window().use_impl();
		NativeEvent down = plx_test::make_mouse(NativeEvent::Kind_MOUSE_DOWN, 5, 5);
		NativeEvent up = plx_test::make_mouse(NativeEvent::Kind_MOUSE_UP, 5, 5);
		impl.dispatch(down);
		impl.dispatch(up);
	}

	int _fd_arr [2] = { -1, -1 };
};

}  // namespace

// A page as a script makes it: the commands cross from the engine thread,
// the widgets are built, shown and clicked on the GUI thread, and the
// replies cross back.
TEST(EngineThreadWidgets, AScriptBuildsAPageWaitsForAClickAndTearsItDown)
{
	pinst_test::SharedLog log;
	pinst_test::GuiLoopScope loop;
	pinst_test::Resources res;
	brn::zwin::HeadlessDisplay::use_instance().reset();
	double t = ZaniVideo::fresh_time();
	ZaniVideo::frame(t);
	res.add("bootstrap.js", R"(
		var w = brn.gui.create_window({title: 'Page', width: 200, height: 100});
		var z = brn.gui.create_click_zone({x: 0, y: 0, width: 50, height: 50});
		var l = brn.gui.create_text_label({font: {name: 'DejaVuSans', size: 12},
			x: 60, y: 0, width: 100, height: 40, text: 'Welcome'});
		brn.gui.synchronize();
		var got = brn.gui.wait_signal();
		brn.console.log('refs ' + [w, z, l].join(',') + ' got ' + got + ' text [' + brn.gui.get_text({ref: l}) + ']');
		brn.gui.release([z, l]);
		brn.gui.synchronize();
		brn.console.log('second ' + brn.gui.create_image({path: 'rsrc://none', x: 0, y: 0}));
		brn.gui.release(w);
		brn.gui.synchronize();
		brn.console.log('no window ' + brn.gui.create_image({path: 'rsrc://none', x: 0, y: 0}));
	)");
	Engine::Setup setup;
	setup._loader_ptr = &res.loader();
	auto engine = std::make_unique<ClickingEngine>(setup);
	int nbr_clicks = 0;
	ZaniVideo::while_refreshing([&] {
		ASSERT_EQ(0, engine->run());
		brn::zwin::Application::use_instance().run();
		engine->stop();
		nbr_clicks = engine->_nbr_clicks;
		engine.reset();
	});
	ZaniVideo::frame(t += 1);
	brn::zwin::FrameBin::use_instance().recycle();
	brn::task::RunLoopGui::use_instance().req_process();
	EXPECT_EQ(1, nbr_clicks);
	EXPECT_EQ((std::vector<std::string> {
		"V8: refs 1,2,3 got 2 text []", "V8: second 4", "V8: no window 0" }), log.starting_with("V8: "));
}
