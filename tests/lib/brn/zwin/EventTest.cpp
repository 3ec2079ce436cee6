/*
 * Checks how an Event carries its state through a walk over frames and how an EventTypeCounter
 * sums up which events are served. A counter holds one count per slot; the add calls and
 * does_support() must land in the same slot that compute_slot() gives for type, pass and mouse
 * state. The Event tests cover stopping and spatial rules by type, what reset() keeps, coordinates
 * that follow save(), translate() and restore(), and the comparison of the walked frame path with
 * the target path.
 */
#include "brn/zgeo/Size.h"
#include "brn/zwin/Event.h"
#include "brn/zwin/EventTypeCounter.h"
#include "brn/zwin/Frame.h"

#include <gtest/gtest.h>

#include <functional>

using brn::zgeo::Point;
using brn::zwin::Event;
using brn::zwin::EventTypeCounter;

namespace
{

// One row ties three views of a slot together: the event fields that select it, its expected index
// and the add call that must fill it.
struct SlotCase
{
	char const* what;
	int32_t type;
	Event::Pass pass;
	bool button_down;
	int button;
	int click_count;
	int slot;
	std::function<void(EventTypeCounter&)> add;
};

}  // namespace

TEST(EventTypeCounterTest, EachAddFillsTheSlotDoesSupportReads)
{
	using P = Event::Pass;
	// For moves and buttons the target and pointer passes share slots, while the broadcast pass
	// has its own. The button rows fit 4, plus 4 for broadcast, plus 2 for button 2, plus 1 for
	// two or more clicks: a double click of button 2 is 4 + 2 + 1 = 7 in pass 0 and 4 + 4 + 2 + 1
	// = 11 in pass 2. For moves, broadcast adds 2 and a held button adds 1.
	SlotCase const case_arr[] = {
		{ "move up, pass 1", Event::Type_MOUSE_MOVED, P::Pass_POINTER, false, 0, 0, 0,
			[](EventTypeCounter& c) { c.add_mouse_moved(Event::Pass_POINTER, 0); } },
		{ "drag, pass 0", Event::Type_MOUSE_MOVED, P::Pass_TARGET, true, 1, 1, 1,
			[](EventTypeCounter& c) { c.add_mouse_moved(Event::Pass_TARGET, 1); } },
		{ "move up, pass 2", Event::Type_MOUSE_MOVED, P::Pass_BROADCAST, false, 0, 0, 2,
			[](EventTypeCounter& c) { c.add_mouse_moved(Event::Pass_BROADCAST, 0); } },
		{ "drag, pass 2", Event::Type_MOUSE_MOVED, P::Pass_BROADCAST, true, 0, 0, 3,
			[](EventTypeCounter& c) { c.add_mouse_moved(Event::Pass_BROADCAST, 1); } },
		{ "press 1 single, pass 1", Event::Type_MOUSE_BUTTON_PRESSED, P::Pass_POINTER, true, 1, 1, 4,
			[](EventTypeCounter& c) { c.add_mouse_button_state_changed(Event::Pass_POINTER, 1, 1); } },
		{ "release 1 triple shares the double slot", Event::Type_MOUSE_BUTTON_RELEASED, P::Pass_TARGET, false, 1, 3, 5,
			[](EventTypeCounter& c) { c.add_mouse_button_state_changed(Event::Pass_TARGET, 1, 2); } },
		{ "press 2 double, pass 0", Event::Type_MOUSE_BUTTON_PRESSED, P::Pass_TARGET, true, 2, 2, 7,
			[](EventTypeCounter& c) { c.add_mouse_button_state_changed(Event::Pass_TARGET, 2, 2); } },
		{ "press 2 double, pass 2", Event::Type_MOUSE_BUTTON_PRESSED, P::Pass_BROADCAST, true, 2, 2, 11,
			[](EventTypeCounter& c) { c.add_mouse_button_state_changed(Event::Pass_BROADCAST, 2, 2); } },
		{ "wheel, pass 2", Event::Type_MOUSE_WHEEL_MOVED, P::Pass_BROADCAST, false, 0, 0, 13,
			[](EventTypeCounter& c) { c.add_mouse_wheel_moved(Event::Pass_BROADCAST); } },
		{ "catch capture", Event::Type_MOUSE_CATCH_CAPTURE, P::Pass_BROADCAST, false, 0, 0, 14,
			[](EventTypeCounter& c) { c.add_mouse_catch_capture(); } },
		{ "key pressed, pass 0", Event::Type_KEY_PRESSED, P::Pass_TARGET, false, 0, 0, 15,
			[](EventTypeCounter& c) { c.add_key_pressed(Event::Pass_TARGET); } },
		{ "key repeated, pass 2", Event::Type_KEY_REPEATED, P::Pass_BROADCAST, false, 0, 0, 18,
			[](EventTypeCounter& c) { c.add_key_repeated(Event::Pass_BROADCAST); } },
		{ "key released, pass 1", Event::Type_KEY_RELEASED, P::Pass_POINTER, false, 0, 0, 19,
			[](EventTypeCounter& c) { c.add_key_released(Event::Pass_POINTER); } },
		{ "characters, pass 2", Event::Type_CHARACTERS_TYPED, P::Pass_BROADCAST, false, 0, 0, 22,
			[](EventTypeCounter& c) { c.add_character_typed(Event::Pass_BROADCAST); } },
		{ "keyboard catch focus", Event::Type_KEYBOARD_CATCH_FOCUS, P::Pass_BROADCAST, false, 0, 0, 23,
			[](EventTypeCounter& c) { c.add_keyboard_catch_focus(); } },
		{ "user input lost", Event::Type_USER_INPUT_LOST, P::Pass_BROADCAST, false, 0, 0, 24,
			[](EventTypeCounter& c) { c.add_user_input_lost(); } },
		{ "conduct, pass 2", Event::Type_CONDUCT_CHANGED, P::Pass_BROADCAST, false, 0, 0, 26,
			[](EventTypeCounter& c) { c.add_conduct_changed(Event::Pass_BROADCAST); } },
		{ "custom, pass 1", Event::Type_CUSTOM_SENT, P::Pass_POINTER, false, 0, 0, 27,
			[](EventTypeCounter& c) { c.add_custom_sent(Event::Pass_POINTER); } },
		{ "drop, pass 2", Event::Type_DATA_DROPPED, P::Pass_BROADCAST, false, 0, 0, 30,
			[](EventTypeCounter& c) { c.add_data_dropped(Event::Pass_BROADCAST); } },
		{ "unknown type uses slot 0", 57, P::Pass_BROADCAST, false, 0, 0, 0,
			[](EventTypeCounter& c) { c.add_mouse_moved(Event::Pass_TARGET, 0); } },
	};
	for (SlotCase const& c : case_arr)
	{
		SCOPED_TRACE(c.what);
		EXPECT_EQ(EventTypeCounter::compute_slot(c.type, c.pass, c.button_down, c.button, c.click_count), c.slot);

		EventTypeCounter cnt;
		c.add(cnt);
		EXPECT_EQ(cnt.get_count(c.slot), 1);

		Event event;
		event.set_type(c.type);
		event.set_pass(c.pass);
		event.use_mouse()._button_down_flag = c.button_down;
		event.use_mouse()._button = c.button;
		event.use_mouse()._click_count = c.click_count;
		EXPECT_TRUE(cnt.does_support(event));

		// Subtracting the counter from itself must bring its counts back to zero, although source
		// and target are the same object.
		cnt.decrement(cnt);
		EXPECT_TRUE(cnt.is_empty());
		EXPECT_FALSE(cnt.does_support(event));
	}
}

TEST(EventTypeCounterTest, OtherPassOrButtonIsNotSupported)
{
	EventTypeCounter cnt;
	// This fills slot 11. The same double click in pass 0 maps to slot 7, and a single click in
	// pass 2 has a slot apart from the double one, so neither is supported.
	cnt.add_mouse_button_state_changed(Event::Pass_BROADCAST, 2, 2);
	Event event;
	event.set_type(Event::Type_MOUSE_BUTTON_PRESSED);
	event.use_mouse()._button = 2;
	event.use_mouse()._click_count = 2;
	event.set_pass(Event::Pass_TARGET);
	EXPECT_FALSE(cnt.does_support(event));
	event.set_pass(Event::Pass_BROADCAST);
	event.use_mouse()._click_count = 1;
	EXPECT_FALSE(cnt.does_support(event));
	event.use_mouse()._click_count = 2;
	EXPECT_TRUE(cnt.does_support(event));
}

TEST(EventTest, PropagationStopAndSpatialByType)
{
	struct Case
	{
		int32_t type;
		bool stop_blocked_no_target;
		bool stop_blocked_target;
		bool stop_skipped;
		// Pass 1 is asked for separately; the next column holds the answer shared by the broadcast
		// and target passes.
		bool spatial_pass_1;
		bool spatial_pass_2;
	};
	// A blocked move keeps propagating until a target path exists, and skipping passes does not
	// stop it. Lost user input and conduct changes are stopped by neither. Type 99 covers a number
	// outside the listed types: it stops like a key event but is not spatial.
	Case const case_arr[] = {
		{ Event::Type_MOUSE_MOVED, false, true, false, true, true },
		{ Event::Type_MOUSE_BUTTON_PRESSED, true, true, true, true, true },
		{ Event::Type_MOUSE_BUTTON_RELEASED, true, true, true, true, true },
		{ Event::Type_MOUSE_WHEEL_MOVED, true, true, true, true, true },
		{ Event::Type_MOUSE_CATCH_CAPTURE, true, true, true, false, false },
		{ Event::Type_KEY_PRESSED, true, true, true, true, false },
		{ Event::Type_KEY_REPEATED, true, true, true, true, false },
		{ Event::Type_KEY_RELEASED, true, true, true, true, false },
		{ Event::Type_CHARACTERS_TYPED, true, true, true, true, false },
		{ Event::Type_KEYBOARD_CATCH_FOCUS, true, true, true, false, false },
		{ Event::Type_USER_INPUT_LOST, false, false, false, false, false },
		{ Event::Type_CONDUCT_CHANGED, false, false, false, true, false },
		{ Event::Type_CUSTOM_SENT, true, true, true, true, false },
		{ Event::Type_DATA_DROPPED, true, true, true, true, true },
		{ 99, true, true, true, false, false },
	};
	brn::zwin::Frame frame("target");
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.type);
		Event event;
		event.set_type(c.type);
		EXPECT_FALSE(event.is_propagation_stopped());

		event.block();
		EXPECT_EQ(event.is_propagation_stopped(), c.stop_blocked_no_target);
		event.use_target_frame_path().emplace_back(&frame, 0);
		EXPECT_EQ(event.is_propagation_stopped(), c.stop_blocked_target);

		// reset() also clears the type, so it has to be set again before the skip flag is tested
		// without the block.
		event.reset();
		event.set_type(c.type);
		event.skip_passes();
		EXPECT_EQ(event.is_propagation_stopped(), c.stop_skipped);

		EXPECT_EQ(Event::is_spatial(c.type, Event::Pass_POINTER), c.spatial_pass_1);
		EXPECT_EQ(Event::is_spatial(c.type, Event::Pass_BROADCAST), c.spatial_pass_2);
		EXPECT_EQ(Event::is_spatial(c.type, Event::Pass_TARGET), c.spatial_pass_2);
	}
}

TEST(EventTest, UserInputLostCannotBeBlocked)
{
	Event event;
	event.set_type(Event::Type_USER_INPUT_LOST);
	// block() depends on the type the event has at the time of the call, so the type has to be set
	// first; here the request is ignored.
	event.block();
	EXPECT_FALSE(event.is_blocked());
	event.set_type(Event::Type_KEY_PRESSED);
	event.block();
	EXPECT_TRUE(event.is_blocked());
	EXPECT_TRUE(event.is_mapping_changed());
}

TEST(EventTest, ResetClearsTheInputButKeepsThePointer)
{
	Event event;
	event.set_type(Event::Type_MOUSE_BUTTON_PRESSED);
	event.set_pass(Event::Pass_TARGET);
	event.set_direction(Event::Direction_BOTTOM_TO_TOP);
	event.use_mouse()._location.set(Point(5, 6));
	event.use_mouse()._click_location.set(Point(5, 6));
	event.use_mouse()._wheel_delta.set(Point(0, 3));
	event.use_mouse()._button_down_flag = true;
	event.set_pointer_inside(false);
	event.set_typed_text("x");
	event.deflect(true);
	event.block();
	event.skip_passes();
	event.use_data().add_item()["text"] = { 'a' };
	// A walk an exception left half done.
	brn::zwin::Frame frame("left behind");
	// These four calls are not undone by pop() or restore(), so reset() has to empty the frame
	// path, the marks and the transform itself.
	event.push(frame);
	event.save();
	event.translate(5, 6);
	event.mark(&typeid(int), 1);

	event.reset();

	EXPECT_TRUE(event.get_frame_path().empty());
	// With the translation still in place get() would return (0, 0); getting the raw point back
	// shows that the transform is gone.
	EXPECT_EQ(event.get_mouse()._location.get(), Point(5, 6));
	EXPECT_TRUE(event.get_mark_stack().get_marks().empty());

	EXPECT_EQ(event.get_type(), Event::Type_NONE);
	EXPECT_EQ(event.get_pass(), Event::Pass_BROADCAST);
	EXPECT_EQ(event.get_direction(), Event::Direction_TOP_TO_BOTTOM);
	// _previous_location is not set in this test; after the reset it must equal the pointer's
	// current location.
	EXPECT_EQ(event.get_mouse()._previous_location.get_raw(), Point(5, 6));
	EXPECT_EQ(event.get_mouse()._location.get_raw(), Point(5, 6));
	EXPECT_EQ(event.get_mouse()._click_location.get_raw(), Point(5, 6));
	EXPECT_EQ(event.get_mouse()._wheel_delta.get_raw(), Point(0, 0));
	// The held button, like the pointer position, is lasting state and must survive the reset,
	// whereas the wheel delta and the typed text belong to one event.
	EXPECT_TRUE(event.get_mouse()._button_down_flag);
	EXPECT_TRUE(event.is_pointer_inside());
	EXPECT_TRUE(event.get_typed_text().empty());
	EXPECT_TRUE(event.is_deflected());
	EXPECT_FALSE(event.is_blocked());
	EXPECT_FALSE(event.are_passes_skipped());
	// The data items survive too, so a sender cannot count on reset() to empty them.
	EXPECT_FALSE(event.get_data().empty());
}

TEST(EventTest, MouseValuesFollowTheTransformUntilRestored)
{
	Event event;
	event.use_mouse()._location.set(Point(30, 40));
	event.use_mouse()._move_delta.set(Point(2, -1));
	EXPECT_EQ(event.get_mouse()._location.get(), Point(30, 40));

	event.save();
	event.translate(10, 15);
	EXPECT_EQ(event.get_mouse()._location.get(), Point(20, 25));
	// A vector ignores the translation.
	EXPECT_EQ(event.get_mouse()._move_delta.get(), Point(2, -1));
	event.save();
	event.translate(5, 5);
	// Translations add up: 30 - 10 - 5 gives 15 and 40 - 15 - 5 gives 20.
	EXPECT_EQ(event.get_mouse()._location.get(), Point(15, 20));
	event.restore();
	EXPECT_EQ(event.get_mouse()._location.get(), Point(20, 25));
	event.restore();
	EXPECT_EQ(event.get_mouse()._location.get(), Point(30, 40));
}

TEST(EventTest, TargetPathComparesFramesOnly)
{
	brn::zwin::Frame a("a");
	brn::zwin::Frame b("b");
	brn::zwin::Frame* const a_ptr = &a;
	brn::zwin::Frame* const b_ptr = &b;
	Event event;
	EXPECT_TRUE(event.is_target_frame_path());
	event.push(*a_ptr);
	EXPECT_FALSE(event.is_target_frame_path());
	// The 7 has no counterpart in the push() call, so a match shows that this second value is left
	// out of the comparison.
	event.use_target_frame_path().emplace_back(a_ptr, 7);
	EXPECT_TRUE(event.is_target_frame_path());
	event.push(*b_ptr);
	EXPECT_FALSE(event.is_target_frame_path());
	event.pop();
	// The lengths are equal again after pop(), but the last frame differs, so comparing lengths
	// alone would not do.
	event.use_target_frame_path().back()._frame_ptr = b_ptr;
	EXPECT_FALSE(event.is_target_frame_path());
}
