/*
 * Checks the portable window without a platform behind it: redraw tiles, the order of open and
 * close messages, mouse capture, timer ids, and the fan-out of one timer to several clients. Stubs
 * for the rendering buffer, the two roots and the platform window append text to one shared log,
 * so a test checks an order of calls by comparing the whole log. Messages go down from the window
 * into LogRoot::do_send_message() and climb from a root to BareWindow::send_message(). Tests that
 * have their own handlers give them a separate local log, which keeps client calls apart from
 * window traffic.
 */
#include "TestControls.h"

#include "pengui/BackgroundNodeInterface.h"
#include "pengui/ClearTimer.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/CtrlGroupNodeInterface.h"
#include "pengui/Invalidate.h"
#include "pengui/MenuRequest.h"
#include "pengui/Notify.h"
#include "pengui/RenderingBufferInterface.h"
#include "pengui/SetTimer.h"
#include "pengui/ShowObject.h"
#include "pengui/TimerMultiClient.h"
#include "pengui/WindowInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using pengui::Coord2D;
using pengui::Rect;
using pengui_test::Log;

// Its 256 x 256 size is what sets the tile size. Only one pixel stands behind get_data_ptr(), so
// this buffer must be used with roots that draw nothing.
class LogBuffer : public pengui::RenderingBufferInterface
{
public:
	explicit LogBuffer(Log& log) : RenderingBufferInterface(Coord2D(256, 256)), _log(log) {}
	pengui::AlphaRGB* get_data_ptr() override { return &_pix; }
	void blit(Coord2D const& pos, Coord2D const& size) override
	{
		_log.push_back("blit(" + std::to_string(pos.x) + "," + std::to_string(pos.y) + " "
		               + std::to_string(size.x) + "x" + std::to_string(size.y) + ")");
	}

private:
	Log& _log;
	pengui::AlphaRGB _pix;
};

// Stands for either root of the window, hence the template on the node interface. It keeps a
// reference to the log, which must outlive it.
template <class Base>
class LogRoot : public Base
{
public:
	LogRoot(Log& log, std::string name) : _log(log), _name(std::move(name)) {}

protected:
	// Receives what the window sends down. A message given to send_message() to go up does not
	// pass here, so it leaves no line with this root's name.
	int do_send_message(pengui::MessageInterface& msg) override
	{
		_log.push_back(_name + ":" + pengui_test::describe(msg));
		return 0;
	}

private:
	Log& _log;
	std::string _name;
};

// The portable window alone; upward messages are logged and answered 0.
class BareWindow : public pengui::WindowInterface
{
public:
	explicit BareWindow(Log& log) : WindowInterface(Coord2D(400, 300)), _log(log) {}
	int send_message(pengui::MessageInterface& msg) override
	{
		_log.push_back("win:" + pengui_test::describe(msg));
		// The timer is registered before the answer is given, so a refusal set through
		// _timer_answer is seen by the sender only: the id is in the window's table all the same.
		if (auto const* p = dynamic_cast<pengui::SetTimer*>(&msg))
		{
			set_timer(p->get_id(), p->get_target());
			return _timer_answer;
		}
		if (auto const* p = dynamic_cast<pengui::ClearTimer*>(&msg))
		{
			// Passes on the result of the lookup: 0 for a running timer, -1 for an unknown id.
			return clear_timer(p->get_id());
		}
		return dynamic_cast<pengui::MenuRequest*>(&msg) ? -1 : 0;
	}
	// Results a test can force on do_open() and on SetTimer requests. 0 means success.
	int _open_answer = 0;
	int _timer_answer = 0;

protected:
	// Logs before answering, so a failed opening still leaves its "do_open" line.
	int do_open(void*) override { _log.push_back("do_open"); return _open_answer; }
	int do_close() override { _log.push_back("do_close"); return 0; }

private:
	Log& _log;
};

class WindowTest : public ::testing::Test
{
protected:
	WindowTest()
	{
		_win.set_rd_buf(&_buf);
		_win.set_background_root(_bkg);
		_win.set_ctrl_group_root(_ctrl);
	}

	// The log comes first because the other members bind to it. The window comes last, so it is
	// destroyed first and can still detach roots that exist.
	Log _log;
	LogBuffer _buf { _log };
	LogRoot<pengui::BackgroundNodeInterface> _bkg { _log, "bkg" };
	LogRoot<pengui::CtrlGroupNodeInterface> _ctrl { _log, "ctl" };
	BareWindow _win { _log };
};

// Tiles start at the corner of the zone, not at multiples of 256: x from 10 to 310 gives 10-266
// and 266-310, widths 256 and 44. Within a column y advances first, then x moves on. RedrawBegin
// and RedrawEnd carry the whole zone, Redraw only the tile, and in each tile the background is
// drawn before the controls and the blit. Zones are not clipped to the 400 x 300 window: the
// second case runs down to y = 600.
TEST_F(WindowTest, RedrawIsCutIntoTilesColumnByColumn)
{
	struct Case { Rect zone; Log expected; };
	Case const case_arr[] = {
		{ Rect(10, 20, 310, 120), {
			"bkg:RedrawBegin(10,20,310,120)", "ctl:RedrawBegin(10,20,310,120)",
			"bkg:Redraw(10,20,266,120)", "ctl:Redraw(10,20,266,120)", "blit(10,20 256x100)",
			"bkg:Redraw(266,20,310,120)", "ctl:Redraw(266,20,310,120)", "blit(266,20 44x100)",
			"bkg:RedrawEnd(10,20,310,120)", "ctl:RedrawEnd(10,20,310,120)" } },
		{ Rect(0, 0, 100, 600), {
			"bkg:RedrawBegin(0,0,100,600)", "ctl:RedrawBegin(0,0,100,600)",
			"bkg:Redraw(0,0,100,256)", "ctl:Redraw(0,0,100,256)", "blit(0,0 100x256)",
			"bkg:Redraw(0,256,100,512)", "ctl:Redraw(0,256,100,512)", "blit(0,256 100x256)",
			"bkg:Redraw(0,512,100,600)", "ctl:Redraw(0,512,100,600)", "blit(0,512 100x88)",
			"bkg:RedrawEnd(0,0,100,600)", "ctl:RedrawEnd(0,0,100,600)" } },
		{ Rect(300, 0, 600, 300), {
			"bkg:RedrawBegin(300,0,600,300)", "ctl:RedrawBegin(300,0,600,300)",
			"bkg:Redraw(300,0,556,256)", "ctl:Redraw(300,0,556,256)", "blit(300,0 256x256)",
			"bkg:Redraw(300,256,556,300)", "ctl:Redraw(300,256,556,300)", "blit(300,256 256x44)",
			"bkg:Redraw(556,0,600,256)", "ctl:Redraw(556,0,600,256)", "blit(556,0 44x256)",
			"bkg:Redraw(556,256,600,300)", "ctl:Redraw(556,256,600,300)", "blit(556,256 44x44)",
			"bkg:RedrawEnd(300,0,600,300)", "ctl:RedrawEnd(300,0,600,300)" } },
		// An empty zone still brackets, with no tile.
		{ Rect(5, 5, 5, 50), { "bkg:RedrawBegin(5,5,5,50)", "ctl:RedrawBegin(5,5,5,50)",
		                       "bkg:RedrawEnd(5,5,5,50)", "ctl:RedrawEnd(5,5,5,50)" } },
	};
	for (auto const& c : case_arr)
	{
		_log.clear();
		_win.split_redraw(c.zone);
		EXPECT_EQ(_log, c.expected);
	}
}

// Built without the fixture, which would set a background root. The missing root must be skipped
// in each of the three phases, while the blit still takes place.
TEST(WindowInterface, WithoutBackgroundOnlyTheControlsDrawAndTilesAreStillShown)
{
	Log log;
	LogBuffer buf(log);
	LogRoot<pengui::CtrlGroupNodeInterface> ctrl(log, "ctl");
	BareWindow win(log);
	win.set_rd_buf(&buf);
	win.set_ctrl_group_root(ctrl);
	win.split_redraw(Rect(0, 0, 10, 10));
	EXPECT_EQ(log, (Log { "ctl:RedrawBegin(0,0,10,10)", "ctl:Redraw(0,0,10,10)", "blit(0,0 10x10)",
	                      "ctl:RedrawEnd(0,0,10,10)" }));
}

TEST_F(WindowTest, OpenShowsBackgroundFirstAndCloseDisconnectsControlsFirst)
{
	EXPECT_EQ(_win.open(nullptr), 0);
	// The platform opening comes first, since its result decides whether the roots are shown at
	// all. The rectangle is wide enough to stand for everything.
	EXPECT_EQ(_log, (Log { "do_open", "bkg:Show(-32000,-32000,32000,32000)", "ctl:Show(-32000,-32000,32000,32000)" }));
	_log.clear();
	EXPECT_EQ(_win.close(), 0);
	// Both roots hear Disconnecting before either is hidden, and do_close() runs last, once the
	// roots have had their messages.
	EXPECT_EQ(_log, (Log {
		"ctl:Disconnecting(-32000,-32000,32000,32000)", "bkg:Disconnecting(-32000,-32000,32000,32000)",
		"ctl:Hide(-32000,-32000,32000,32000)", "bkg:Hide(-32000,-32000,32000,32000)", "do_close" }));
	// A failed opening returns its code unchanged and sends no Show.
	_win._open_answer = -5;
	_log.clear();
	EXPECT_EQ(_win.open(nullptr), -5);
	EXPECT_EQ(_log, Log { "do_open" });
}

TEST_F(WindowTest, UpwardMessagesFromTheTreesReachTheWindow)
{
	pengui::Invalidate inv(1, 2, 3, 4);
	// The message enters at the root and climbs through the father link that set_ctrl_group_root()
	// made.
	EXPECT_EQ(_ctrl.send_message(inv), 0);
	EXPECT_EQ(_log, Log { "win:Invalidate(1,2,3,4)" });
}

TEST_F(WindowTest, CaptureByAnotherHandlerFirstTellsTheFormerOne)
{
	Log log;
	pengui_test::LogHandler first(log, "first");
	pengui_test::LogHandler second(log, "second");
	Coord2D const org(7, 8);
	// With relative tracking the given origin is kept and can be read back.
	_win.capture_mouse(first, pengui::MouseCapture::TrackingType_RELATIVE, &org);
	EXPECT_EQ(_win.get_org_mouse_pos(), org);
	// The holder asking again keeps its type.
	_win.capture_mouse(first, pengui::MouseCapture::TrackingType_PLAIN, nullptr);
	EXPECT_EQ(_win.get_capture_type(), pengui::MouseCapture::TrackingType_RELATIVE);
	EXPECT_TRUE(log.empty());

	// The former holder is told before the new one is in place. With hidden tracking the origin is
	// not kept: it reads (0, 0) although one is passed.
	_win.capture_mouse(second, pengui::MouseCapture::TrackingType_HIDDEN, &org);
	EXPECT_EQ(log, Log { "first:MouseCaptureLost(0,0,0,0)" });
	EXPECT_EQ(_win.get_mouse_capturer(), &second);
	EXPECT_EQ(_win.get_org_mouse_pos(), Coord2D(0, 0));

	log.clear();
	_win.release_mouse();
	// Nobody holds the mouse any more, so the second release sends nothing.
	_win.release_mouse();
	EXPECT_EQ(log, Log { "second:MouseCaptureLost(0,0,0,0)" });
	EXPECT_EQ(_win.get_mouse_capturer(), nullptr);
}

TEST_F(WindowTest, DirectMovesAreLocalToEachControl)
{
	Log log;
	pengui_test::LogControl a(log, "a", Rect(0, 0, 1, 1));
	pengui_test::LogControl b(log, "b", Rect(0, 0, 1, 1));
	// refresh_coord() places the control in the window, and a direct move is sent less that
	// origin: for a, (100 - 40, 50 - 30) = (60, 20); for b, (100 - 0, 50 - 100) = (100, -50).
	// Neither point lies in the 1 x 1 boxes, so no hit test is involved.
	a.refresh_coord(Coord2D(40, 30));
	b.refresh_coord(Coord2D(0, 100));
	_win.capture_direct_mouse(a);
	// Registering the same control twice must not make it hear a move twice.
	_win.capture_direct_mouse(a);
	_win.capture_direct_mouse(b);
	_win.mouse_direct_move(Coord2D(100, 50));
	// Sorted, because the order in which the controls are told is not part of the contract.
	std::sort(log.begin(), log.end());
	EXPECT_EQ(log, (Log { "a:MouseDirectMove(60,20,60,20)", "b:MouseDirectMove(100,-50,100,-50)" }));
	log.clear();
	_win.release_direct_mouse(a);
	_win.mouse_direct_move(Coord2D(0, 0));
	EXPECT_EQ(log, Log { "b:MouseDirectMove(0,-100,0,-100)" });
}

TEST_F(WindowTest, TimerIdsComeFromOneCounter)
{
	Log log;
	pengui_test::LogHandler h(log, "h");
	int id1 = 0;
	int id2 = 0;
	// The constructor draws the next id from the counter and writes it into its last argument. The
	// window knows nothing of that id until set_timer() is called with it.
	pengui::SetTimer t1(h, 0.5f, id1);
	pengui::SetTimer t2(h, 0.5f, id2);
	EXPECT_GE(id1, 1);
	EXPECT_EQ(id2, id1 + 1);
	EXPECT_EQ(t1.get_id(), id1);
	EXPECT_EQ(t1.get_delay(), 0.5f);
	EXPECT_EQ(&t1.get_target(), &h);

	_win.set_timer(id1, h);
	EXPECT_EQ(_win.get_component_with_timer_id(id1), &h);
	EXPECT_EQ(_win.get_component_with_timer_id(id2), nullptr);
	// id2 was drawn but never set in this window, so it is unknown here, just as id1 is once
	// cleared.
	EXPECT_EQ(_win.clear_timer(id2), -1);
	EXPECT_EQ(_win.clear_timer(id1), 0);
	EXPECT_EQ(_win.clear_timer(id1), -1);
}

TEST(WindowInterface, ModalFlagIsProcessWide)
{
	EXPECT_FALSE(pengui::WindowInterface::is_mode_modal());
	pengui::WindowInterface::set_mode_modal(true);
	EXPECT_TRUE(pengui::WindowInterface::is_mode_modal());
	// The flag is static and would otherwise stay raised for the tests that follow in the same
	// process.
	pengui::WindowInterface::set_mode_modal(false);
}

TEST(WindowInterface, DestroyedWindowDetachesItsRoots)
{
	Log log;
	LogRoot<pengui::CtrlGroupNodeInterface> ctrl(log, "ctl");
	{
		// The inner block ends the window before its root. The root must then have no father, or
		// its next upward message would go to a dead object.
		BareWindow win(log);
		win.set_ctrl_group_root(ctrl);
	}
	EXPECT_EQ(ctrl.get_father(), nullptr);
}

// Removes another client, or itself, while a tick is forwarded.
class Remover : public pengui::MessageHandlerInterface
{
public:
	Remover(Log& log, std::string name) : _log(log), _name(std::move(name)) {}
	int send_message(pengui::MessageInterface&) override
	{
		// Logs before removing, so a client that is still told always leaves its line. With
		// _fanout null it only logs.
		_log.push_back(_name);
		if (_fanout != nullptr)
		{
			_fanout->remove_client(*_victim);
		}
		return 0;
	}
	Log& _log;
	std::string _name;
	pengui::TimerMultiClient* _fanout = nullptr;
	pengui::MessageHandlerInterface* _victim = nullptr;
};

TEST_F(WindowTest, FanOutStartsStopsAndDeliversOncePerClient)
{
	Log log;
	Remover c[3] = { { log, "c0" }, { log, "c1" }, { log, "c2" } };
	// Declared outside the block so that the id can still be looked up once the fan-out is gone.
	int id = -1;
	{
		pengui::TimerMultiClient fanout;
		for (auto& cl : c)
		{
			fanout.add_client(cl);
		}
		// A second add of the same client is ignored: the tick below reaches c1 once.
		fanout.add_client(c[1]);
		EXPECT_EQ(fanout.start(0.5, _win), 0);
		id = fanout.get_timer_id();
		EXPECT_EQ(_win.get_component_with_timer_id(id), &fanout);
		pengui::Notify tick(id, 1.0);
		fanout.send_message(tick);
		std::sort(log.begin(), log.end());
		EXPECT_EQ(log, (Log { "c0", "c1", "c2" }));

		// Every client removes every other: whoever comes first is the only one told.
		log.clear();
		for (auto& cl : c)
		{
			cl._fanout = &fanout;
		}
		// The victims form a ring, and a client removed during a tick must not be told in it. If
		// c0 comes first it drops c1, then c2 is told and drops c0. Any other order also ends with
		// two told, so the check holds whatever the order of delivery.
		c[0]._victim = &c[1];
		c[1]._victim = &c[2];
		c[2]._victim = &c[0];
		fanout.send_message(tick);
		EXPECT_EQ(log.size(), 2u);

		fanout.stop();
		// Stopping an idle fan-out does no harm.
		fanout.stop();
		EXPECT_EQ(_win.get_component_with_timer_id(id), nullptr);
		_log.clear();
		// Started again so that the end of the block destroys a fan-out with a live timer.
		EXPECT_EQ(fanout.start(0.5, _win), 0);
		id = fanout.get_timer_id();
	}
	// Destroying a running fan-out clears its timer.
	EXPECT_EQ(_log.back(), "win:ClearTimer");
	EXPECT_EQ(_win.get_component_with_timer_id(id), nullptr);
}

// Adds a client, or takes one off and puts it back, while a tick is forwarded.
class Adder : public pengui::MessageHandlerInterface
{
public:
	Adder(Log& log, pengui::TimerMultiClient& fanout) : _log(log), _fanout(fanout) {}
	int send_message(pengui::MessageInterface&) override
	{
		_log.push_back("adder");
		// Removing and adding back in one go leaves the client in the list, but it must not be
		// told twice in the current tick.
		if (_victim != nullptr)
		{
			_fanout.remove_client(*_victim);
			_fanout.add_client(*_victim);
		}
		if (_newcomer != nullptr)
		{
			_fanout.add_client(*_newcomer);
		}
		return 0;
	}
	Log& _log;
	pengui::TimerMultiClient& _fanout;
	pengui::MessageHandlerInterface* _victim = nullptr;
	pengui::MessageHandlerInterface* _newcomer = nullptr;
};

TEST_F(WindowTest, FanOutTellsClientsAddedDuringATickFromTheNextOneOn)
{
	Log log;
	pengui::TimerMultiClient fanout;
	Adder adder(log, fanout);
	Remover late(log, "late");
	fanout.add_client(adder);
	// The fan-out is never started here: it forwards a Notify handed to it whatever id that
	// carries.
	pengui::Notify tick(1, 1.0);

	adder._newcomer = &late;
	// The newcomer joins while this tick is being delivered, so it is heard only from the next one
	// on. There it is added again, without effect.
	fanout.send_message(tick);
	EXPECT_EQ(log, (Log { "adder" }));
	fanout.send_message(tick);
	std::sort(log.begin(), log.end());
	EXPECT_EQ(log, (Log { "adder", "adder", "late" }));

	// Taken off and put back within one tick: told once at most, and again after.
	log.clear();
	adder._newcomer = nullptr;
	adder._victim = &late;
	fanout.send_message(tick);
	// Zero or one, depending on whether "late" had been told before the adder took it off.
	EXPECT_LE(std::count(log.begin(), log.end(), "late"), 1);
	adder._victim = nullptr;
	log.clear();
	fanout.send_message(tick);
	std::sort(log.begin(), log.end());
	EXPECT_EQ(log, (Log { "adder", "late" }));

	fanout.clear_list();
	log.clear();
	fanout.send_message(tick);
	EXPECT_TRUE(log.empty());
}

TEST_F(WindowTest, RefusedTimerKeepsTheFanOutIdle)
{
	pengui::TimerMultiClient fanout;
	_win._timer_answer = -1;
	EXPECT_EQ(fanout.start(0.03, _win), -1);
	EXPECT_EQ(fanout.get_timer_id(), -1);
	// After a refusal there is no timer to clear, so stop() must not send a ClearTimer.
	_log.clear();
	fanout.stop();
	EXPECT_TRUE(_log.empty());
}

}  // namespace
