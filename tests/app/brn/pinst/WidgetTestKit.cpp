/*
 * Runs engine commands and input on the test's own thread and turns the replies into text. cmd()
 * packs its items into an event and has the engine process it; the engine notes the command's
 * code, formats a reply by it and queues the text, which cmd() then takes out. Input goes to the
 * window's headless implementation, followed by one pass of the GUI loop. Time is the counter _t,
 * which frame() moves on by 1.
 */
#include "WidgetTestKit.h"

#include "lib/brn/zani/ZaniTestKit.h"
#include "lib/brn/zwin/HeadlessTestKit.h"
#include "lib/brn/zwin/png_write.h"

#include "brn/pinst/WidgetWindow.h"
#include "brn/task/EventProvider.h"
#include "brn/task/RunLoopGui.h"
#include "brn/zwin/FrameBin.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/WindowImpl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using brn::pinst::Engine;
using brn::task::Event;
using plx_test::ZaniVideo;

namespace pinst_test
{

void GuiEngine::do_process(EventType code, Event& event)
{
	// Noted before the base class runs, because the reply may be posted from within it and
	// do_post_reply() chooses what to pop by this code.
	_last_code = code;
	Engine::do_process(code, event);
}

void GuiEngine::do_post_reply(Event& event)
{
	// A signal answers the wait whatever came since.
	std::string rec;
	switch (_last_code)
	{
	case EventType_GUI_GET_TEXT:
		rec = "text|" + event.pop<std::string>();
		break;
	// These leave the text empty, yet it is still queued as a reply.
	case EventType_GUI_SYNCHRONIZE:
	case EventType_SYS_DIALOG_OK:
		break;
	case EventType_SYS_DIRECTORY_SELECTOR:
		rec = std::to_string(event.pop<int32_t>());
		rec += "|" + event.pop<std::string>();
		break;
	default:
		rec = std::to_string(event.pop<int32_t>());
		break;
	}
	// Items left over mark the reply, so "7" becomes "7|+" and a comparison with the exact text
	// fails.
	if (! event.is_read_complete())
	{
		rec += "|+";
	}
	_replies.push_back(rec);
	brn::task::EventProvider::use_instance().return_event(event);
}

::testing::AssertionResult near_rgb(uint32_t expected, uint32_t actual, int tol)
{
	// Red, green and blue are compared one by one and the top byte is ignored: with a tol of 2,
	// C0C0C0 matches C2C0BE but not C3C0C0.
	for (int shift : { 16, 8, 0 })
	{
		const int e = int((expected >> shift) & 0xFF);
		const int a = int((actual >> shift) & 0xFF);
		if (std::abs(e - a) > tol)
		{
			char buf [64];
			std::snprintf(buf, sizeof(buf), "expected %06X, got %06X", unsigned(expected), unsigned(actual));
			return ::testing::AssertionFailure() << buf;
		}
	}
	return ::testing::AssertionSuccess();
}

void WidgetTest::SetUp()
{
	brn::zwin::HeadlessDisplay::use_instance().reset();
	_t = ZaniVideo::fresh_time();
	ZaniVideo::frame(_t);
	Engine::Setup setup;
	// The engine gets a bare pointer to a loader that belongs to _res, so _res has to outlive it.
	setup._loader_ptr = &_res.loader();
	_engine = std::make_unique<GuiEngine>(setup);
}

void WidgetTest::TearDown()
{
	// The widgets' views wait for the video thread as they go.
	ZaniVideo::while_refreshing([this] { _engine.reset(); });
	ZaniVideo::frame(_t += 1);
	brn::zwin::FrameBin::use_instance().recycle();
	brn::task::RunLoopGui::use_instance().req_process();
}

std::string WidgetTest::cmd(int32_t code, std::vector<Item> const& items)
{
	Event& event = Event::get("test command");
	event.push(Engine::EventType(code));
	for (Item const& item : items)
	{
		switch (item._kind)
		{
		case 'i': event.push(item._int); break;
		case 'b': event.push(item._bool); break;
		case 'f': event.push(item._float); break;
		default: event.push(item._str); break;
		}
	}
	// Replies queued earlier stay where they are; what comes after this count belongs to this
	// command.
	const size_t nbr_before = _engine->_replies.size();
	ZaniVideo::while_refreshing([&] { _engine->process(event); });
	brn::task::EventProvider::use_instance().return_event(event);
	std::string res;
	while (_engine->_replies.size() > nbr_before)
	{
		res += (res.empty() ? "" : ";") + _engine->_replies [nbr_before];
		// Erasing moves the next reply to the same index, so the index stays put. An empty first
		// reply adds no separator: "" and then "7" give "7".
		_engine->_replies.erase(_engine->_replies.begin() + long(nbr_before));
	}
	return res;
}

int32_t WidgetTest::create_window(int width, int height, std::string const& title)
{
	return std::stoi(cmd(Engine::EventType_GUI_CREATE_WINDOW, { title, int32_t(width), int32_t(height) }));
}

void WidgetTest::frame()
{
	ZaniVideo::frame(_t += 1);
}

brn::pinst::WidgetWindow& WidgetTest::window() const
{
	return *_engine->use_window();
}

void WidgetTest::send_mouse(int32_t kind, float x, float y, uint32_t button, uint32_t count)
{
	send(plx_test::make_mouse(kind, x, y, button, count));
}

void WidgetTest::send(brn::zwin::NativeEvent event)
{
	window().use_zwin_window().use_impl().dispatch(event);
	brn::task::RunLoopGui::use_instance().req_process();
}

void WidgetTest::click(float x, float y, uint32_t count)
{
	using brn::zwin::NativeEvent;
	send_mouse(NativeEvent::Kind_MOUSE_DOWN, x, y, 1, count);
	send_mouse(NativeEvent::Kind_MOUSE_UP, x, y, 1, count);
}

uint32_t WidgetTest::pixel(float x, float y) const
{
	// The display is addressed in desktop coordinates, so the window's origin is added.
	const brn::zgeo::Point origin = window().use_zwin_window().use_impl().get_origin();
	return brn::zwin::HeadlessDisplay::use_instance().get_pixel(int(origin._x + x), int(origin._y + y));
}

void WidgetTest::add_png(std::string const& name, int width, int height, uint32_t argb)
{
	std::vector<unsigned char> rows(size_t(width) * size_t(height) * 4);
	for (size_t i = 0; i < rows.size(); i += 4)
	{
		// The file wants bytes in the order R, G, B, A: 0xFF2040A0 is written as 20 40 A0 FF.
		rows [i] = (argb >> 16) & 0xFF;
		rows [i + 1] = (argb >> 8) & 0xFF;
		rows [i + 2] = argb & 0xFF;
		rows [i + 3] = (argb >> 24) & 0xFF;
	}
	const std::filesystem::path file = std::filesystem::path(_res.path()) / name;
	std::filesystem::create_directories(file.parent_path());
	plx_png_desc desc {};
	desc.width = unsigned(width);
	desc.height = unsigned(height);
	desc.bit_depth = 8;
	desc.color_type = 6;  // RGBA
	desc.rows_ptr = rows.data();
	desc.row_bytes = unsigned(width) * 4;
	// A failed ASSERT leaves just this function; the calling test is marked as failed but runs on.
	ASSERT_EQ(0, plx_png_write(file.c_str(), &desc));
}

}  // namespace pinst_test
