/*
 * Checks the bookkeeping behind frames: stacks that save and restore levels during delivery, the
 * recorded paths of frames that hold the mouse, and the bin that deletes frames later. The objects
 * are driven directly, with event paths pushed by hand, and the stacks also get a restore without
 * a save to pin their lowest level. FrameBin is one shared instance: removal and set_destroyable
 * only queue work, and recycle carries it out, so the bin tests look at the state before and after
 * that call.
 */
#include "TestFrames.h"

#include "brn/zwin/ConductStack.h"
#include "brn/zwin/FrameBin.h"
#include "brn/zwin/MarkStack.h"
#include "brn/zwin/MouseFrameRoundTripManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

using brn::zwin::ConductStack;
using brn::zwin::Event;
using brn::zwin::Frame;
using brn::zwin::FrameBin;
using brn::zwin::FramePath;
using brn::zwin::MarkStack;
using brn::zwin::MouseFrameRoundTripManager;

TEST(MarkStackTest, MarksSetAfterASaveGoWithTheRestore)
{
	MarkStack marks;
	marks.set(&typeid(int), 1);
	marks.set(&typeid(float), 2);
	marks.save();
	marks.set(&typeid(double), 3);
	// A mark carries the number of saves open when it was set: 1 here, 0 for the two before the
	// save.
	EXPECT_EQ(marks.get_marks().back()._level, 1);
	marks.restore();
	ASSERT_EQ(marks.get_marks().size(), 2u);
	EXPECT_EQ(marks.get_marks()[1]._type_ptr, &typeid(float));
	EXPECT_EQ(marks.get_marks()[1]._value, 2u);
	EXPECT_EQ(marks.get_marks()[0]._level, 0);
	// An unpaired restore keeps the base count.
	marks.restore();
	EXPECT_EQ(marks.get_marks().size(), 2u);
	marks.reset();
	EXPECT_TRUE(marks.get_marks().empty());
}

TEST(ConductStackTest, RestoreGivesBackTheCountOfTheSave)
{
	ConductStack conducts;
	// A new stack already holds its base position as one saved entry, which is why two saves make
	// 3.
	EXPECT_EQ(conducts.get_nbr_saved(), 1u);
	conducts.save();
	conducts.save();
	EXPECT_EQ(conducts.get_nbr_saved(), 3u);
	// Invalidating between the saves and the restores must not upset their pairing: the two
	// restores still lead from 3 back to 1.
	conducts.invalidate();
	conducts.restore();
	conducts.restore();
	EXPECT_EQ(conducts.get_nbr_saved(), 1u);
	EXPECT_EQ(conducts.get_nbr_entries(), 0u);
	// An unpaired restore keeps the base position.
	conducts.restore();
	EXPECT_EQ(conducts.get_nbr_saved(), 1u);
	conducts.save();
	conducts.reset();
	EXPECT_EQ(conducts.get_nbr_saved(), 1u);
}

TEST(MouseFrameRoundTripManagerTest, ReverseLessComparesFromTheEnd)
{
	Frame a("a");
	Frame b("b");
	Frame c("c");
	MouseFrameRoundTripManager::ReverseLess const less;
	FramePath const ac { { &a, 0 }, { &c, 0 } };
	FramePath const bc { { &b, 0 }, { &c, 0 } };
	FramePath const c_only { { &c, 0 } };
	FramePath const c1 { { &c, 1 } };
	// Both paths end in c, so the decision falls to a against b. Which of those comes first is
	// left open; the test asks only that exactly one direction holds.
	EXPECT_NE(less(ac, bc), less(bc, ac));
	// When one path is the tail of the other, the shorter sorts first.
	EXPECT_TRUE(less(c_only, ac));
	EXPECT_FALSE(less(ac, c_only));
	EXPECT_TRUE(less(c_only, c1));
	// A path must not be less than itself, as ordered containers of the standard library require.
	EXPECT_FALSE(less(ac, ac));
}

TEST(MouseFrameRoundTripManagerTest, AnUnrecordedPathLeavesNothingAndChangesNoCount)
{
	Frame root("root");
	Frame x("x");
	Event event;
	event.push(root);
	event.push(x);
	// No entry was recorded for this path, so there is nothing to take back and the counts stay at
	// 0.
	EXPECT_FALSE(x.use_mfrt().notify_mouse_out(event));
	EXPECT_EQ(root.get_mouse_in_count(), 0);

	EXPECT_TRUE(x.use_mfrt().notify_mouse_in(event));
	// The same path a second time is refused, so the counts of both frames stay at 1. Counting it
	// twice would leave a remainder after a single exit.
	EXPECT_FALSE(x.use_mfrt().notify_mouse_in(event));
	EXPECT_EQ(root.get_mouse_in_count(), 1);
	EXPECT_EQ(x.get_mouse_in_count(), 1);

	EXPECT_TRUE(MouseFrameRoundTripManager::has(event.get_frame_path(), root, x));
	// The order matters: the parent has to stand before the child in the path.
	EXPECT_FALSE(MouseFrameRoundTripManager::has(event.get_frame_path(), x, root));
	// Cutting the link between root and x drops the recorded path that runs over it and takes its
	// count back from both frames.
	x.use_mfrt().unbind(root, x);
	EXPECT_EQ(root.get_mouse_in_count(), 0);
	EXPECT_EQ(x.use_mfrt().get_nbr_paths(), 0u);
	// The count never goes below 0.
	x.decrement_mouse_in();
	EXPECT_EQ(x.get_mouse_in_count(), 0);
}

namespace
{

// Counts its deletions; may drop a frame of its own or throw on teardown.
class BinFrame : public Frame
{
public:
	BinFrame(int& nbr_deleted, Frame* owned_ptr = nullptr)
	:	Frame("bin"), _nbr_deleted(nbr_deleted), _owned_ptr(owned_ptr)
	{
		if (_owned_ptr != nullptr)
		{
			insert_top(*_owned_ptr);
		}
	}

	~BinFrame() override
	{
		// What an owning pointer member does: the child leaves this frame and
		// goes to the bin while the bin is deleting.
		if (_owned_ptr != nullptr)
		{
			_owned_ptr->remove_from_parents();
			_owned_ptr->set_destroyable();
		}
		++_nbr_deleted;
	}

	void layout_changed() override
	{
		// Lets a test have the layout hook fail at a moment of its choice, such as while a parent
		// is being torn down.
		if (_throw_flag)
		{
			throw std::runtime_error("layout");
		}
	}

	bool _throw_flag = false;

private:
	// A reference, so the counter has to outlive the frame. The tests declare it ahead of their
	// frames.
	int& _nbr_deleted;
	Frame* _owned_ptr;
};

}  // namespace

TEST(FrameBinTest, RecycleCompactsThenDeletes)
{
	FrameBin& bin = FrameBin::use_instance();
	int nbr_deleted = 0;
	Frame parent("parent");
	// On the heap, because the bin deletes the frame once it has been marked destroyable.
	auto* const child_ptr = new BinFrame(nbr_deleted);
	parent.insert_top(*child_ptr);
	child_ptr->remove_from_parents();
	child_ptr->set_destroyable();
	// Neither removal nor set_destroyable acts at once: the slot is still there and the frame is
	// still alive until recycle.
	EXPECT_EQ(parent.get_nbr_slots(), 1u);
	EXPECT_EQ(nbr_deleted, 0);

	bin.recycle();
	EXPECT_EQ(parent.get_nbr_slots(), 0u);
	EXPECT_EQ(nbr_deleted, 1);
	EXPECT_EQ(bin.get_nbr_destroyable(), 0u);
	EXPECT_EQ(bin.get_nbr_post_synchronize(), 0u);
}

TEST(FrameBinTest, FramesHandedOverWhileDeletingGoInTheSameRecycle)
{
	FrameBin& bin = FrameBin::use_instance();
	int nbr_deleted = 0;
	// The owner's destructor removes its child (asking the bin to compact
	// the owner, which is being deleted) and hands the child over.
	auto* const inner_ptr = new BinFrame(nbr_deleted);
	auto* const owner_ptr = new BinFrame(nbr_deleted, inner_ptr);
	owner_ptr->set_destroyable();

	bin.recycle();
	// Deleting the owner queues the child in the middle of the recycle, so the bin has to go on
	// until nothing is left instead of working through the list it started with.
	EXPECT_EQ(nbr_deleted, 2);
	EXPECT_EQ(bin.get_nbr_destroyable(), 0u);
	EXPECT_EQ(bin.get_nbr_post_synchronize(), 0u);
}

TEST(FrameTest, DestructionUnbindsEveryChildEvenAfterOneThrows)
{
	int nbr_deleted = 0;
	BinFrame first(nbr_deleted);
	BinFrame second(nbr_deleted);
	BinFrame third(nbr_deleted);
	Frame next("next");
	Frame previous("previous");
	{
		// The inner block ends the parent first, while its children and focus neighbours are still
		// alive to be looked at.
		Frame parent("parent");
		parent.insert_top(first);
		parent.insert_top(second);
		parent.insert_top(third);
		previous.bind_next_keyboard_focus(parent);
		parent.bind_next_keyboard_focus(next);
		// The two outer children throw and the middle one does not, so a throw comes before second
		// is reached from whichever end the teardown starts.
		first._throw_flag = true;
		third._throw_flag = true;
	}
	EXPECT_TRUE(first.get_parents().empty());
	EXPECT_TRUE(second.get_parents().empty());
	EXPECT_TRUE(third.get_parents().empty());
	// The focus chain closes over the gap.
	EXPECT_EQ(previous.get_next_keyboard_focus_ptr(), &next);
	EXPECT_EQ(next.get_previous_keyboard_focus_ptr(), &previous);
	first._throw_flag = false;
	third._throw_flag = false;
}
