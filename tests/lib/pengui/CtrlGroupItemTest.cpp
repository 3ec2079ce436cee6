/*
 * Checks how a control group passes messages on, places its members and copes with members that
 * vanish. Controls write each message they get to a shared log, and the tests compare its order:
 * clicks go from the topmost control down and stop at a non-zero answer, drawing goes from the
 * bottom up. The log is cleared after the set-up, because adding and showing controls writes to it
 * as well.
 */
#include "TestControls.h"

#include "pengui/CtrlGroupItem.h"
#include "pengui/MouseClick.h"
#include "pengui/Redraw.h"
#include "pengui/RenderingBufferInterface.h"
#include "pengui/ShowObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using pengui::Coord2D;
using pengui::Rect;
using pengui_test::Log;
using pengui_test::LogControl;

// Stands in for a real drawing surface: the tests look at which controls get the message, not at
// pixels, so one pixel and an empty blit suffice.
class NullBuffer : public pengui::RenderingBufferInterface
{
public:
	NullBuffer() : RenderingBufferInterface(Coord2D(1, 1)) {}
	pengui::AlphaRGB* get_data_ptr() override { return &_pix; }
	void blit(Coord2D const&, Coord2D const&) override {}

private:
	pengui::AlphaRGB _pix;
};

pengui::MouseClick make_click(int x, int y)
{
	// The area is reduced to the single point (x, y), so a hit depends on that point alone.
	return pengui::MouseClick(Rect(x, y, x, y), Coord2D(x, y), pengui::MouseMessage::MouseState_LEFT,
	                          pengui::MouseMessage::AltKeys_NONE, pengui::MouseMessage::MouseState_RELEASED);
}

// Two overlapping controls and a sub-group with its own control, shown at (10, 10).
class GroupTest : public ::testing::Test
{
protected:
	GroupTest()
	{
		// A new group is hidden and would tell its controls so as they are added; showing it first
		// makes them visible from the start.
		pengui::ShowObject show(pengui::MessageDown::BROADCAST, true);
		_group.send_message(show);
		_group.push_back(_sub);
		_sub.push_back(_under);
		_group.push_back(_low);
		_group.push_back(_high);
		_group.refresh_coord(Coord2D(10, 10));
		_log.clear();
	}

	Log _log;
	pengui::CtrlGroupItem _group;
	pengui::CtrlGroupItem _sub;
	LogControl _low { _log, "low", Rect(0, 0, 50, 50) };
	LogControl _high { _log, "high", Rect(20, 20, 60, 60) };
	LogControl _under { _log, "under", Rect(0, 0, 100, 100) };
};

TEST_F(GroupTest, ClicksReachOverlappingControlsTopmostFirst)
{
	// The point lies in all three: low covers 10 to 60 in the window, high 30 to 70 and under 10
	// to 110. The sub-group was added first, so its control comes last.
	auto click = make_click(35, 35);
	EXPECT_EQ(_group.send_message(click), 0);
	EXPECT_EQ(_log, (Log { "high:MouseClick(35,35,35,35)", "low:MouseClick(35,35,35,35)",
	                       "under:MouseClick(35,35,35,35)" }));
}

TEST_F(GroupTest, NonZeroAnswerKeepsTheClickFromTheControlsBelow)
{
	_high._click_answer = 5;
	auto click = make_click(35, 35);
	// The answer of the control that stopped the click becomes the answer of the group.
	EXPECT_EQ(_group.send_message(click), 5);
	EXPECT_EQ(_log, Log { "high:MouseClick(35,35,35,35)" });
}

TEST_F(GroupTest, RightAndBottomEdgesAreNotHit)
{
	// low spans window (10, 10) to (60, 60), exclusive.
	auto edge = make_click(60, 20);
	_group.send_message(edge);
	auto bottom = make_click(20, 60);
	_group.send_message(bottom);
	// The log need not be empty, because under is larger and contains both points. Only lines that
	// begin with the name of low count as a failure.
	for (auto const& line : _log)
	{
		EXPECT_EQ(line.rfind("low", 0), std::string::npos) << line;
	}
}

TEST_F(GroupTest, DrawingGoesBottomFirst)
{
	NullBuffer buf;
	pengui::Redraw redraw(buf, Rect(0, 0, 256, 256));
	_group.send_message(redraw);
	EXPECT_EQ(_log, (Log { "under:Redraw(0,0,256,256)", "low:Redraw(0,0,256,256)",
	                       "high:Redraw(0,0,256,256)" }));
}

// Erases its own control from the group while drawing.
class SelfEraser : public LogControl
{
public:
	using LogControl::LogControl;
	pengui::CtrlGroupItem* _grp = nullptr;

protected:
	int redraw(pengui::Redraw& msg) override
	{
		// Logs first, so that the redraw line comes before the hide line caused by the erasing.
		LogControl::redraw(msg);
		_grp->erase(*this);
		return 0;
	}
};

TEST_F(GroupTest, ListChangeDuringAWalkEndsIt)
{
	SelfEraser eraser(_log, "eraser", Rect(0, 0, 10, 10));
	_group.erase(_low);
	_group.erase(_high);
	_group.push_back(eraser);
	// Put back above the eraser, to have a control the walk would reach next if it went on. The
	// expected log has no redraw line for it.
	_group.push_back(_high);
	_group.refresh_coord(Coord2D(10, 10));
	eraser._grp = &_group;
	_log.clear();

	NullBuffer buf;
	pengui::Redraw redraw(buf, Rect(0, 0, 256, 256));
	_group.send_message(redraw);
	EXPECT_EQ(_log, (Log { "under:Redraw(0,0,256,256)", "eraser:Redraw(0,0,256,256)", "eraser:Hide" }));
	// Only high is left. The sub-group is still there but does not count as a control.
	EXPECT_EQ(_group.get_nbr_controls(), 1);
	EXPECT_EQ(eraser.get_group(), nullptr);
}

TEST_F(GroupTest, UnplacedControlIsNeverHit)
{
	// The box of a default-built checker stands for a control whose box was never set.
	LogControl unboxed(_log, "unboxed", pengui::BoundingBoxDefaultChecker().get_box());
	_group.push_back(unboxed);
	EXPECT_EQ(_log, Log { "unboxed:Show" });
	_log.clear();
	// The group is already shown, so this must not log anything more for the control either.
	pengui::ShowObject show(pengui::MessageDown::BROADCAST, true);
	_group.send_message(show);
	auto click = make_click(10, 10);
	_group.send_message(click);
	for (auto const& line : _log)
	{
		EXPECT_EQ(line.rfind("unboxed", 0), std::string::npos) << line;
	}
	// The control is local and goes before the fixture's group, so it is taken out by hand.
	_group.erase(unboxed);
}

TEST_F(GroupTest, EraseOfAStrangerSendsNothing)
{
	LogControl stranger(_log, "s", Rect(0, 0, 1, 1));
	pengui::CtrlGroupItem other;
	// Tries the three forms of erase: a control and a group that were never added, and an index
	// past the end. Each answers -1.
	EXPECT_EQ(_group.erase(stranger), -1);
	EXPECT_EQ(_group.erase(other), -1);
	EXPECT_EQ(_group.erase(5), -1);
	EXPECT_TRUE(_log.empty());
}

TEST(CtrlGroupItem, PlacesControlsAndOverlaysSubGroups)
{
	Log log;
	pengui::CtrlGroupItem group;
	pengui::CtrlGroupItem sub;
	LogControl ctrl(log, "c", Rect(0, 0, 5, 5));
	ctrl.set_rel_coord(Coord2D(3, 4));
	group.push_back(sub);
	// A hidden group tells its new controls they are hidden.
	sub.push_back(ctrl);
	EXPECT_EQ(log, Log { "c:Hide" });
	group.refresh_coord(Coord2D(100, 200));
	// The sub-group has no offset of its own and takes its father's coordinates; the control adds
	// its (3, 4) to them.
	EXPECT_EQ(sub.get_coord(), Coord2D(100, 200));
	EXPECT_EQ(ctrl.get_coord(), Coord2D(103, 204));
}

TEST(CtrlGroupItem, AnErasedSubGroupForgetsItsFather)
{
	pengui::CtrlGroupItem group;
	pengui::CtrlGroupItem sub;
	group.push_back(sub);
	EXPECT_EQ(&group, sub.get_father());
	EXPECT_EQ(0, group.erase(sub));
	EXPECT_EQ(nullptr, sub.get_father());
	// A second erase finds nothing, which shows that the first removed it from the list.
	EXPECT_EQ(-1, group.erase(sub));
}

// Whichever goes first, the others forget it: a control whose group went
// sends upward to nobody; a group whose control or sub-group went walks
// only what is left; a sub-group whose group went has no father.
TEST(CtrlGroupItem, WhateverGoesFirstIsForgotten)
{
	enum What { GROUP, SUB, CTRL };
	struct Case
	{
		What first;
		Log want;  // after a redraw of what is left
	};
	const Case cases[] = {
		{ GROUP, Log { "c:Redraw(0,0,5,5)" } },
		{ SUB, Log { "top:Redraw(0,0,5,5)" } },
		{ CTRL, Log { "top:Redraw(0,0,5,5)" } },
	};
	for (Case const& c : cases)
	{
		Log log;
		auto group = std::make_unique<pengui::CtrlGroupItem>();
		auto sub = std::make_unique<pengui::CtrlGroupItem>();
		auto ctrl = std::make_unique<LogControl>(log, "c", Rect(0, 0, 5, 5));
		// Declared after the group, so it is destroyed before it unless the case resets the group
		// first.
		LogControl top(log, "top", Rect(0, 0, 5, 5));
		pengui::ShowObject show(pengui::MessageDown::BROADCAST, true);
		group->send_message(show);
		group->push_back(*sub);
		group->push_back(top);
		sub->push_back(*ctrl);
		group->refresh_coord(Coord2D(0, 0));
		switch (c.first)
		{
		case GROUP: group.reset(); break;
		case SUB: sub.reset(); break;
		case CTRL: ctrl.reset(); break;
		}
		// Messages sent while the first one was destroyed are not part of what is compared.
		log.clear();
		NullBuffer buf;
		pengui::Redraw redraw(buf, Rect(0, 0, 5, 5));
		// With the top group gone, the redraw has to start at the sub-group, which still holds its
		// control.
		if (c.first == GROUP)
		{
			EXPECT_EQ(nullptr, top.get_group());
			EXPECT_EQ(nullptr, sub->get_father());
			sub->send_message(redraw);
			// Upward through the sub-group to nobody.
			ctrl->refresh_display();
		}
		else
		{
			group->send_message(redraw);
		}
		EXPECT_EQ(c.want, log) << int(c.first);
		if (c.first == SUB)
		{
			EXPECT_EQ(nullptr, ctrl->get_group());
			// The control has no group left to pass the request to; the call must simply return.
			ctrl->refresh_display();
		}
	}
}

}  // namespace
