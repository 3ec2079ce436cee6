/*
 * Builds splits with leaves that log each message they receive, then compares the log with the
 * expected deliveries. A split lays its children end to end along one axis, finds a child by
 * coordinate, and forwards messages to the children touched by the destination rectangle. Children
 * inserted or replaced pick up the shown state of the split, and removed ones are hidden and lose
 * their father. Nodes are owned by the tests, so a node has to leave its split, or the split has
 * to go first, before the node is destroyed.
 */
#include "TestControls.h"

#include "pengui/BackgroundSplit.h"
#include "pengui/CtrlGroupSplit.h"
#include "pengui/Invalidate.h"
#include "pengui/MessageDown.h"
#include "pengui/MouseClick.h"
#include "pengui/ShowObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

using pengui::Coord2D;
using pengui::Rect;
using pengui::SPTreeSplit;
using pengui_test::Log;

// A leaf that logs what reaches it and may act while it is delivered to.
class LogNode : public pengui::CtrlGroupNodeInterface
{
public:
	LogNode(Log& log, std::string name) : _log(log), _name(std::move(name)) {}
	std::function<void ()> _action;

protected:
	int do_send_message(pengui::MessageInterface& msg) override
	{
		_log.push_back(_name + ":" + pengui_test::describe(msg));
		if (_action)
		{
			// The action is taken out of the member before it runs, so the call does not rely on
			// _action while it reshapes the split around this node.
			auto action = std::move(_action);
			action();
		}
		return 7;   // splits never pass answers on
	}

private:
	Log& _log;
	std::string _name;
};

// Three bands along x: 0..99, 100..149 and 150..349. The split is declared after the nodes and so
// is destroyed before them, which lets it detach them while they still exist.
class SplitTest : public ::testing::Test
{
protected:
	SplitTest()
	{
		_split.push_back(_n0, 100);
		_split.push_back(_n1, 50);
		_split.push_back(_n2, 200);
		_split.refresh_coord(Coord2D(0, 0));
		_log.clear();
	}

	Log _log;
	LogNode _n0 { _log, "n0" };
	LogNode _n1 { _log, "n1" };
	LogNode _n2 { _log, "n2" };
	pengui::CtrlGroupSplit _split { SPTreeSplit::Type_X };
};

TEST_F(SplitTest, IndexByCoordinateFollowsTheExtents)
{
	struct Case { int x; int index; };
	// A band includes its start but not its end, so 100 belongs to index 1. Coordinates before the
	// first or past the last band fall to the nearest one, and y has no effect.
	Case const case_arr[] = { { 99, 0 }, { 100, 1 }, { 149, 1 }, { 150, 2 }, { 1000, 2 }, { -5, 0 } };
	for (auto const& c : case_arr)
	{
		EXPECT_EQ(_split.get_subdiv_index_by_coord(Coord2D(c.x, 12345)), c.index) << c.x;
	}
	EXPECT_EQ(_split.get_total_offset_to(0), 0);
	EXPECT_EQ(_split.get_total_offset_to(2), 150);
}

TEST_F(SplitTest, TilesReachTheSubdivisionsBetweenTheirCorners)
{
	struct Case { Rect tile; Log expected; };
	Case const case_arr[] = {
		{ Rect(0, 0, 256, 256), { "n0:Hide(0,0,256,256)", "n1:Hide(0,0,256,256)", "n2:Hide(0,0,256,256)" } },
		// The right edge taken as a point reaches the next band too.
		{ Rect(100, 0, 150, 256), { "n1:Hide(100,0,150,256)", "n2:Hide(100,0,150,256)" } },
		{ Rect(120, 5, 120, 5), { "n1:Hide(120,5,120,5)" } },
	};
	for (auto const& c : case_arr)
	{
		_log.clear();
		pengui::ShowObject msg(c.tile, false);
		// The result is 0 although the leaves return 7, so a forwarded answer would show up here.
		EXPECT_EQ(_split.send_message(msg), 0);
		EXPECT_EQ(_log, c.expected);
	}
}

TEST_F(SplitTest, EraseDuringDeliveryStopsItChangeDoesNot)
{
	// Node 0 removes itself while being shown. It receives the Hide that goes with removal, and
	// nodes 1 and 2 get nothing, as delivery ends there.
	_n0._action = [this] { _split.erase(0); };
	pengui::ShowObject msg(pengui::MessageDown::BROADCAST, true);
	_split.send_message(msg);
	EXPECT_EQ(_log, (Log { "n0:Show(-32000,-32000,32000,32000)", "n0:Hide(-32000,-32000,32000,32000)" }));
	EXPECT_EQ(_split.get_nbr_subdivs(), 2);

	LogNode fresh(_log, "new");
	_log.clear();
	// After the erase, _n1 is index 0 and _n2 index 1. The replacement shows the new node once by
	// itself, and the delivery still under way then reaches it a second time.
	_n1._action = [&] { _split.change(fresh, 60, 1); };
	_split.send_message(msg);
	EXPECT_EQ(_log, (Log {
		"n1:Show(-32000,-32000,32000,32000)", "n2:Hide(-32000,-32000,32000,32000)",
		"new:Show(-32000,-32000,32000,32000)", "new:Show(-32000,-32000,32000,32000)" }));
	EXPECT_EQ(_n2.get_father(), nullptr);
	// _n1 now starts at 0 with an extent of 50, so the next child starts at 50.
	EXPECT_EQ(fresh.get_coord(), Coord2D(50, 0));
	_split.erase(1);   // owners remove a node before destroying it
}

TEST_F(SplitTest, IndicesOutsideTheListAreRefused)
{
	LogNode other(_log, "o");
	EXPECT_EQ(_split.erase(3), -1);
	EXPECT_EQ(_split.erase(-1), -1);
	EXPECT_EQ(_split.change(other, 10, 3), -1);
	EXPECT_EQ(_split.insert(other, 10, 4), -1);
	EXPECT_EQ(other.get_father(), nullptr);
	EXPECT_TRUE(_log.empty());
	// Insertion accepts one index more than erase and change: 3 equals the count and appends. The
	// result 4 matches the new number of children.
	EXPECT_EQ(_split.insert(other, 10, 3), 4);
	EXPECT_EQ(_split.erase(3), 0);
}

TEST(SPTreeSplit, PlacesChildrenAlongYAndKeepsTheCrossExtent)
{
	Log log;
	LogNode a(log, "a");
	LogNode b(log, "b");
	pengui::BackgroundSplit split(SPTreeSplit::Type_Y);
	split.push_back(a, 30);
	split.push_back(b, 40);
	split.refresh_coord(Coord2D(10, 20));
	EXPECT_EQ(a.get_coord(), Coord2D(10, 20));
	// Offsets add up from the split's origin: 20 + 30 = 50 for b, and 50 + 40 = 90 for the bottom
	// of the area. Along x both children share the origin 10.
	EXPECT_EQ(b.get_coord(), Coord2D(10, 50));
	EXPECT_EQ(split.get_area(), Rect(10, 20, 536870911, 90));
	EXPECT_EQ(split.get_subdiv_index_by_coord(Coord2D(999, 49)), 0);
	EXPECT_EQ(split.get_subdiv_index_by_coord(Coord2D(-999, 50)), 1);
}

TEST(SPTreeSplit, NewChildrenTakeTheSplitsShownState)
{
	Log log;
	LogNode a(log, "a");
	LogNode b(log, "b");
	pengui::CtrlGroupSplit split;
	// Built without a type, the split reports -1, and with no children a lookup has no index to
	// give and also returns -1.
	EXPECT_EQ(split.get_type(), -1);
	EXPECT_EQ(split.get_subdiv_index_by_coord(Coord2D(0, 0)), -1);
	split.push_back(a, 10);
	pengui::ShowObject show(pengui::MessageDown::BROADCAST, true);
	split.send_message(show);
	EXPECT_TRUE(split.is_shown());
	log.clear();
	split.push_back(b, 10);
	EXPECT_EQ(log, Log { "b:Show(-32000,-32000,32000,32000)" });
	EXPECT_EQ(b.get_father(), &split);
}

TEST(SPTreeSplit, OneSubdivisionTakesEveryDestination)
{
	Log log;
	LogNode a(log, "a");
	pengui::CtrlGroupSplit split(SPTreeSplit::Type_X);
	split.push_back(a, 10);
	split.refresh_coord(Coord2D(0, 0));
	log.clear();
	// The point lies far beyond the 10-pixel extent, but a lone child is still the nearest band
	// and gets the message.
	pengui::ShowObject msg(Rect(5000, 5000, 5000, 5000), true);
	split.send_message(msg);
	EXPECT_EQ(log.size(), 1u);
}

TEST(SPTreeSplit, DestroyedSplitDetachesItsChildren)
{
	Log log;
	LogNode a(log, "a");
	{
		pengui::CtrlGroupSplit split;
		split.push_back(a, 10);
		EXPECT_EQ(a.get_father(), &split);
	}
	EXPECT_EQ(a.get_father(), nullptr);
	// With the father gone, a message meant to travel up has nowhere to go and the node answers
	// -1.
	pengui::Invalidate up(0, 0, 1, 1);
	EXPECT_EQ(a.send_message(up), -1);
}

}  // namespace
