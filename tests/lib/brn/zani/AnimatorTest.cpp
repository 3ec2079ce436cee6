/*
 * Checks which listeners the animator ticks in a refresh, and in what order, while they come and
 * go. The tests pass their inserts and erases to run_on_video with a time, and a ticked listener
 * adds its index to one shared list that is then compared with the expected order. A listener can
 * also carry a hook that changes the animator's set in the middle of a tick.
 */
#include "ZaniTestKit.h"

#include "brn/zani/Animator.h"
#include "brn/zani/AnimatorListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using brn::zani::Animator;
using plx_test::ZaniVideo;

namespace
{

// Shared by the listeners and longer-lived than a single test, so SetUp has to clear it.
std::vector<int> g_ticked;

// Listeners in one array, so their addresses follow their indexes.
class Listener
:	public brn::zani::AnimatorListener
{
public:
	void tick(double time) override
	{
		// Recorded before the hook runs, so a listener that erases itself still counts for this
		// tick.
		g_ticked.push_back(_index);
		_time = time;
		if (_on_tick)
		{
			_on_tick();
		}
	}

	int _index = 0;
	double _time = 0;
	std::function<void()> _on_tick;
};

class AnimatorTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		g_ticked.clear();
		for (int i = 0; i < 4; ++i)
		{
			_l [i]._index = i;
		}
		_t = ZaniVideo::fresh_time();
	}

	void TearDown() override
	{
		// The animator is one shared instance and outlives the test, but the listeners do not. All
		// four are erased, inserted or not, and another frame runs before the array goes away.
		ZaniVideo::run_on_video([this] {
			for (Listener& l : _l)
			{
				Animator::use_instance().erase(l);
			}
		}, _t + 50);
		ZaniVideo::frame(_t + 51);
	}

	Animator& anim() { return Animator::use_instance(); }

	Listener _l [4];
	double _t = 0;
};

}  // namespace

TEST_F(AnimatorTest, ListenersInsertedByATransactionAreTickedInTheSameRefreshInAddressOrder)
{
	ZaniVideo::run_on_video([this] { anim().insert(_l [2]); anim().insert(_l [0]); }, _t);
	EXPECT_EQ((std::vector<int> { 0, 2 }), g_ticked);
	EXPECT_EQ(_t, _l [0]._time);
	EXPECT_EQ(_t, anim().get_time());
}

TEST_F(AnimatorTest, ListenerErasingItselfIsGoneAfterItsTick)
{
	_l [1]._on_tick = [this] { anim().erase(_l [1]); };
	ZaniVideo::run_on_video([this] { anim().insert(_l [1]); }, _t);
	ZaniVideo::step(_t + 1);
	EXPECT_EQ((std::vector<int> { 1 }), g_ticked);
	bool present = true;
	const size_t size0 = anim().size();
	ZaniVideo::run_on_video([&] { present = anim().is_active(_l [1]); }, _t + 2);
	EXPECT_FALSE(present);
	EXPECT_EQ(size0, anim().size());
}

TEST_F(AnimatorTest, EraseThenInsertBeforeTheTickKeepsTheListener)
{
	// The last call wins: listener 0 is ticked at _t and again at _t + 1.
	ZaniVideo::run_on_video([this] { anim().insert(_l [0]); anim().erase(_l [0]); anim().insert(_l [0]); }, _t);
	ZaniVideo::step(_t + 1);
	EXPECT_EQ((std::vector<int> { 0, 0 }), g_ticked);
}

TEST_F(AnimatorTest, EraseOfAStrangerTicksNothingAndLeavesNothing)
{
	ZaniVideo::step(_t);
	// Compared with an earlier size instead of zero, since the shared animator may hold listeners
	// from elsewhere.
	const size_t size0 = anim().size();
	ZaniVideo::run_on_video([this] { anim().erase(_l [3]); }, _t + 1);
	EXPECT_TRUE(g_ticked.empty());
	EXPECT_EQ(size0, anim().size());
	EXPECT_EQ(_t + 1, anim().get_time());
}

TEST_F(AnimatorTest, ListenersInsertedOrErasedMidWalkFollowTheirAddresses)
{
	// 1 inserts 0 (below: next tick) and 3 (above: this tick) and erases 2
	// (not yet ticked: skipped).
	_l [1]._on_tick = [this] {
		anim().insert(_l [0]);
		anim().insert(_l [3]);
		anim().erase(_l [2]);
		_l [1]._on_tick = nullptr;
	};
	ZaniVideo::run_on_video([this] { anim().insert(_l [1]); anim().insert(_l [2]); }, _t);
	EXPECT_EQ((std::vector<int> { 1, 3 }), g_ticked);
	g_ticked.clear();
	// The hook has cleared itself, so this tick changes nothing and shows the settled set: 0 has
	// joined and 2 stays away.
	ZaniVideo::step(_t + 1);
	EXPECT_EQ((std::vector<int> { 0, 1, 3 }), g_ticked);
}
