/*
 * Checks how a tree of frames passes events down: the order of siblings, the filters by type, pass
 * and position, and the counts of entered frames. deliver sends a prepared event in at the root,
 * and the LogFrames write into one shared log, as name and pass number, or as name with + or - for
 * enter and exit, so comparing logs checks order as well as receipt. The children are locals of
 * each test and are detached before they go. Removed slots stay until the shared FrameBin
 * recycles, which also happens after each test.
 */
#include "TestFrames.h"

#include "brn/zwin/FrameBin.h"

#include <gtest/gtest.h>

#include <stdexcept>

using brn::zgeo::Point;
using brn::zgeo::Size;
using brn::zwin::Event;
using brn::zwin::EventTypeCounter;
using brn::zwin::Frame;
using brn::zwin::FrameBin;
using brn::zwin::test::deliver;
using brn::zwin::test::LogFrame;
using brn::zwin::test::set_mouse_event;

namespace
{

typedef LogFrame::Log Log;

class FrameTreeTest : public testing::Test
{
protected:
	// Runs while _root is still alive, so slots flagged by the removals are compacted before their
	// parent goes and the bin carries nothing into the next test.
	void TearDown() override { FrameBin::use_instance().recycle(); }

	void send_key(Event::Direction direction = Event::Direction_TOP_TO_BOTTOM)
	{
		_event.reset();
		_event.set_type(Event::Type_KEY_PRESSED);
		_event.set_pass(Event::Pass_BROADCAST);
		_event.set_direction(direction);
		deliver(_root, _event);
	}

	void move_to(float x, float y, Event::Pass pass = Event::Pass_POINTER)
	{
		set_mouse_event(_event, Event::Type_MOUSE_MOVED, pass, x, y);
		deliver(_root, _event);
	}

	Log _log;
	Event _event;
	// Writes into _log, which must therefore be declared first, to be built before the root and
	// destroyed after it.
	LogFrame _root { "root", _log };

	// Otherwise the root's own enter and exit entries would appear in the pointer tests.
	void SetUp() override { _root._log_crossing_flag = false; }
};

}  // namespace

TEST_F(FrameTreeTest, TheChildInsertedLastIsFirstFromTheTop)
{
	LogFrame a("a", _log);
	LogFrame b("b", _log);
	_root.insert_top(a);
	_root.insert_top(b);
	_root.listen_all();
	a.listen_all();
	b.listen_all();

	send_key();
	EXPECT_EQ(_log, (Log { "root:2", "b:2", "a:2" }));
	_log.clear();
	send_key(Event::Direction_BOTTOM_TO_TOP);
	// The parent still comes first; the direction only turns the order of the siblings round.
	EXPECT_EQ(_log, (Log { "root:2", "a:2", "b:2" }));
	_root.remove(a);
	_root.remove(b);
}

TEST_F(FrameTreeTest, RemovalDuringTheWalkSkipsTheRemovedAndGoesOn)
{
	LogFrame a("a", _log);
	LogFrame b("b", _log);
	LogFrame c("c", _log);
	_root.insert_top(a);
	_root.insert_top(b);
	_root.insert_top(c);
	a.listen_all();
	b.listen_all();
	// c removes its sibling below it and itself.
	c.listen_all([&](Event&) {
		// b has not been reached yet and must be skipped, while c leaves its parent during its own
		// handler. a must still get its turn, so the walk cannot rely on the slots of either.
		_root.remove(b);
		_root.remove(c);
	});

	send_key();
	EXPECT_EQ(_log, (Log { "c:2", "a:2" }));
	// The slots stay, flagged, until the action ends.
	EXPECT_EQ(_root.get_nbr_slots(), 3u);
	EXPECT_TRUE(b.get_parents().empty());
	// Two removals from the same parent ask for one compaction, not two.
	EXPECT_EQ(FrameBin::use_instance().get_nbr_post_synchronize(), 1u);

	FrameBin::use_instance().recycle();
	EXPECT_EQ(_root.get_nbr_slots(), 1u);
	_log.clear();
	send_key();
	EXPECT_EQ(_log, (Log { "a:2" }));
	_root.remove(a);
}

TEST_F(FrameTreeTest, AFrameUnderTwoParentsIsReachedThroughEach)
{
	LogFrame p1("p1", _log);
	LogFrame p2("p2", _log);
	LogFrame x("x", _log);
	_root.insert_top(p1);
	_root.insert_top(p2);
	p1.insert_top(x);
	p2.insert_top(x);
	x.listen_all();
	// Counts travel up through both parents.
	EXPECT_EQ(_root.get_event_type_counter().get_count(15), 2);

	send_key();
	// One entry for each path, through p2 and through p1, from a single event.
	EXPECT_EQ(_log, (Log { "x:2", "x:2" }));

	// Only the link to p2 goes, so the count at the root falls by one and the path through p1
	// stays.
	p2.remove(x);
	EXPECT_EQ(_root.get_event_type_counter().get_count(15), 1);
	EXPECT_EQ(x.get_parents(), std::vector<Frame*> { &p1 });
	p1.remove(x);
	EXPECT_TRUE(_root.get_event_type_counter().is_empty());
	_root.remove(p1);
	_root.remove(p2);
}

TEST_F(FrameTreeTest, ASubtreeWithoutHandlersForTheTypeIsNeverEntered)
{
	struct GroupFrame : Frame
	{
		GroupFrame(Log& log) : Frame("group"), _log(log) {}
		// Logs at the point where a frame passes events on, so an entry shows that the walk went
		// into the group even if no child answers.
		void propagate_children(Event& event) override
		{
			_log.push_back("group>");
			Frame::propagate_children(event);
		}
		Log& _log;
	};
	GroupFrame group(_log);
	LogFrame leaf("leaf", _log);
	_root.insert_top(group);
	group.insert_top(leaf);
	EventTypeCounter wheel;
	wheel.add_mouse_wheel_moved(Event::Pass_POINTER);
	leaf.listen(wheel);

	send_key();
	// The leaf listens for the wheel only, so the walk stops short of the group for a key event.
	EXPECT_TRUE(_log.empty());

	set_mouse_event(_event, Event::Type_MOUSE_WHEEL_MOVED, Event::Pass_POINTER, 3, 3);
	deliver(_root, _event);
	EXPECT_EQ(_log, (Log { "group>", "leaf:1" }));
	group.remove(leaf);
	_root.remove(group);
}

TEST_F(FrameTreeTest, ClicksReachOnlyTheFramesUnderThePointer)
{
	LogFrame left("left", _log);
	LogFrame right("right", _log);
	left.set_bounds(Size(50, 50));
	right.set_origin(Point(50, 0));
	right.set_bounds(Size(50, 50));
	_root.insert_top(left);
	_root.insert_top(right);
	Point seen;
	left.listen_all();
	right.listen_all([&](Event& event) { seen = event.get_mouse()._location.get(); });

	// x = 60 is past left, which ends at 50, and 10 into right, which begins there.
	set_mouse_event(_event, Event::Type_MOUSE_BUTTON_PRESSED, Event::Pass_POINTER, 60, 10);
	_event.use_mouse()._button = 1;
	_event.use_mouse()._click_count = 1;
	deliver(_root, _event);
	EXPECT_EQ(_log, (Log { "right:1" }));
	// In the frame's own coordinates.
	EXPECT_EQ(seen, Point(10, 10));
	_root.remove(left);
	_root.remove(right);
}

TEST_F(FrameTreeTest, ADispatcherThatSendsToTheChildrenItselfIsNotFollowedByASecondSend)
{
	LogFrame a("a", _log);
	_root.insert_top(a);
	a.listen_all();
	_root.listen_all([&](Event& event) {
		_root.propagate_children(event);
		_log.push_back("root done");
	});

	send_key();
	// The child is served inside the root's handler, before "root done", and only once: delivery
	// must notice that the handler has already sent the event on.
	EXPECT_EQ(_log, (Log { "root:2", "a:2", "root done" }));
	_root.remove(a);
}

TEST_F(FrameTreeTest, ATargetPathDeliversToTheTargetOnly)
{
	LogFrame a("a", _log);
	LogFrame b("b", _log);
	_root.insert_top(a);
	_root.insert_top(b);
	_root.listen_all();
	a.listen_all();
	b.listen_all();

	_event.reset();
	_event.set_type(Event::Type_KEY_PRESSED);
	_event.set_pass(Event::Pass_TARGET);
	// The root is on the path but not at its end, so it passes the event on without getting it,
	// although it listens. b is not on the path at all.
	_event.use_target_frame_path() = { { &_root, 0 }, { &a, 0 } };
	deliver(_root, _event);
	EXPECT_EQ(_log, (Log { "a:0" }));
	_root.remove(a);
	_root.remove(b);
}

TEST_F(FrameTreeTest, SettingTheSameGeometryAgainChangesNoLayout)
{
	LogFrame a("a", _log);
	a.set_origin(Point(1, 2));
	a.set_bounds(Size(3, 4));
	a.deactivate();
	// One call each for the new origin, the new bounds and the deactivation.
	EXPECT_EQ(a._nbr_layout_changed, 3);
	a.set_origin(Point(1, 2));
	a.set_bounds(Size(3, 4));
	a.deactivate();
	EXPECT_EQ(a._nbr_layout_changed, 3);
	a.activate();
	EXPECT_EQ(a._nbr_layout_changed, 4);
}

TEST_F(FrameTreeTest, AnInactiveFrameAndItsSubtreeGetNothing)
{
	LogFrame a("a", _log);
	LogFrame b("b", _log);
	_root.insert_top(a);
	a.insert_top(b);
	a.listen_all();
	b.listen_all();
	// b itself stays active; it is cut off because its parent no longer passes anything on.
	a.deactivate();
	send_key();
	EXPECT_TRUE(_log.empty());
	a.remove(b);
	_root.remove(a);
}

TEST_F(FrameTreeTest, EnterAndExitOncePerFrameWhateverThePaths)
{
	// x lies under two overlapping parents: p1 covers 0..100, p2 50..150.
	LogFrame p1("p1", _log);
	LogFrame p2("p2", _log);
	LogFrame x("x", _log);
	p1.set_bounds(Size(100, 100));
	p2.set_origin(Point(50, 0));
	p2.set_bounds(Size(100, 100));
	p1._log_crossing_flag = false;
	p2._log_crossing_flag = false;
	_root.insert_top(p1);
	_root.insert_top(p2);
	p1.insert_top(x);
	p2.insert_top(x);
	EventTypeCounter moves;
	// x asks for moves alone, so its enter and exit entries come without listening for them.
	moves.add_mouse_moved(Event::Pass_POINTER, 0);
	x.listen(moves);

	struct Step
	{
		float x;
		Log log;
		int paths;
	};
	// 25 lies in p1 only, 75 in the overlap from 50 to 100, 125 in p2 only, and 200 in neither. x+
	// comes with the first path and x- when the last is gone; in between only the number of paths
	// changes.
	Step const step_arr[] = {
		{ 25, { "x+", "x:1" }, 1 },  // in through p1
		{ 30, { "x:1" }, 1 },        // moving inside
		{ 75, { "x:1", "x:1" }, 2 }, // in through p2 as well
		{ 125, { "x:1" }, 1 },       // out of p1 only
		{ 200, { "x-" }, 0 },        // out of both
		{ 250, {}, 0 },              // moving outside
	};
	for (Step const& step : step_arr)
	{
		SCOPED_TRACE(step.x);
		_log.clear();
		move_to(step.x, 50);
		EXPECT_EQ(_log, step.log);
		EXPECT_EQ(x.use_mfrt().get_nbr_paths(), static_cast<size_t>(step.paths));
	}
	EXPECT_EQ(x.get_mouse_in_count(), 0);
	// Only the root's own path is left inside.
	EXPECT_EQ(_root.get_mouse_in_count(), 1);
	p1.remove(x);
	p2.remove(x);
	_root.remove(p1);
	_root.remove(p2);
}

TEST_F(FrameTreeTest, AfterABlockedMoveLaterFramesSeeThePointerOutside)
{
	LogFrame a("a", _log);
	LogFrame b("b", _log);
	_root.insert_top(a);
	_root.insert_top(b);
	bool block_flag = false;
	a.listen_all();
	b.listen_all([&](Event& event) {
		if (block_flag)
		{
			event.block();
		}
	});
	move_to(10, 10);
	// b was inserted last, so it is served first, and each frame is entered before it sees the
	// move.
	EXPECT_EQ(_log, (Log { "b+", "b:1", "a+", "a:1" }));

	_log.clear();
	block_flag = true;
	move_to(11, 10);
	// b keeps the move to itself, so a is told that the pointer has left, although (11, 10) is as
	// much inside it as before.
	EXPECT_EQ(_log, (Log { "b:1", "a-" }));
	_root.remove(a);
	_root.remove(b);
}

TEST_F(FrameTreeTest, DetachingWhileThePointerIsInsideDropsThePathsSilently)
{
	LogFrame p("p", _log);
	LogFrame x("x", _log);
	_root.insert_top(p);
	p.insert_top(x);
	p._log_crossing_flag = false;
	x.listen_all();
	move_to(5, 5);
	// Each frame's inside path counts on every frame along it.
	EXPECT_EQ(x.get_mouse_in_count(), 1);
	// p counts its own path and that of x; the root counts those two and its own, which makes 3.
	EXPECT_EQ(p.get_mouse_in_count(), 2);
	EXPECT_EQ(_root.get_mouse_in_count(), 3);

	_log.clear();
	// Cutting the link drops the paths of p and x, which both run over it, so the root falls from
	// 3 to 1. No exit is logged for x.
	_root.remove(p);
	EXPECT_TRUE(_log.empty());
	EXPECT_EQ(x.use_mfrt().get_nbr_paths(), 0u);
	EXPECT_EQ(x.get_mouse_in_count(), 0);
	EXPECT_EQ(p.get_mouse_in_count(), 0);
	EXPECT_EQ(_root.get_mouse_in_count(), 1);
	p.remove(x);
}

TEST_F(FrameTreeTest, MarksHoldOnlyBelowTheMarkedFrame)
{
	LogFrame marked("marked", _log);
	LogFrame inner("inner", _log);
	LogFrame beside("beside", _log);
	// Inserted first and so visited after marked. A mark that was not taken back on leaving marked
	// would be counted here.
	_root.insert_top(beside);
	_root.insert_top(marked);
	marked.insert_top(inner);
	marked.mark(0x706C616E);
	// 99 is a value that neither handler should store, so a handler that never ran would be
	// noticed.
	size_t inner_marks = 99;
	size_t beside_marks = 99;
	inner.listen_all([&](Event& event) { inner_marks = event.get_mark_stack().get_marks().size(); });
	beside.listen_all([&](Event& event) { beside_marks = event.get_mark_stack().get_marks().size(); });

	send_key();
	EXPECT_EQ(inner_marks, 1u);
	EXPECT_EQ(beside_marks, 0u);
	marked.remove(inner);
	_root.remove(marked);
	_root.remove(beside);
}
