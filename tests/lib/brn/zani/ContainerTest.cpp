/*
 * Checks how containers list, draw and invalidate their children. The tests change the tree or a
 * property, run a frame at a later time, and then inspect the child list, the display counts or
 * the rectangles collected by the root. A child removed while it is animating stays listed as
 * dying, and its container waits as an animator listener until the animation is over. One fixture
 * puts a plain layer with two children under the root, the other a clipping layer with one child.
 */
#include "ZaniTestKit.h"

#include "brn/zani/Animator.h"
#include "brn/zani/AutoPrimPtr.h"
#include "brn/zani/Curve.h"
#include "brn/zani/GraphicContext.h"
#include "brn/zani/Layer.h"
#include "brn/zani/LayerClip.h"
#include "brn/zani/Sizable.h"

#include "lib/brn/zwin/RecordingContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <typeinfo>
#include <vector>

using brn::zani::Animator;
using brn::zani::AutoPrimPtr;
using brn::zani::Layer;
using brn::zani::LayerClip;
using brn::zani::Primitive;
using brn::zgeo::Margin;
using brn::zgeo::Point;
using brn::zgeo::Rect;
using brn::zgeo::Size;
using plx_test::TestContainer;
using plx_test::ZaniVideo;

namespace
{

// A sized leaf that counts its displays.
class BoxChild
:	public plx_test::ProbePrim
,	public brn::zani::Sizable
{
public:
	// The fixture passes its own counter here and reads it to learn when a child has been deleted.
	explicit BoxChild(std::atomic<int>* deleted_ptr = nullptr) : plx_test::ProbePrim(deleted_ptr) {}

	void display(brn::zani::GraphicContext& context) override
	{
		++ _nbr_displayed;
		// Copied while drawing, because the tests look at the marks after the display call has
		// ended.
		_marks = context.get_mark_stack().get_marks();
	}

	int _nbr_displayed = 0;
	std::vector<brn::zwin::MarkStack::TypeInfoId> _marks;
};

std::vector<Primitive*> listed(brn::zani::PrimitiveContainer const& cont)
{
	std::vector<Primitive*> res;
	for (auto const& entry : cont.get_children())
	{
		res.push_back(entry.get_primitive_ptr());
	}
	return res;
}

bool is_dying(brn::zani::PrimitiveContainer& cont, Primitive* child_ptr)
{
	const auto it = cont.find_child(child_ptr);
	// The end check must come first, since end() cannot be dereferenced. An unlisted child gives
	// false too, so false alone does not prove that the child is still there.
	return it != cont.get_children().end() && it->is_dying();
}

// A root that collects invalidations, a layer in it, two sized children.
class PrimitiveContainerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		_root.reset(new TestContainer);
		_layer.reset(new Layer);
		_a.reset(new BoxChild(&_nbr_deleted));
		_b.reset(new BoxChild(&_nbr_deleted));
		_root->push_back(*_layer);
		_layer->push_back(*_a);
		_layer->push_back(*_b);
		_a->size = Size(10, 10);
		_b->size = Size(10, 10);
		_t = ZaniVideo::fresh_time();
		ZaniVideo::frame(_t);
		// Drops the rectangles caused by building the tree, so a test sees only its own.
		_root->_rect_arr.clear();
	}

	void TearDown() override
	{
		_a.reset();
		_b.reset();
		_layer.reset();
		_root.reset();
		// Another frame after the releases, so that pending removals and deletions are dealt with
		// before the next test.
		ZaniVideo::frame(ZaniVideo::fresh_time());
	}

	// Starts a one-second move of a child and removes it in the same refresh.
	void remove_while_animating(BoxChild& child)
	{
		// The move is still running at + 0.25, so the child becomes dying instead of leaving at
		// once. _t is not advanced, and the callers' later offsets count from the same base.
		child.origin.x.push(50.f, 1.0, brn::zani::ease_in_ease_out);
		_layer->remove(child);
		ZaniVideo::frame(_t + 0.25);
	}

	// Displays the layer on a 100 x 100 target, on the video thread.
	void display_layer()
	{
		// Advances _t by 0.25, so each display runs at a later time than the one before; callers
		// must not reuse older offsets.
		ZaniVideo::run_on_video([this] {
			plx_test::RecordingContext target;
			brn::zani::GraphicContext ctx(target);
			_layer->display(ctx);
		}, _t += 0.25);
	}

	// Declared before the children, so it is destroyed after them: they are given a pointer to it.
	std::atomic<int> _nbr_deleted { 0 };
	AutoPrimPtr<TestContainer> _root;
	AutoPrimPtr<Layer> _layer;
	AutoPrimPtr<BoxChild> _a;
	AutoPrimPtr<BoxChild> _b;
	double _t = 0;
};

}  // namespace

TEST_F(PrimitiveContainerTest, PushBackOfAListedChildBringsItToTheFrontOnce)
{
	struct Case
	{
		char const* what;
		bool dying;
	};
	// Both rounds start with the order a, b. In the second one, a is removed while it moves, so it
	// is listed but dying when it is pushed back.
	for (Case const& c : { Case { "alive", false }, Case { "dying", true } })
	{
		_t = ZaniVideo::fresh_time();
		ZaniVideo::frame(_t);
		if (c.dying)
		{
			remove_while_animating(*_a);
			ASSERT_TRUE(is_dying(*_layer, _a.get())) << c.what;
			ASSERT_TRUE(_layer->is_waiting());
		}
		ASSERT_EQ((std::vector<Primitive*> { _a.get(), _b.get() }), listed(*_layer)) << c.what;
		// Pushing a listed child moves its entry to the end of the list and takes back a pending
		// removal; it adds no second entry.
		_layer->push_back(*_a);
		ZaniVideo::frame(_t + 0.5);
		EXPECT_EQ((std::vector<Primitive*> { _b.get(), _a.get() }), listed(*_layer)) << c.what;
		EXPECT_FALSE(is_dying(*_layer, _a.get())) << c.what;
		EXPECT_EQ(1u, _a->get_parents().size()) << c.what << ": not attached again";
		// Its animation ends; it stays, and the container stops waiting.
		ZaniVideo::frame(_t + 1.5);
		ZaniVideo::frame(_t + 1.75);
		// The one-second move is over by now. Had the removal not been taken back, the dying child
		// would have left in these frames.
		EXPECT_EQ(2u, listed(*_layer).size()) << c.what;
		EXPECT_FALSE(_layer->is_waiting()) << c.what;
		EXPECT_FALSE(Animator::use_instance().is_active(*_layer)) << c.what;
		// Back to the first order for the next case.
		_layer->push_back(*_b);
		ZaniVideo::frame(_t + 2);
	}
}

TEST_F(PrimitiveContainerTest, AnAnimatingChildStaysUntilTheTickItsAnimationHasEnded)
{
	remove_while_animating(*_a);
	EXPECT_TRUE(_layer->is_animating());
	ZaniVideo::frame(_t + 0.75);
	EXPECT_EQ(2u, listed(*_layer).size()) << "still drawn while it moves";
	EXPECT_TRUE(Animator::use_instance().is_active(*_layer));
	EXPECT_EQ(1u, _a->get_parents().size());

	// The animator ticks in address order: a container above the child's
	// property sees the end in the same tick, one below it in the next.
	const bool same_tick = static_cast<brn::zani::AnimatorListener*>(_layer.get())
		> static_cast<brn::zani::AnimatorListener*>(&_a->origin.x);
	// The move lasts one second, so it has ended by this frame; whether the layer has noticed yet
	// depends on the order above.
	ZaniVideo::frame(_t + 1.25);
	EXPECT_FALSE(_a->is_animating());
	EXPECT_EQ(same_tick, listed(*_layer).size() == 1u);
	if (! same_tick)
	{
		EXPECT_TRUE(_layer->is_waiting());
		// Gives a layer that was ticked before the property one more tick, in which it finds the
		// animation ended.
		ZaniVideo::frame(_t + 1.5);
	}
	EXPECT_EQ((std::vector<Primitive*> { _b.get() }), listed(*_layer));
	EXPECT_TRUE(_a->get_parents().empty());
	// The fixture's own pointer still holds the child here, so it does not count as a reference.
	EXPECT_FALSE(_a->is_referenced());
	EXPECT_FALSE(_layer->is_waiting());
	EXPECT_FALSE(Animator::use_instance().is_active(*_layer)) << "left in the tick that removed the child";
}

TEST_F(PrimitiveContainerTest, RemoveOfAStrangerOrASettledChildAndStopOfADyingOne)
{
	AutoPrimPtr<BoxChild> stranger(new BoxChild);
	// Removing a child that is not listed changes nothing and does not make the layer wait.
	_layer->remove(*stranger);
	ZaniVideo::frame(_t + 0.25);
	EXPECT_EQ(2u, listed(*_layer).size());
	EXPECT_FALSE(_layer->is_waiting());

	_layer->remove(*_b);
	ZaniVideo::frame(_t + 0.5);
	EXPECT_EQ((std::vector<Primitive*> { _a.get() }), listed(*_layer)) << "not animating: at once";
	EXPECT_TRUE(_b->get_parents().empty());

	// Moves the base on, because the helper runs a frame at _t + 0.25 and the frame at the old +
	// 0.5 has already passed.
	_t += 1;
	remove_while_animating(*_a);
	ASSERT_TRUE(_layer->is_waiting());
	// At + 0.5 the move would still have time to run, so the child's leaving comes from stop() and
	// not from the end of the animation.
	_layer->stop();
	ZaniVideo::frame(_t + 0.5);
	EXPECT_TRUE(listed(*_layer).empty()) << "stop removes the dying child at once";
	EXPECT_FALSE(_a->is_animating());
	EXPECT_FALSE(_layer->is_waiting());
	EXPECT_FALSE(Animator::use_instance().is_active(*_layer));
}

TEST_F(PrimitiveContainerTest, ADestroyableDyingChildIsDeletedWhenItLeaves)
{
	_a->origin.x.push(50.f, 1.0, brn::zani::ease_in_ease_out);
	ZaniVideo::frame(_t + 0.25);
	// Gives the child up while it is moving. The layer still lists it, so it is not deleted yet:
	// the count is 0 at + 0.5 and becomes 1 only after the move has ended.
	_a.reset();
	ZaniVideo::frame(_t + 0.5);
	EXPECT_EQ(0, _nbr_deleted.load());
	ZaniVideo::frame(_t + 1.25);
	// A second frame, since the layer may be ticked before the child's property and then sees the
	// end one tick later.
	ZaniVideo::frame(_t + 1.5);
	EXPECT_EQ(1, _nbr_deleted.load());
	EXPECT_EQ(1u, listed(*_layer).size());
}

TEST_F(PrimitiveContainerTest, CullingAgainstTheClipBox)
{
	struct Case
	{
		Point origin;
		Margin margin;
		bool visible;
		bool displayed;
	};
	// The target is 100 x 100; the child is 10 x 10.
	const Case cases [] = {
		{ Point(45, 45), Margin::_zero, true, true },
		{ Point(-10, 20), Margin::_zero, true, false },   // touches the left edge
		{ Point(100, 20), Margin::_zero, true, false },   // touches the right edge
		{ Point(20, -10), Margin::_zero, true, false },   // touches the top edge
		{ Point(-9.5f, 20), Margin::_zero, true, true },
		{ Point(99.5f, 99.5f), Margin::_zero, true, true },
		{ Point(-11, 20), Margin(0, 0, 1, 0), true, false },  // the margin only reaches the edge
		{ Point(-11, 20), Margin(0, 0, 2, 0), true, true },   // the margin overlaps
		{ Point(45, 45), Margin::_zero, false, false },   // invisible
	};
	for (Case const& c : cases)
	{
		_a->origin = c.origin;
		_a->visibility = c.visible;
		ZaniVideo::run_on_video([this, m = c.margin] {
			// Set in each round, also when it is zero, so the margin of one row does not carry
			// over to the next.
			_a->set_bounding_box(Rect(0, 0, 10, 10), m);
		}, _t += 0.25);
		// The count is never reset, so only the difference belongs to this display.
		const int before = _a->_nbr_displayed;
		display_layer();
		EXPECT_EQ(c.displayed ? 1 : 0, _a->_nbr_displayed - before) << c.origin._x << "," << c.origin._y;
	}
}

TEST_F(PrimitiveContainerTest, AnEnabledMarkHoldsWhileTheLayerDisplaysItsChildren)
{
	display_layer();
	EXPECT_TRUE(_a->_marks.empty()) << "off by default";
	_layer->enable_mark(7);
	display_layer();
	ASSERT_EQ(1u, _a->_marks.size());
	// A mark pairs the type of the container that set it with the value given to enable_mark.
	EXPECT_EQ(&typeid(Layer), _a->_marks [0]._type_ptr);
	EXPECT_EQ(7u, _a->_marks [0]._value);
}

TEST_F(PrimitiveContainerTest, AChildWithoutBoxIsAlwaysDisplayedWhenVisible)
{
	AutoPrimPtr<Layer> inner(new Layer);
	AutoPrimPtr<BoxChild> far(new BoxChild);
	_layer->push_back(*inner);
	inner->push_back(*far);
	// The two offsets cancel out, 5000 - 5000 = 0, so the child lies at the outer layer's origin
	// and inside the target. Culling the inner layer by its own far origin would lose it.
	inner->origin = Point(5000, 5000);
	far->size = Size(10, 10);
	far->origin = Point(-5000, -5000);
	ZaniVideo::frame(_t += 0.25);
	display_layer();
	EXPECT_EQ(1, far->_nbr_displayed) << "the layer is never culled, its child lies inside";
	// Hiding the layer hides what is in it: the child itself stays visible, yet its count remains
	// at 1.
	inner->visibility = false;
	ZaniVideo::frame(_t += 0.25);
	display_layer();
	EXPECT_EQ(1, far->_nbr_displayed);
	inner.reset();
	far.reset();
}

TEST_F(PrimitiveContainerTest, ALayerInvalidatesEverythingAndMovesByItsOrigin)
{
	_layer->origin = Point(3, 4);
	ZaniVideo::frame(_t + 0.25);
	ASSERT_FALSE(_root->_rect_arr.empty());
	// The layer is not bounded by its children: its move invalidates the infinite rectangle,
	// shifted by the new origin.
	EXPECT_EQ(Rect::_infinity + Point(3, 4), _root->_rect_arr.back());

	_root->_rect_arr.clear();
	// Seen from the root, the child goes from 0 + 3 = 3 to 10 + 3 = 13, with y at 4 both times.
	_a->origin = Point(10, 0);
	ZaniVideo::frame(_t + 0.5);
	// The old and the new place, shifted by the layer.
	EXPECT_EQ((std::vector<Rect> { Rect(3, 4, 10, 10), Rect(13, 4, 10, 10) }), _root->_rect_arr);
}

namespace
{

// A clipping layer in the root with one child.
class LayerClipTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		_root.reset(new TestContainer);
		_clip.reset(new LayerClip);
		_child.reset(new BoxChild);
		_root->push_back(*_clip);
		_clip->push_back(*_child);
		// Away from zero, so that coordinates in the layer and in the root cannot be confused.
		_clip->origin = Point(100, 100);
		_child->size = Size(20, 20);
		_t = ZaniVideo::fresh_time();
		ZaniVideo::frame(_t);
		_root->_rect_arr.clear();
	}

	void TearDown() override
	{
		_child.reset();
		_clip.reset();
		_root.reset();
		ZaniVideo::frame(ZaniVideo::fresh_time());
	}

	// Returns how often one display of the clip layer drew the child. The target is 300 x 300,
	// which leaves the layer's origin at (100, 100) well inside, and _t moves on by 0.25.
	int display_clip()
	{
		const int before = _child->_nbr_displayed;
		ZaniVideo::run_on_video([this] {
			plx_test::RecordingContext target(Size(300, 300));
			brn::zani::GraphicContext ctx(target);
			_clip->display(ctx);
		}, _t += 0.25);
		return _child->_nbr_displayed - before;
	}

	AutoPrimPtr<TestContainer> _root;
	AutoPrimPtr<LayerClip> _clip;
	AutoPrimPtr<BoxChild> _child;
	double _t = 0;
};

}  // namespace

TEST_F(LayerClipTest, TheClipRectIsTheBoxAndCutsInvalidations)
{
	_clip->clip_origin = Point(5, 5);
	_clip->clip_size = Size(10, 30);
	ZaniVideo::frame(_t += 0.25);
	// The box is in the layer's own coordinates, so the origin of 100 does not appear in it.
	EXPECT_EQ(Rect(5, 5, 10, 30), _clip->get_bounding_box());
	EXPECT_EQ(1, display_clip());

	_root->_rect_arr.clear();
	ZaniVideo::run_on_video([this] { _child->invalidate_all(); }, _t += 0.25);
	// The child covers 0 to 20 both ways, the clip 5 to 15 across and 5 to 35 down. They share 5
	// to 15 by 5 to 20, a 10 x 15 rectangle, and the layer's origin shifts it to (105, 105).
	EXPECT_EQ((std::vector<Rect> { Rect(105, 105, 10, 15) }), _root->_rect_arr);
}

TEST_F(LayerClipTest, AZeroClipDrawsNothingAndInvalidatesNothing)
{
	// One zero side is enough to make the clip empty, so each side is tried alone and then both
	// together.
	for (Size const& s : { Size(0, 30), Size(30, 0), Size(0, 0) })
	{
		_clip->clip_size = s;
		ZaniVideo::frame(_t += 0.25);
		EXPECT_EQ(0, display_clip()) << s._width << "x" << s._height;
		_root->_rect_arr.clear();
		ZaniVideo::run_on_video([this] {
			// The margin makes the child's box change and reach from -2 to 22, yet neither the
			// change nor the repaint may get through an empty clip.
			_child->set_bounding_box(Rect(0, 0, 20, 20), Margin(2, 2, 2, 2));
			_child->invalidate_all();
		}, _t += 0.25);
		EXPECT_TRUE(_root->_rect_arr.empty()) << s._width << "x" << s._height;
		// Takes the margin off again, so the next size starts from the same child box.
		ZaniVideo::run_on_video([this] { _child->set_bounding_box(Rect(0, 0, 20, 20), Margin::_zero); }, _t += 0.25);
	}
}

TEST_F(LayerClipTest, AClipOutsideTheTargetDrawsNothing)
{
	// With the layer at 100 the clip starts at 350, beyond the 300 wide target.
	_clip->clip_origin = Point(250, 0);
	_clip->clip_size = Size(10, 10);
	ZaniVideo::frame(_t += 0.25);
	EXPECT_EQ(0, display_clip());
	// Now the clip starts at 250 and lies inside the target, but the child ends at 20 in the layer
	// while the clip begins at 150.
	_clip->clip_origin = Point(150, 0);
	ZaniVideo::frame(_t += 0.25);
	EXPECT_EQ(0, display_clip()) << "the child lies outside the clip";
	// The clip from 0 to 10 overlaps the child again, and it is drawn: the two skipped displays
	// have left nothing behind that blocks it.
	_clip->clip_origin = Point(0, 0);
	ZaniVideo::frame(_t += 0.25);
	EXPECT_EQ(1, display_clip());
}
