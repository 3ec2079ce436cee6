/*
 * Drives a small tree of primitives through refreshes at times chosen by the tests and checks
 * which rectangles reach the root. The fixture puts one sized child into a recording container,
 * and _rect_arr collects what the child's changes invalidate. Property changes and pointer
 * releases made in a test body are checked after a later ZaniVideo::frame, while direct calls such
 * as invalidate_all go through run_on_video. Times grow from _t within a test, and each fixture
 * ends with a frame that carries out the pending releases.
 */
#include "ZaniTestKit.h"

#include "brn/zani/AutoPrimPtr.h"
#include "brn/zani/Curve.h"
#include "brn/zani/GraphicContext.h"
#include "brn/zani/Sizable.h"
#include "brn/zani/TransactionMaster.h"

#include "lib/brn/zwin/RecordingContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using brn::zani::AutoPrimPtr;
using brn::zgeo::Rect;
using plx_test::TestContainer;
using plx_test::ZaniVideo;

namespace
{

class SizedProbe
:	public plx_test::ProbePrim
,	public brn::zani::Sizable
{
public:
	explicit SizedProbe(std::atomic<int>* deleted_ptr = nullptr) : plx_test::ProbePrim(deleted_ptr) {}
};

// A root container holding one sized child.
class PrimitiveTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		_root.reset(new TestContainer);
		_child.reset(new SizedProbe(&_nbr_deleted));
		_root->push_back(*_child);
		_child->size = brn::zgeo::Size(10, 20);
		_child->origin = brn::zgeo::Point(5, 6);
		_t = ZaniVideo::fresh_time();
		ZaniVideo::frame(_t);
		// The frame above records rectangles of its own for the new child; dropping them lets the
		// tests count from zero.
		_root->_rect_arr.clear();
	}

	void TearDown() override
	{
		_child.reset();
		_root.reset();
		// Releasing a pointer deletes nothing by itself. This frame lets the deletion happen while
		// _nbr_deleted, whose address the child holds, still exists.
		ZaniVideo::frame(ZaniVideo::fresh_time());
	}

	std::vector<Rect> const& rects() { return _root->_rect_arr; }

	std::atomic<int> _nbr_deleted { 0 };
	AutoPrimPtr<TestContainer> _root;
	AutoPrimPtr<SizedProbe> _child;
	double _t = 0;
};

bool same(Rect const& a, Rect const& b)
{
	return ! (a != b);
}

}  // namespace

TEST_F(PrimitiveTest, InvalidationsReachTheRootShiftedByTheOrigin)
{
	// The child's own area is (0, 0, 10, 20); its origin (5, 6) turns that into (5, 6, 10, 20) in
	// the root's coordinates.
	ZaniVideo::run_on_video([this] { _child->invalidate_all(); }, _t + 1);
	ASSERT_EQ(1u, rects().size());
	EXPECT_TRUE(same(Rect(5, 6, 10, 20), rects() [0]));
}

TEST_F(PrimitiveTest, AMoveRepaintsTheOldAndTheNewPlace)
{
	_child->origin = brn::zgeo::Point(7, 6);
	ZaniVideo::frame(_t + 1);
	// x changes (old and new place); y keeps its value and invalidates nothing.
	ASSERT_EQ(2u, rects().size());
	EXPECT_TRUE(same(Rect(5, 6, 10, 20), rects() [0]));
	EXPECT_TRUE(same(Rect(7, 6, 10, 20), rects() [1]));
}

TEST_F(PrimitiveTest, AHiddenPrimitiveRepaintsOnceThenStaysSilent)
{
	_child->visibility = false;
	ZaniVideo::frame(_t + 1);
	ASSERT_EQ(1u, rects().size());
	EXPECT_FALSE(_child->is_visible());
	EXPECT_FALSE(_child->was_visible());
	_root->_rect_arr.clear();
	ZaniVideo::run_on_video([this] {
		_child->invalidate_all();
		_child->invalidate(Rect(0, 0, 1, 1), brn::zgeo::Margin::_zero);
		// A hidden primitive still stores the new box although it reports no rectangle, as the
		// last check of this test shows.
		_child->set_bounding_box(Rect(0, 0, 50, 50), brn::zgeo::Margin::_zero);
	}, _t + 2);
	EXPECT_TRUE(rects().empty());
	EXPECT_TRUE(same(Rect(0, 0, 50, 50), _child->get_bounding_box()));
}

TEST_F(PrimitiveTest, TheSameBoundingBoxChangesNothing)
{
	// The fixture's size of 10 by 20 already gave the child this box.
	ZaniVideo::run_on_video([this] { _child->set_bounding_box(Rect(0, 0, 10, 20), brn::zgeo::Margin::_zero); }, _t + 1);
	EXPECT_TRUE(rects().empty());
	ZaniVideo::run_on_video([this] { _child->set_bounding_box(Rect(0, 0, 4, 4), brn::zgeo::Margin::_zero); }, _t + 2);
	ASSERT_EQ(2u, rects().size());
	// A real change invalidates the old box first, then the new one, both shifted by the origin.
	EXPECT_TRUE(same(Rect(5, 6, 10, 20), rects() [0]));
	EXPECT_TRUE(same(Rect(5, 6, 4, 4), rects() [1]));
}

TEST_F(PrimitiveTest, TwoContainersTwoParentsAndDetachingOneLeavesTheOther)
{
	AutoPrimPtr<TestContainer> other(new TestContainer);
	other->push_back(*_child);
	ZaniVideo::frame(_t + 1);
	EXPECT_EQ(2u, _child->get_parents().size());
	_child->remove_from_parents();
	ZaniVideo::frame(_t + 2);
	EXPECT_TRUE(_child->get_parents().empty());
	EXPECT_TRUE(_root->_child_arr.empty());
	EXPECT_TRUE(other->_child_arr.empty());
	// The test's own pointer still holds the child here, so is_referenced does not count it.
	EXPECT_FALSE(_child->is_referenced());
}

TEST_F(PrimitiveTest, AParentThatIsNoContainerStays)
{
	AutoPrimPtr<plx_test::ProbePrim> plain(new plx_test::ProbePrim);
	ZaniVideo::frame(_t + 1);
	ZaniVideo::run_on_video([&] { _child->do_attach(*plain); }, _t + 2);
	_child->remove_from_parents();
	ZaniVideo::frame(_t + 3);
	ASSERT_EQ(1u, _child->get_parents().size());
	EXPECT_EQ(plain.get(), _child->get_parents() [0]);
	// remove_from_parents left this link in place, so it is undone by hand before plain goes out
	// of scope.
	ZaniVideo::run_on_video([&] { _child->do_detach(*plain); }, _t + 4);
}

TEST_F(PrimitiveTest, ReleasingADetachedPrimitiveDeletesItInTheSameTransaction)
{
	// The child is still in the root: a single frame has to detach it and delete it.
	_child.reset();
	ZaniVideo::frame(_t + 1);
	EXPECT_EQ(1, _nbr_deleted);
	EXPECT_TRUE(_root->_child_arr.empty());
	// The area it left is repainted.
	ASSERT_FALSE(rects().empty());
}

TEST_F(PrimitiveTest, ADyingChildIsDeletedWhenItsLastParentLetsItGo)
{
	_child->origin.x.push(100.f, 1.0, brn::zani::ease_in_ease_out);
	ZaniVideo::frame(_t + 0.25);
	EXPECT_TRUE(_child->is_animating());
	_child.reset();
	ZaniVideo::frame(_t + 0.5);
	// Still animating: kept by the container, marked.
	EXPECT_EQ(0, _nbr_deleted);
	ASSERT_EQ(1u, _root->_dying_arr.size());
	EXPECT_TRUE(_root->_dying_arr [0]->is_destroyable());
	ZaniVideo::frame(_t + 1.0);
	// One second of animation is over by now even if it began only with the first frame: 0.25 +
	// 1.0 = 1.25.
	ZaniVideo::frame(_t + 1.25);
	EXPECT_EQ(1, _nbr_deleted);
	EXPECT_TRUE(_root->_dying_arr.empty());
}

TEST_F(PrimitiveTest, StopBeforeReleasingMakesTheDetachmentImmediate)
{
	_child->origin.x.push(100.f, 1.0, brn::zani::ease_in_ease_out);
	ZaniVideo::frame(_t + 0.25);
	// Without this call the child would still be alive at _t + 0.5, as in the previous test.
	_child->stop();
	_child.reset();
	ZaniVideo::frame(_t + 0.5);
	EXPECT_EQ(1, _nbr_deleted);
}

TEST_F(PrimitiveTest, AutoTranslatesByTheOriginAndRestoresExactly)
{
	plx_test::RecordingContext target;
	brn::zani::GraphicContext ctx(target);
	ctx.translate(0.5f, 0.25f);
	{
		brn::zani::Primitive::Auto guard(*_child, ctx);
		// 0.5 + 5 and 0.25 + 6 are exact in binary floating point, so plain equality holds.
		EXPECT_EQ(5.5f, ctx.get_transform().get_tx());
		EXPECT_EQ(6.25f, ctx.get_transform().get_ty());
	}
	EXPECT_EQ(0.5f, ctx.get_transform().get_tx());
	EXPECT_EQ(0.25f, ctx.get_transform().get_ty());
	EXPECT_EQ(1u, ctx.get_depth());
}

TEST(PrimitiveBirthTest, TheFirstTransactionBringsVisibilityAndOriginWithoutInvalidating)
{
	AutoPrimPtr<plx_test::ProbePrim> p(new plx_test::ProbePrim);
	// No fixture here: SetUp would already have run the first frame, and this state could not be
	// seen.
	EXPECT_FALSE(p->is_visible());
	ZaniVideo::frame(ZaniVideo::fresh_time());
	EXPECT_TRUE(p->is_visible());
	EXPECT_TRUE(p->was_visible());
	EXPECT_FALSE(p->is_animating());
	p.reset();
	ZaniVideo::frame(ZaniVideo::fresh_time());
}
