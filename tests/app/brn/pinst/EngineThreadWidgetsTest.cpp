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

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using brn::pinst::Engine;
using brn::zwin::NativeEvent;
using plx_test::ZaniVideo;

namespace
{

// The real engine on its own thread. Each time the script starts waiting,
// the user clicks at (5, 5) of the current window: the click comes through
// the GUI loop's native input, once the command's delivery has ended, as it
// would from the system. With late replies every other reply waits for that
// input too, where an input player looks whether it is the user's turn.
class ClickingEngine
:	public Engine
{
public:
	explicit ClickingEngine(Setup const& setup, bool late_flag = false)
	:	Engine(setup)
	,	_late_flag(late_flag)
	{
		if (pipe(_fd_arr) != 0)
		{
			throw std::runtime_error("pipe");
		}
		brn::util::Delegate handler;
		handler.set<ClickingEngine, &ClickingEngine::look>(*this);
		brn::task::RunLoopGui::use_instance().add_native_source(_fd_arr [0], handler);
	}

	~ClickingEngine() override
	{
		brn::task::RunLoopGui::use_instance().remove_native_source(_fd_arr [0]);
		close(_fd_arr [0]);
		close(_fd_arr [1]);
	}

	int _nbr_clicks = 0;
	// The code of each command looked at, and whether it was the user's turn.
	std::vector<std::pair<int, bool>> _turns;

protected:
	void do_process(EventType code, brn::task::Event& event) override
	{
		_code = code;
		Engine::do_process(code, event);
		if (code == EventType_GUI_WAIT_SIGNAL)
		{
			poke();
		}
	}

	void do_post_reply(brn::task::Event& event) override
	{
		if (! _late_flag || _looking_flag || is_stopped())
		{
			Engine::do_post_reply(event);
			return;
		}
		_held_ptr = &event;
		poke();
	}

private:
	void poke()
	{
		const char c = 'c';
		EXPECT_EQ(1, write(_fd_arr [1], &c, 1));
	}

	void look()
	{
		char c = 0;
		EXPECT_EQ(1, read(_fd_arr [0], &c, 1));
		_turns.emplace_back(_code, is_waiting_for_user());
		_looking_flag = true;
		if (_held_ptr != nullptr)
		{
			brn::task::Event* const event_ptr = _held_ptr;
			_held_ptr = nullptr;
			Engine::do_post_reply(*event_ptr);
		}
		else
		{
			click();
		}
		_looking_flag = false;
	}

	void click()
	{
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

	const bool _late_flag;
	int _fd_arr [2] = { -1, -1 };
	int _code = -1;
	brn::task::Event* _held_ptr = nullptr;
	bool _looking_flag = false;
};

// Runs the script until it ends with the GUI loop on this thread, lets keep
// read the engine after its stop, then tears the engine and its frames down.
void run_clicking_engine(std::unique_ptr<ClickingEngine>& engine, double& t,
	std::function<void(ClickingEngine&)> const& keep)
{
	ZaniVideo::while_refreshing([&] {
		ASSERT_EQ(0, engine->run());
		brn::zwin::Application::use_instance().run();
		engine->stop();
		keep(*engine);
		engine.reset();
	});
	ZaniVideo::frame(t += 1);
	brn::zwin::FrameBin::use_instance().recycle();
	brn::task::RunLoopGui::use_instance().req_process();
}

}  // namespace

// The GUI loop on this thread, a fresh headless display and the first video
// frame, as the installer's application sets them up before a script runs.
class EngineThreadWidgets
:	public ::testing::Test
{
protected:
	EngineThreadWidgets()
	{
		brn::zwin::HeadlessDisplay::use_instance().reset();
		_t = ZaniVideo::fresh_time();
		ZaniVideo::frame(_t);
	}

	pinst_test::SharedLog _log;
	pinst_test::GuiLoopScope _loop;
	pinst_test::Resources _res;
	double _t = 0;
};

// A page as a script makes it: the commands cross from the engine thread,
// the widgets are built, shown and clicked on the GUI thread, and the
// replies cross back.
TEST_F(EngineThreadWidgets, AScriptBuildsAPageWaitsForAClickAndTearsItDown)
{
	_res.add("bootstrap.js", R"(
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
	setup._loader_ptr = &_res.loader();
	auto engine = std::make_unique<ClickingEngine>(setup);
	int nbr_clicks = 0;
	run_clicking_engine(engine, _t, [&](ClickingEngine& e) { nbr_clicks = e._nbr_clicks; });
	EXPECT_EQ(1, nbr_clicks);
	EXPECT_EQ((std::vector<std::string> {
		"V8: refs 1,2,3 got 2 text []", "V8: second 4", "V8: no window 0" }), _log.starting_with("V8: "));
}

// Only a page that waits for a click is the user's turn: a script that waits
// for any other reply, with nothing left to handle, is still busy (input
// played then would go to a page not yet there).
TEST_F(EngineThreadWidgets, OnlyAWaitForAClickIsTheUsersTurn)
{
	_res.add("bootstrap.js", R"(
		var w = brn.gui.create_window({title: 'Page', width: 200, height: 100});
		var z = brn.gui.create_click_zone({x: 0, y: 0, width: 50, height: 50});
		brn.gui.synchronize();
		brn.gui.get_text({ref: z});
		brn.console.log('got ' + brn.gui.wait_signal());
		brn.gui.release(w);
		brn.gui.synchronize();
	)");
	Engine::Setup setup;
	setup._loader_ptr = &_res.loader();
	auto engine = std::make_unique<ClickingEngine>(setup, true);
	std::vector<std::pair<int, bool>> turns;
	run_clicking_engine(engine, _t, [&](ClickingEngine& e) { turns = e._turns; });
	EXPECT_EQ((std::vector<std::pair<int, bool>> {
		{ Engine::EventType_GUI_CREATE_WINDOW, false },
		{ Engine::EventType_GUI_CREATE_CLICK_ZONE, false },
		{ Engine::EventType_GUI_SYNCHRONIZE, false },
		{ Engine::EventType_GUI_GET_TEXT, false },
		{ Engine::EventType_GUI_WAIT_SIGNAL, true },
		{ Engine::EventType_GUI_SYNCHRONIZE, false },
	}), turns);
	EXPECT_EQ((std::vector<std::string> { "V8: got 2" }), _log.starting_with("V8: "));
}
