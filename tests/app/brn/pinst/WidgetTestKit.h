#pragma once

#include "PinstTestSupport.h"

#include "brn/pinst/Engine.h"
#include "brn/pinst/WidgetWindow.h"
#include "brn/task/Event.h"
#include "brn/zgeo/Point.h"
#include "brn/zwin/headless/NativeEvent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pinst_test
{

// The real GUI side of the engine, driven by hand on the test's thread: each
// command is handed to process() as the run loop would, and each reply is
// read back as text ("7", "text|x", "" for an empty one) instead of going to
// the engine thread, which never runs.
class GuiEngine
:	public brn::pinst::Engine
{
public:
	explicit GuiEngine(Setup const& setup) : Engine(setup) {}

	std::deque<std::string> _replies;
	// Makers that replace the factory's for their codes.
	std::map<EventType, WidgetMakeFnc> _maker_map;

protected:
	void do_process(EventType code, brn::task::Event& event) override;
	void do_post_reply(brn::task::Event& event) override;
	WidgetMakeFnc do_find_maker(EventType code) const override
	{
		auto it = _maker_map.find(code);
		return (it != _maker_map.end()) ? it->second : Engine::do_find_maker(code);
	}

private:
	EventType _last_code = EventType_NBR_ELT;
};

// One command's items, in order.
class Item
{
public:
	Item(int32_t v) : _kind('i'), _int(v) {}
	Item(bool v) : _kind('b'), _bool(v) {}
	Item(float v) : _kind('f'), _float(v) {}
	Item(char const* v) : _kind('s'), _str(v) {}
	Item(std::string const& v) : _kind('s'), _str(v) {}

	char _kind;
	int32_t _int = 0;
	bool _bool = false;
	float _float = 0;
	std::string _str;
};

// Whether two 0xRRGGBB colours differ by at most tol in every channel
// (premultiplied pictures round).
::testing::AssertionResult near_rgb(uint32_t expected, uint32_t actual, int tol = 2);

// A headless desktop, the video thread of the primitive tests (paced by
// hand), the GUI loop and an engine whose resources are the test's own.
class WidgetTest
:	public ::testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	// Handles the command as the GUI run loop would, while the video thread
	// refreshes (a window's show waits for a frame); returns the replies it
	// caused, joined by ";".
	std::string cmd(int32_t code, std::vector<Item> const& items = {});
	int32_t create_window(int width = 200, int height = 100, std::string const& title = "win");
	void sync() { cmd(brn::pinst::Engine::EventType_GUI_SYNCHRONIZE); }
	// Ships the pending transaction and draws one frame.
	void frame();

	// Input to the current window, at a point of its content for mouse
	// events; the GUI loop runs once after it.
	void send(brn::zwin::NativeEvent event);
	void send_mouse(int32_t kind, float x, float y, uint32_t button = 1, uint32_t count = 1);
	void click(float x, float y, uint32_t count = 1);
	// Opaque colour of a point of the current window's content, 0xRRGGBB.
	uint32_t pixel(float x, float y) const;

	// A PNG of one colour (0xAARRGGBB, straight alpha) among the resources.
	void add_png(std::string const& name, int width, int height, uint32_t argb);

	brn::pinst::WidgetWindow& window() const;
	template <class W>
	W* find(int32_t ref) const { return dynamic_cast<W*>(_engine->find_widget(ref)); }

	SharedLog _log;
	GuiLoopScope _loop;
	Resources _res;
	std::unique_ptr<GuiEngine> _engine;
	double _t = 0;
};

}  // namespace pinst_test
