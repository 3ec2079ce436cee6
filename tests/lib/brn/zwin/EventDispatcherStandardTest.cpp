/*
 * Checks which bound member function a dispatcher calls for a given event type, pass and payload,
 * and that the counts it reports match what it serves. DispFrame owns the dispatcher and supplies
 * handlers that write their name and the pass to a log; the fixture fills one reusable Event,
 * dispatches it and returns that log. Handlers have to be bound before the event is sent. The last
 * test is separate: it follows frames held by an AutoFramePtr through their parents and the
 * FrameBin until they are destroyed.
 */
#include "brn/zwin/AutoFramePtr.h"
#include "brn/zwin/EventDispatcherStandard.h"
#include "brn/zwin/FrameBin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using brn::zwin::AutoFramePtr;
using brn::zwin::Event;
using brn::zwin::EventDispatcherStandard;
using brn::zwin::EventTypeCounter;
using brn::zwin::Frame;
using brn::zwin::FrameBin;

namespace
{

typedef std::vector<std::string> Log;

struct Conduct1
{
};
struct Conduct2
{
};
struct Payload1
{
};
struct Payload2
{
};

// The handlers share one signature and differ only in the name they log, so an entry such as
// "twice:1" tells both the function chosen and the pass the event carried.
class DispFrame : public Frame
{
public:
	typedef EventDispatcherStandard<DispFrame> Disp;

	DispFrame() : Frame("DispFrame"), _disp(*this) {}

	void single(Event& e) { log("single", e); }
	void twice(Event& e) { log("twice", e); }
	void thrice(Event& e) { log("thrice", e); }
	void other(Event& e) { log("other", e); }
	void fallback(Event& e) { log("fallback", e); }

	void log(char const* what_0, Event& e) { _log.push_back(std::string(what_0) + ":" + std::to_string(e.get_pass())); }

	Disp _disp;
	Log _log;
};

class EventDispatcherStandardTest : public testing::Test
{
protected:
	// Pass numbers 0, 1 and 2 are Pass_TARGET, Pass_POINTER and Pass_BROADCAST. Event::reset()
	// keeps the button-down flag, so it is written on each call instead of being left over from
	// the previous one.
	Log mouse(int32_t type, int pass, int button, int click, bool down_flag = true)
	{
		_event.reset();
		_event.set_type(type);
		_event.set_pass(static_cast<Event::Pass>(pass));
		_event.use_mouse()._button = button;
		_event.use_mouse()._click_count = click;
		_event.use_mouse()._button_down_flag = down_flag;
		return send();
	}

	Log simple(int32_t type, int pass)
	{
		_event.reset();
		_event.set_type(type);
		_event.set_pass(static_cast<Event::Pass>(pass));
		return send();
	}

	// The event is dispatched as it stands, so a test can change one field and send again.
	// Clearing the log first keeps earlier calls out of the returned copy.
	Log send()
	{
		_frame._log.clear();
		_frame._disp.dispatch(_event);
		return _frame._log;
	}

	Event _event;
	DispFrame _frame;
};

}  // namespace

TEST_F(EventDispatcherStandardTest, EmptyDispatcherCountsAndCallsNothing)
{
	EventTypeCounter cnt;
	_frame._disp.get_cnt(cnt);
	EXPECT_TRUE(cnt.is_empty());
	for (int32_t type = Event::Type_MOUSE_MOVED; type < Event::Type_NBR_ELT; ++type)
	{
		for (int pass = 0; pass < 3; ++pass)
		{
			EXPECT_TRUE(mouse(type, pass, 1, 1).empty()) << type << " " << pass;
		}
	}
}

TEST_F(EventDispatcherStandardTest, ClickCountsFoldByTheButtonsMaximum)
{
	auto& m = _frame._disp._mouse;
	m.set_pressed(1, 1, 1, &DispFrame::single);
	m.set_pressed(1, 2, 1, &DispFrame::single);
	m.set_pressed(1, 2, 2, &DispFrame::twice);
	EXPECT_EQ(m.get_max_click_count(1), 1);
	EXPECT_EQ(m.get_max_click_count(2), 2);

	struct Case
	{
		int button;
		int click;
		char const* expected_0;
	};
	// The expected results follow (click - 1) % max + 1 for the button's maximum. With max 2,
	// click 3 becomes 1 and click 4 becomes 2; with max 1 the listed counts all become 1, even 0.
	// Click 0 with max 2 gives -1 % 2 + 1 = 0, which has no handler. Buttons 3 and 0 have nothing
	// bound.
	const Case case_arr[] = {
		{ 1, 1, "single:1" }, { 1, 2, "single:1" }, { 1, 3, "single:1" }, { 1, 7, "single:1" },
		{ 2, 1, "single:1" }, { 2, 2, "twice:1" },  { 2, 3, "single:1" }, { 2, 4, "twice:1" },
		{ 1, 0, "single:1" }, { 2, 0, nullptr },    { 3, 1, nullptr },    { 0, 1, nullptr },
	};
	for (Case const& c : case_arr)
	{
		const Log expected = (c.expected_0 == nullptr) ? Log {} : Log { c.expected_0 };
		EXPECT_EQ(mouse(Event::Type_MOUSE_BUTTON_PRESSED, 1, c.button, c.click), expected)
			<< "button " << c.button << " click " << c.click;
	}
	// Nothing of pass 0 or released is bound.
	EXPECT_TRUE(mouse(Event::Type_MOUSE_BUTTON_PRESSED, 0, 1, 1).empty());
	EXPECT_TRUE(mouse(Event::Type_MOUSE_BUTTON_RELEASED, 1, 1, 1).empty());
}

TEST_F(EventDispatcherStandardTest, UnboundButtonTwoCallsNothing)
{
	_frame._disp._mouse.set_pressed(1, 1, 1, &DispFrame::single);
	EXPECT_TRUE(mouse(Event::Type_MOUSE_BUTTON_PRESSED, 1, 2, 1).empty());
}

TEST_F(EventDispatcherStandardTest, MouseTablesSelectByTypePassAndButtonState)
{
	auto& m = _frame._disp._mouse;
	m.set_released(0, 1, 1, &DispFrame::single);
	m.set_dragged(0, 1, 1, &DispFrame::twice);
	m.set_moved(1, &DispFrame::thrice);
	m.set_wheel(0, &DispFrame::other);
	m.set_catch_capture(&DispFrame::fallback);

	EXPECT_EQ(mouse(Event::Type_MOUSE_BUTTON_RELEASED, 0, 1, 1), (Log { "single:0" }));
	// The button-down flag turns a move into a drag, bound by pass, button and click count;
	// without it the move goes to the set_moved() binding, chosen by pass alone.
	EXPECT_EQ(mouse(Event::Type_MOUSE_MOVED, 0, 1, 1, true), (Log { "twice:0" }));
	EXPECT_EQ(mouse(Event::Type_MOUSE_MOVED, 1, 0, 0, false), (Log { "thrice:1" }));
	EXPECT_TRUE(mouse(Event::Type_MOUSE_MOVED, 0, 0, 0, false).empty());
	EXPECT_EQ(mouse(Event::Type_MOUSE_WHEEL_MOVED, 0, 0, 0), (Log { "other:0" }));
	EXPECT_TRUE(mouse(Event::Type_MOUSE_WHEEL_MOVED, 1, 0, 0).empty());
	// Pass 2 reaches only the catch-capture slot, which takes every pass.
	EXPECT_TRUE(mouse(Event::Type_MOUSE_BUTTON_RELEASED, 2, 1, 1).empty());
	for (int pass = 0; pass < 3; ++pass)
	{
		EXPECT_EQ(mouse(Event::Type_MOUSE_CATCH_CAPTURE, pass, 0, 0), (Log { "fallback:" + std::to_string(pass) }));
	}
}

TEST_F(EventDispatcherStandardTest, CatchFocusOnlyForTheNamedFrameBeingGiven)
{
	_frame._disp._keyboard.set_catch_focus(&DispFrame::single);
	_frame._disp._keyboard.set_key_pressed(2, &DispFrame::twice);
	// Same class but a different object, so a match must rest on which frame is named.
	DispFrame other;

	_event.reset();
	_event.set_type(Event::Type_KEYBOARD_CATCH_FOCUS);
	_event.use_keyboard_catch_focus().set(other);
	EXPECT_TRUE(send().empty());
	_event.use_keyboard_catch_focus().reset();
	EXPECT_TRUE(send().empty());
	_event.use_keyboard_catch_focus().set(_frame);
	// The pass was not set after reset(), which leaves it at Pass_BROADCAST, hence the 2.
	EXPECT_EQ(send(), (Log { "single:2" }));

	EXPECT_EQ(simple(Event::Type_KEY_PRESSED, 2), (Log { "twice:2" }));
	EXPECT_TRUE(simple(Event::Type_KEY_PRESSED, 1).empty());
	EXPECT_TRUE(simple(Event::Type_KEY_REPEATED, 2).empty());
}

TEST_F(EventDispatcherStandardTest, ConductFallsBackToConductNoneByPass)
{
	typedef brn::zwin::EventDispatcherStandardConduct<DispFrame>::ConductNone ConductNone;
	auto& c = _frame._disp._conduct;
	c.set<Conduct1>(1, &DispFrame::single);
	c.set<ConductNone>(1, &DispFrame::fallback);
	// ConductNone serves both a missing type and a type without a handler in the current pass, so
	// it must be bound for each pass that needs it. Conduct1 in pass 2 falls back to it, while
	// Conduct2 in pass 0 finds neither.
	c.set<ConductNone>(2, &DispFrame::fallback);

	struct Case
	{
		std::type_info const* type_ptr;
		int pass;
		char const* expected_0;
	};
	const Case case_arr[] = {
		{ &typeid(Conduct1), 1, "single:1" },   { &typeid(Conduct1), 2, "fallback:2" },
		{ &typeid(Conduct2), 1, "fallback:1" }, { &typeid(Conduct2), 0, nullptr },
		{ nullptr, 2, "fallback:2" },
	};
	for (Case const& k : case_arr)
	{
		_event.reset();
		_event.set_type(Event::Type_CONDUCT_CHANGED);
		_event.set_pass(static_cast<Event::Pass>(k.pass));
		if (k.type_ptr != nullptr)
		{
			_event.use_conduct_change().set(*k.type_ptr);
		}
		else
		{
			_event.use_conduct_change().reset();
		}
		const Log expected = (k.expected_0 == nullptr) ? Log {} : Log { k.expected_0 };
		EXPECT_EQ(send(), expected) << k.pass;
	}
}

TEST_F(EventDispatcherStandardTest, CustomHasNoFallbackAndDataOnlyPassesOneAndTwo)
{
	_frame._disp._custom.set<Payload1>(2, &DispFrame::single);
	_frame._disp._data.set_data_dropped(1, &DispFrame::twice);

	_event.reset();
	_event.set_type(Event::Type_CUSTOM_SENT);
	_event.set_pass(Event::Pass_BROADCAST);
	_event.use_custom().set(typeid(Payload1), {}, nullptr);
	EXPECT_EQ(send(), (Log { "single:2" }));
	_event.set_pass(Event::Pass_POINTER);
	EXPECT_TRUE(send().empty());
	_event.set_pass(Event::Pass_BROADCAST);
	// Right pass but another payload type: unlike conduct, nothing catches what has no binding.
	_event.use_custom().set(typeid(Payload2), {}, nullptr);
	EXPECT_TRUE(send().empty());
	_event.use_custom().reset();

	EXPECT_EQ(simple(Event::Type_DATA_DROPPED, 1), (Log { "twice:1" }));
	EXPECT_TRUE(simple(Event::Type_DATA_DROPPED, 0).empty());
	EXPECT_TRUE(simple(Event::Type_DATA_DROPPED, 2).empty());
}

TEST_F(EventDispatcherStandardTest, UserInputLostInAnyPass)
{
	_frame._disp._user_input.set_user_input_lost(&DispFrame::single);
	// The handler is bound without a pass, so one binding has to answer in each of the three.
	for (int pass = 0; pass < 3; ++pass)
	{
		EXPECT_EQ(simple(Event::Type_USER_INPUT_LOST, pass).size(), 1u);
	}
}

TEST_F(EventDispatcherStandardTest, CountsMatchWhatDispatchServes)
{
	auto& d = _frame._disp;
	d._mouse.set_pressed(1, 1, 1, &DispFrame::single);
	d._mouse.set_released(0, 1, 1, &DispFrame::single);
	d._mouse.set_dragged(0, 1, 1, &DispFrame::single);
	d._mouse.set_moved(1, &DispFrame::single);
	d._keyboard.set_key_pressed(2, &DispFrame::single);
	d._user_input.set_user_input_lost(&DispFrame::single);
	d._conduct.set<Conduct1>(2, &DispFrame::single);
	d._custom.set<Payload1>(1, &DispFrame::single);
	d._data.set_data_dropped(2, &DispFrame::single);

	EventTypeCounter cnt;
	d.get_cnt(cnt);
	// Built by hand from the bindings above and compared slot by slot, so both a missing count and
	// an extra one fail.
	EventTypeCounter expected;
	// The single-click handlers also serve clicks 2 and 3 once folded.
	for (int click = 1; click <= 3; ++click)
	{
		expected.add_mouse_button_state_changed(Event::Pass_POINTER, 1, click);
		expected.add_mouse_button_state_changed(Event::Pass_TARGET, 1, click);
		// The drag binding also depends on the click count, so it is counted three times although
		// add_mouse_moved() takes no click count.
		expected.add_mouse_moved(Event::Pass_TARGET, 1);
	}
	expected.add_mouse_moved(Event::Pass_POINTER, 0);
	expected.add_key_pressed(Event::Pass_BROADCAST);
	expected.add_user_input_lost();
	expected.add_conduct_changed(Event::Pass_BROADCAST);
	expected.add_custom_sent(Event::Pass_POINTER);
	expected.add_data_dropped(Event::Pass_BROADCAST);
	for (int slot = 0; slot < EventTypeCounter::NBR_SLOTS; ++slot)
	{
		EXPECT_EQ(cnt.get_count(slot), expected.get_count(slot)) << slot;
	}

	// Adding to a frame counts it into the frame's counter.
	d._mouse.set_pressed(1, 1, 2, &DispFrame::twice);
	_frame.add(d);
	Event e;
	e.set_type(Event::Type_MOUSE_BUTTON_PRESSED);
	e.set_pass(Event::Pass_POINTER);
	e.use_mouse()._button = 1;
	e.use_mouse()._click_count = 2;
	EXPECT_TRUE(_frame.get_event_type_counter().does_support(e));
}

TEST(AutoFramePtrTest, DroppedFrameLeavesParentsAndLivesUntilRecycle)
{
	struct Watched : Frame
	{
		explicit Watched(bool& gone) : Frame("Watched"), _gone(gone) {}
		~Watched() override { _gone = true; }
		bool& _gone;
	};
	bool gone_flag = false;
	Frame parent_a("a");
	Frame parent_b("b");
	{
		AutoFramePtr<Watched> ptr(new Watched(gone_flag));
		parent_a.insert_top(*ptr);
		parent_b.insert_top(*ptr);
		Watched* raw_ptr = ptr.get();
		// Resetting to the pointer already held must change nothing: the frame keeps both parents
		// and is not dropped.
		ptr.reset(raw_ptr);
		EXPECT_EQ(ptr.get(), raw_ptr);
		EXPECT_EQ(raw_ptr->get_parents().size(), 2u);
		// Dropping detaches the frame from both parents at once but puts off its destruction, so
		// raw_ptr can still be read until recycle() runs.
		ptr.reset(nullptr);
		EXPECT_TRUE(raw_ptr->get_parents().empty());
		EXPECT_FALSE(gone_flag);
		EXPECT_TRUE(parent_a.find_child(*raw_ptr) == parent_a.end());
		// A second frame is left for the destructor of ptr at the end of the block, which must put
		// off destruction in the same way.
		ptr.reset(new Watched(gone_flag));
	}
	EXPECT_FALSE(gone_flag);
	// The bin must be emptied while gone_flag is alive, because the Watched destructor writes
	// through a reference to it.
	FrameBin::use_instance().recycle();
	EXPECT_TRUE(gone_flag);
}
