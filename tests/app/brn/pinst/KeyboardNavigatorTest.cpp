#include "WidgetTestKit.h"

#include "brn/pinst/BundleScroll.h"
#include "brn/pinst/KeyboardNavigator.h"
#include "brn/pinst/WidgetFlipFlop.h"
#include "brn/pinst/WidgetScrollImage.h"
#include "brn/pinst/WidgetTextField.h"
#include "brn/task/RunLoopGui.h"
#include "brn/zgeo/Rect.h"
#include "brn/zwin/headless/NativeEvent.h"
#include "brn/zwin/headless/WindowImpl.h"
#include "lib/brn/zwin/HeadlessTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using brn::pinst::Engine;
using brn::pinst::KeyboardNavigator;
using brn::pinst::WidgetFlipFlop;
using brn::pinst::WidgetScrollImage;
using brn::pinst::WidgetTextField;
using brn::zwin::NativeEvent;

namespace
{

// X11 keysyms and the shift mask.
constexpr uint32_t TAB = 0xFF09;
constexpr uint32_t RETURN = 0xFF0D;
constexpr uint32_t SPACE = 0x20;
constexpr uint32_t PAGE_DOWN = 0xFF56;
constexpr uint32_t END = 0xFF57;
constexpr uint32_t HOME = 0xFF50;
constexpr uint32_t DOWN = 0xFF54;
constexpr uint32_t SHIFT = 1u << 0;

// A page as the installer's: a scroll view on top, two check boxes, a text
// field with a button a little higher beside it, and the row of buttons at
// the bottom, created out of reading order.
class KeyboardNavigatorTest : public pinst_test::WidgetTest
{
protected:
	void SetUp() override
	{
		WidgetTest::SetUp();
		for (char const* state : { "on", "off", "over" })
		{
			add_png(std::string("b.") + state + ".png", 80, 24, 0xFFC0C0C0);
		}
		for (char const* state : { "on", "on.over", "off", "off.over" })
		{
			add_png(std::string("c.") + state + ".png", 16, 16, 0xFF808080);
		}
		add_png("field.png", 12, 12, 0xFFE0E0E0);
		add_png("tall.png", 10, 1000, 0xFF2040A0);
		add_png("thumb.png", 12, 12, 0xFF00FF00);
		create_window(400, 400);
		_next = button(300, 360);
		_cancel = button(10, 360);
		_scroll = std::stoi(cmd(Engine::EventType_GUI_CREATE_SCROLL_IMAGE, {
			"rsrc://tall", "rsrc://thumb", 10, 10, 200, 100, 20, 4, 4, 4, 4 }));
		_tick_a = tick(10, 130);
		_tick_b = tick(10, 160);
		_field = std::stoi(cmd(Engine::EventType_GUI_CREATE_TEXT_INPUT, {
			"rsrc://field", 4, 4, 4, 4, 10, 202, 200, 28, "DejaVuSans", 12 }));
		_choose = button(220, 200);
		cmd(Engine::EventType_GUI_SET_DEFAULT, { _next });
		sync();
	}

	int32_t button(int x, int y)
	{
		return std::stoi(cmd(Engine::EventType_GUI_CREATE_BUTTON, { "rsrc://b", int32_t(x), int32_t(y) }));
	}

	int32_t tick(int x, int y)
	{
		return std::stoi(cmd(Engine::EventType_GUI_CREATE_FLIP_FLOP, { "rsrc://c", int32_t(x), int32_t(y) }));
	}

	void key(uint32_t keysym, uint32_t modifiers = 0, bool repeat_flag = false)
	{
		send(plx_test::make_key(repeat_flag ? NativeEvent::Kind_KEY_REPEAT : NativeEvent::Kind_KEY_DOWN, keysym, modifiers));
		send(plx_test::make_key(NativeEvent::Kind_KEY_UP, keysym, modifiers));
	}

	void type(std::string const& text)
	{
		NativeEvent event(NativeEvent::Class_TEXT, NativeEvent::Kind_TEXT_UNICODE_FOR_KEY);
		event._text_flag = true;
		event._text = text;
		send(event);
	}

	KeyboardNavigator& nav() const { return window().use_keyboard(); }
	int32_t focus() const { return nav().get_focus_ref(); }

	// What a wait_signal pending before the keys received: the references
	// the keys activated, one wait at a time.
	std::vector<int32_t> signals_after(std::vector<uint32_t> const& keysyms)
	{
		std::vector<int32_t> got;
		for (uint32_t keysym : keysyms)
		{
			const size_t before = _engine->_replies.size();
			cmd(Engine::EventType_GUI_WAIT_SIGNAL);
			key(keysym);
			if (_engine->_replies.size() > before)
			{
				got.push_back(std::stoi(_engine->_replies.back()));
				_engine->_replies.pop_back();
			}
			else
			{
				// Nothing came: answer the wait, as a click elsewhere would.
				_engine->signal(*_engine->find_widget(_cancel));
				_engine->_replies.pop_back();
			}
		}
		return got;
	}

	int32_t _next = 0;
	int32_t _cancel = 0;
	int32_t _scroll = 0;
	int32_t _tick_a = 0;
	int32_t _tick_b = 0;
	int32_t _field = 0;
	int32_t _choose = 0;
};

}  // namespace

TEST_F(KeyboardNavigatorTest, TabGoesThroughTheControlsInReadingOrderAndTheRingFollows)
{
	EXPECT_EQ(_next, focus()) << "the default button has the focus when the page shows";
	ASSERT_TRUE(nav().is_ring_shown());
	// Round the button, clear of it.
	const float out = KeyboardNavigator::RING_GAP + brn::pinst::PrimFocusRing::BAND;
	EXPECT_EQ(brn::zgeo::Rect(300 - out, 360 - out, 80 + 2 * out, 24 + 2 * out), nav().get_ring_rect());

	// The button beside the field starts higher, yet follows it.
	const std::vector<int32_t> order = { _scroll, _tick_a, _tick_b, _field, _choose, _cancel, _next };
	std::vector<int32_t> got;
	for (size_t k = 0; k < order.size(); ++k)
	{
		key(TAB);
		got.push_back(focus());
	}
	EXPECT_EQ(order, got) << "Tab wraps from the last control to the first";
	std::vector<int32_t> back;
	for (size_t k = 0; k < order.size(); ++k)
	{
		key(TAB, SHIFT);
		back.push_back(focus());
	}
	EXPECT_EQ((std::vector<int32_t> { _cancel, _choose, _field, _tick_b, _tick_a, _scroll, _next }), back);

	// Tabbing into the field starts editing with everything selected; Tab
	// out of it goes on in the window's order.
	key(TAB);
	key(TAB);
	key(TAB);
	key(TAB);
	ASSERT_EQ(_field, focus());
	send(plx_test::make_key(NativeEvent::Kind_KEY_UP, TAB));
	brn::task::RunLoopGui::use_instance().req_process();
	EXPECT_TRUE(find<WidgetTextField>(_field)->use_frame().is_editing());
	EXPECT_EQ(brn::zgeo::Rect(10 - out, 202 - out, 200 + 2 * out, 28 + 2 * out), nav().get_ring_rect());
	key(TAB);
	EXPECT_FALSE(find<WidgetTextField>(_field)->use_frame().is_editing());
	EXPECT_EQ(_choose, focus());
}

TEST_F(KeyboardNavigatorTest, ReturnTakesTheDefaultButtonAndSpaceActsOnTheFocusedControl)
{
	// Return presses the default button wherever the focus is; Space presses
	// the focused button.
	EXPECT_EQ((std::vector<int32_t> { _next, _next }), signals_after({ RETURN, SPACE }));
	key(TAB, SHIFT);
	EXPECT_EQ((std::vector<int32_t> { _next, _cancel }), signals_after({ RETURN, SPACE }));

	// Space toggles the focused check box, twice back.
	while (focus() != _tick_a)
	{
		key(TAB);
	}
	EXPECT_EQ((std::vector<int32_t> { _tick_a }), signals_after({ SPACE }));
	type(" ");
	EXPECT_EQ("text|", cmd(Engine::EventType_GUI_GET_TEXT, { _field })) << "a field that does not edit takes no text";
	EXPECT_TRUE(find<WidgetFlipFlop>(_tick_a)->get_value());
	EXPECT_FALSE(find<WidgetFlipFlop>(_tick_b)->get_value());
	key(SPACE);
	EXPECT_FALSE(find<WidgetFlipFlop>(_tick_a)->get_value());

	// In the field Space is typed, and Return still takes the default button.
	key(TAB);
	key(TAB);
	ASSERT_EQ(_field, focus());
	cmd(Engine::EventType_GUI_SET_TEXT, { _field, "" });
	EXPECT_EQ((std::vector<int32_t> {}), signals_after({ SPACE }));
	type("a b");
	EXPECT_EQ("text|a b", cmd(Engine::EventType_GUI_GET_TEXT, { _field }));
	EXPECT_EQ((std::vector<int32_t> { _next }), signals_after({ RETURN }));

	// A held Return does not run on through the pages.
	cmd(Engine::EventType_GUI_WAIT_SIGNAL);
	const size_t before = _engine->_replies.size();
	key(RETURN, 0, true);
	EXPECT_EQ(before, _engine->_replies.size());
}

TEST_F(KeyboardNavigatorTest, TheScrollKeysMoveTheScrollViewWhereverTheFocusIs)
{
	brn::pinst::BundleScroll& view = find<WidgetScrollImage>(_scroll)->use_scroll_view();
	const float line = brn::pinst::BundleScroll::WHEEL_STEP;
	key(DOWN);
	EXPECT_FLOAT_EQ(line, view.get_content_position()._y);
	key(PAGE_DOWN);
	EXPECT_FLOAT_EQ(line + (100 - line), view.get_content_position()._y) << "a page is the view less a line";
	key(END);
	EXPECT_FLOAT_EQ(1000 - 100, view.get_content_position()._y);
	key(DOWN);
	EXPECT_FLOAT_EQ(1000 - 100, view.get_content_position()._y) << "it stops at the end";
	key(HOME);
	EXPECT_FLOAT_EQ(0, view.get_content_position()._y);
	EXPECT_EQ(_next, focus()) << "scrolling moves no focus";
}

TEST_F(KeyboardNavigatorTest, TheFocusFollowsClicksAndLeavesWhatGoesForTheDefaultButton)
{
	click(15, 165);
	EXPECT_EQ(_tick_b, focus()) << "a click takes the focus";
	key(SPACE);
	EXPECT_FALSE(find<WidgetFlipFlop>(_tick_b)->get_value()) << "clicked on, then toggled back by Space";
	click(50, 215);
	EXPECT_EQ(_field, focus()) << "editing a field takes the focus";

	// The field goes: the default button takes the focus.
	cmd(Engine::EventType_GUI_RELEASE, { _field });
	sync();
	EXPECT_EQ(_next, focus());
	EXPECT_TRUE(nav().is_ring_shown());

	// Without a default button a page shows no focus until Tab.
	cmd(Engine::EventType_GUI_SET_DEFAULT, { int32_t(0) });
	cmd(Engine::EventType_GUI_RELEASE, { _next });
	sync();
	EXPECT_EQ(0, focus());
	EXPECT_FALSE(nav().is_ring_shown());
	EXPECT_EQ((std::vector<int32_t> {}), signals_after({ RETURN }));
	key(TAB);
	EXPECT_EQ(_scroll, focus());
	EXPECT_TRUE(nav().is_ring_shown());
}
