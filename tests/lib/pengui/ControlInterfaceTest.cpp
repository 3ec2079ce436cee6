/*
 * Checks how ControlInterface passes values, messages and activation through its listeners, and
 * how it works with groups, managers and highlight pictures. The fixture joins one control to two
 * recording listeners, a and b; all three write to one log, so comparing it also checks the order
 * of calls between them. Value changes pass the veto hooks, then the user or auto hooks, then the
 * change hooks. Messages pass the pre hooks, the handler, then the post hooks. The remaining tests
 * build their own controls, groups and managers.
 */
#include "TestControls.h"

#include "pengui/CtrlGroupItem.h"
#include "pengui/HighlightMixin.h"
#include "pengui/Invalidate.h"
#include "pengui/MiscMgrInterface.h"
#include "pengui/MouseClick.h"
#include "pengui/Redraw.h"
#include "pengui/RenderingBufferInterface.h"
#include "pengui/ShowObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace
{

using pengui::ControlInterface;
using pengui::Coord2D;
using pengui::Rect;
using pengui_test::Log;

// Logs every hook with its arguments; may refuse changes or reshape values.
class RecListener : public pengui::DefaultEventListener
{
public:
	RecListener(Log& log, std::string name) : _log(log), _name(std::move(name)) {}

	bool can_num_val_be_changed(int priority) override
	{
		// Logged before the answer, so a refusal also leaves its line.
		_log.push_back(_name + ".can " + std::to_string(priority));
		return _accept_flag;
	}
	bool reserve_num_val(int priority) override
	{
		_log.push_back(_name + ".reserve " + std::to_string(priority));
		return _reserve_answer;
	}
	double change_num_val_user(double val, int /*priority*/) override
	{
		// The cast drops the fraction, so 0.25 is logged as 0; tests that compare logged values
		// use whole numbers.
		_log.push_back(_name + ".user " + std::to_string(int(val)));
		return val + _add_user;
	}
	double change_num_val_auto(double val, int /*priority*/) override
	{
		_log.push_back(_name + ".auto " + std::to_string(int(val)));
		// The auto hook adds the same amount as the user hook, despite the name of the field.
		return val + _add_user;
	}
	double change_num_val(double val, int /*priority*/) override
	{
		_log.push_back(_name + ".change " + std::to_string(int(val)));
		return val * _mul;
	}
	void spy_message_pre(pengui::MessageInterface const& /*msg*/) override
	{
		_log.push_back(_name + ".pre");
		// Runs while the control is going through its listeners, which lets a test try things that
		// are forbidden at that moment.
		if (_pre_action)
		{
			_pre_action();
		}
	}
	void spy_message_post(pengui::MessageInterface const& /*msg*/) override
	{
		_log.push_back(_name + ".post");
	}
	void activate() override { _log.push_back(_name + ".activate"); }

	Log& _log;
	std::string _name;
	bool _accept_flag = true;
	bool _reserve_answer = true;
	double _add_user = 0;
	double _mul = 1;
	std::function<void ()> _pre_action;
};

class ControlInterfaceTest : public ::testing::Test
{
protected:
	ControlInterfaceTest()
	{
		// The order matters: the expected logs rely on a being asked before b.
		_ctrl.push_back_listener(&_a);
		_ctrl.push_back_listener(&_b);
	}

	// Declared first because the control and both listeners keep a reference to it.
	Log _log;
	pengui_test::LogControl _ctrl { _log, "c", Rect(0, 0, 10, 10) };
	RecListener _a { _log, "a" };
	RecListener _b { _log, "b" };
};

TEST_F(ControlInterfaceTest, UserValuePassesEveryVetoThenTheUserHooksThenTheChangeHooks)
{
	_a._add_user = 1;
	_b._mul = 2;
	EXPECT_TRUE(_ctrl.set_val_user(3, 200));
	// The value runs through the hooks in a chain: 3 becomes 4 in a's user hook, b's adds 0, a's
	// change hook multiplies by 1, and b's logs 4 and doubles it to 8.
	Log const expected {
		"a.can 200", "b.can 200", "a.user 3", "b.user 4", "a.change 4", "b.change 4",
	};
	EXPECT_EQ(_log, expected);
	EXPECT_EQ(_ctrl.get_val(), 8);
}

TEST_F(ControlInterfaceTest, AutoValueTakesTheAutoHooks)
{
	EXPECT_TRUE(_ctrl.set_val_auto(5, 50));
	Log const expected { "a.can 50", "b.can 50", "a.auto 5", "b.auto 5", "a.change 5", "b.change 5" };
	EXPECT_EQ(_log, expected);
}

TEST_F(ControlInterfaceTest, RefusalStopsTheAskingAndLeavesTheValue)
{
	// Gives the control a known value, so that the check after the refusal can tell that nothing
	// was written.
	_ctrl.set_val_auto(0.25, 0);
	_log.clear();
	_a._accept_flag = false;
	EXPECT_FALSE(_ctrl.set_val_user(0.75, 1));
	// No line from b: the first refusal ends the round.
	EXPECT_EQ(_log, Log { "a.can 1" });
	EXPECT_EQ(_ctrl.get_val(), 0.25);
	// A reservation asks the same veto question first, so a's refusal decides here too.
	EXPECT_FALSE(_ctrl.reserve_val(200));
}

TEST_F(ControlInterfaceTest, ReservationAnswersTheLastListener)
{
	_b._reserve_answer = false;
	EXPECT_FALSE(_ctrl.reserve_val(200));
	// Both are asked to reserve, and the answer of b, the last one, is the result although a
	// agreed.
	EXPECT_EQ(_log, (Log { "a.can 200", "b.can 200", "a.reserve 200", "b.reserve 200" }));
}

TEST_F(ControlInterfaceTest, ListenerChangesInsideAListenerCallThrowTheirOwnText)
{
	RecListener other(_log, "o");
	struct Case
	{
		std::function<void ()> change;
		char const* text;
	};
	// The last row expects the text of remove_listener(), as push_back_listener_unique() is
	// stopped at its removal step and never gets to append.
	Case const case_arr[] = {
		{ [&] { _ctrl.set_listener(&other); }, "pengui::ControlInterface::set_listener() : Recursive call." },
		{ [&] { _ctrl.push_back_listener(&other); }, "pengui::ControlInterface::push_back_listener() : Recursive call." },
		{ [&] { _ctrl.remove_listener(&_b); }, "pengui::ControlInterface::remove_listener() : Recursive call." },
		{ [&] { _ctrl.push_back_listener_unique(&_b); }, "pengui::ControlInterface::remove_listener() : Recursive call." },
	};
	for (auto const& c : case_arr)
	{
		std::string caught;
		// A nested value change keeps the guard up after it returns.
		_a._pre_action = [&]
		{
			_ctrl.set_val_auto(0.5, 0);
			// Caught inside the hook, so the dispatch of the message carries on and the list can
			// be counted afterwards.
			try { c.change(); } catch (std::runtime_error const& e) { caught = e.what(); }
		};
		// Sending this message is what calls a's pre hook, and with it the forbidden change.
		pengui::ShowObject msg(pengui::MessageDown::BROADCAST, false);
		_ctrl.send_message(msg);
		EXPECT_EQ(caught, c.text);
		EXPECT_EQ(_ctrl.get_nbr_listeners(), 2);
	}
	// Outside any call the list may change again.
	_a._pre_action = nullptr;
	EXPECT_NO_THROW(_ctrl.set_listener(nullptr));
	EXPECT_EQ(_ctrl.get_listener(), nullptr);
}

TEST_F(ControlInterfaceTest, CustomEventsAndActivationGuardTheList)
{
	// Tries to append itself from inside its own event call; the error text is kept for the check
	// after the call.
	struct Thrower : pengui::DefaultEventListener
	{
		ControlInterface* _c = nullptr;
		std::string _what;
		void send_custom_event(long, void*) override
		{
			try { _c->push_back_listener(this); } catch (std::runtime_error const& e) { _what = e.what(); }
		}
	} thrower;
	thrower._c = &_ctrl;
	// Allowed here, since no listener call is running yet.
	_ctrl.push_back_listener(&thrower);
	_ctrl.send_custom_event(3, nullptr);
	EXPECT_EQ(thrower._what, "pengui::ControlInterface::push_back_listener() : Recursive call.");
}

TEST_F(ControlInterfaceTest, MessagesAreSpiedBeforeAndAfterTheHandler)
{
	pengui::ShowObject show(pengui::MessageDown::BROADCAST, true);
	_ctrl.send_message(show);
	EXPECT_EQ(_log, (Log { "a.pre", "b.pre", "c:Show", "a.post", "b.post" }));
	EXPECT_TRUE(_ctrl.is_shown());
}

TEST_F(ControlInterfaceTest, OnlyAPressOnAnEnabledControlActivates)
{
	Rect const pt(1, 1, 1, 1);
	pengui::MouseClick release(pt, Coord2D(1, 1), pengui::MouseMessage::MouseState_RELEASED,
	                           pengui::MouseMessage::AltKeys_NONE, pengui::MouseMessage::MouseState_RELEASED);
	_ctrl.send_message(release);
	EXPECT_FALSE(_ctrl.is_activated());

	pengui::MouseClick press(pt, Coord2D(1, 1), pengui::MouseMessage::MouseState_LEFT,
	                         pengui::MouseMessage::AltKeys_NONE, pengui::MouseMessage::MouseState_RELEASED);
	_ctrl.disable();
	_log.clear();
	_ctrl.send_message(press);
	EXPECT_FALSE(_ctrl.is_activated());
	// A disabled control still handles the press and its listeners still spy on it; just the
	// activation is left out.
	EXPECT_EQ(_log, (Log { "a.pre", "b.pre", "c:MouseClick(1,1,1,1)", "a.post", "b.post" }));

	_ctrl.enable();
	_log.clear();
	_ctrl.send_message(press);
	EXPECT_TRUE(_ctrl.is_activated());
	// Activation comes after the pre hooks and before the handler: entries 2 and 3 belong to the
	// two listeners, entry 4 to the control.
	EXPECT_EQ(_log[2], "a.activate");
	EXPECT_EQ(_log[4], "c:MouseClick(1,1,1,1)");
}

TEST_F(ControlInterfaceTest, HiddenControlNeitherDrawsNorInvalidates)
{
	// The smallest buffer that lets a Redraw message be built; its content is not checked.
	struct NoBuf : pengui::RenderingBufferInterface
	{
		NoBuf() : RenderingBufferInterface(Coord2D(1, 1)) {}
		pengui::AlphaRGB* get_data_ptr() override { return &_p; }
		void blit(Coord2D const&, Coord2D const&) override {}
		pengui::AlphaRGB _p;
	} buf;
	// Without listeners, a line in the log could come only from the control itself.
	_ctrl.set_listener(nullptr);
	pengui::Redraw redraw(buf, Rect(0, 0, 5, 5));
	EXPECT_EQ(_ctrl.send_message(redraw), 0);
	EXPECT_TRUE(_log.empty());

	// No group: upward messages have no route.
	pengui::ShowObject show(pengui::MessageDown::BROADCAST, true);
	_ctrl.send_message(show);
	// The change succeeds although the control has no group to carry a redraw request.
	EXPECT_EQ(_ctrl.set_val_auto(0.5, 0), true);
	pengui::Invalidate inv(0, 0, 1, 1);
	// An upward message sent directly gives -1 when there is nobody above to take it.
	EXPECT_EQ(_ctrl.send_message(inv), -1);
}

// Catches what climbs out of a group.
class UpCatcher : public pengui::MessageHandlerInterface
{
public:
	// Ends the climb: notes the message as text and answers 0 without passing it on.
	int send_message(pengui::MessageInterface& msg) override
	{
		_log.push_back(pengui_test::describe(msg));
		return 0;
	}
	Log _log;
};

TEST(ControlRedrawRequests, AutoUpdateDecidesOnlyForUserChanges)
{
	Log log;
	pengui_test::LogControl ctrl(log, "c", Rect(0, 0, 10, 20));
	pengui::CtrlGroupItem group;
	UpCatcher top;
	group.set_father(&top);
	pengui::ShowObject show(pengui::MessageDown::BROADCAST, true);
	group.send_message(show);
	group.push_back(ctrl);
	group.refresh_coord(Coord2D(100, 200));
	// Sets the absolute position by hand. With a box of 10 by 20 the expected redraw area is 105 +
	// 10 = 115 and 207 + 20 = 227 at its far corner.
	ctrl.refresh_coord(Coord2D(105, 207));

	ctrl.need_auto_update(false);
	ctrl.set_val_user(0.3, 200);
	EXPECT_TRUE(top._log.empty());
	// An automatic change asks for a redraw even though auto update is off; the user change above
	// did not.
	ctrl.set_val_auto(0.4, 0);
	EXPECT_EQ(top._log, Log { "Invalidate(105,207,115,227)" });

	// Relative position follows the group only while shown.
	ctrl.set_rel_coord(Coord2D(1, 2));
	// Group position plus relative position: 100 + 1 and 200 + 2.
	EXPECT_EQ(ctrl.get_coord(), Coord2D(101, 202));
	group.erase(ctrl);
	ctrl.set_rel_coord(Coord2D(3, 3));
	// Once out of the group, a new relative position no longer moves the control.
	EXPECT_EQ(ctrl.get_coord(), Coord2D(101, 202));
	// The catcher is declared after the group and so is destroyed first; the group must not keep a
	// pointer to it.
	group.set_father(nullptr);
}

TEST(ControlConstruction, SecondConstructorAttachesTheListener)
{
	pengui::DefaultEventListener listener;
	EXPECT_EQ(listener.use_ci(), nullptr);
	ControlInterface ctrl(Coord2D(4, 5), &listener, 0.7, Coord2D(20, 30));
	// The box holds just the size, from the origin; the position given goes to the relative
	// coordinate, and the absolute one stays at zero.
	EXPECT_EQ(ctrl.get_box(), Rect(0, 0, 20, 30));
	EXPECT_EQ(ctrl.get_rel_coord(), Coord2D(4, 5));
	EXPECT_EQ(ctrl.get_coord(), Coord2D(0, 0));
	EXPECT_EQ(ctrl.get_val(), 0.7);
	EXPECT_EQ(listener.use_ci(), &ctrl);
	// A default listener without a manager lets the value through unchanged.
	EXPECT_TRUE(ctrl.set_val_user(0.123, 7));
	EXPECT_EQ(ctrl.get_val(), 0.123);
}

class RecMgr : public pengui::MiscMgrInterface
{
public:
	void misc_change_num_val(double val, int) override { _vals.push_back(val); }
	void misc_spy_message_pre(pengui::MessageInterface const&) override { ++_pre; }
	void misc_spy_message_post(pengui::MessageInterface const&) override { ++_post; }
	std::vector<double> _vals;
	int _pre = 0;
	int _post = 0;
};

TEST(DefaultEventListener, ForwardsToItsManagerWhichRemembersTheLastListener)
{
	RecMgr mgr;
	pengui::DefaultEventListener first;
	pengui::DefaultEventListener second;
	first.set_misc_mgr(mgr);
	second.set_misc_mgr(mgr);
	// Both listeners share one manager, and the one registered last replaces the other.
	EXPECT_EQ(mgr.get_def_list_ptr(), &second);

	ControlInterface ctrl;
	ctrl.set_listener(&first);
	ctrl.set_val_user(0.6, 200);
	EXPECT_EQ(mgr._vals, std::vector<double> { 0.6 });
	// Called directly, the hook returns the value unchanged. It also reaches the manager, so it
	// has to come after the check of _vals.
	EXPECT_EQ(first.change_num_val(0.9, 0), 0.9);
	pengui::ShowObject show(pengui::MessageDown::BROADCAST, true);
	ctrl.send_message(show);
	EXPECT_EQ(mgr._pre, 1);
	EXPECT_EQ(mgr._post, 1);
}

TEST(HighlightMixin, RemovingOneLevelKeepsTheOthers)
{
	pengui::HighlightMixin mix;
	pengui::Picture pic;
	pic.set_box(Rect(1, 2, 3, 4));
	pengui::HighlightInterface& hl = mix;
	// Before any picture: every level answers an empty one.
	pengui::HighlightInterface const& hl_const = mix;
	EXPECT_FALSE(hl_const.has_highlight_pic(2));
	EXPECT_EQ(hl_const.use_highlight_pic(2).get_box(), pengui::Picture().get_box());
	// Removing a level before any was set must be accepted.
	hl.remove_highlight_pic(2);
	hl.set_highlight_pic(0, pic);
	hl.set_highlight_pic(3, pic);
	hl.remove_highlight_pic(0);
	EXPECT_FALSE(hl.has_highlight_pic(0));
	// Setting level 3 does not make the unset levels below it count as present.
	EXPECT_FALSE(hl.has_highlight_pic(1));
	EXPECT_TRUE(hl.has_highlight_pic(3));
	EXPECT_EQ(hl.use_highlight_pic(3).get_box(), Rect(1, 2, 3, 4));
	EXPECT_EQ(hl.use_highlight_pic(0).get_box(), pengui::Picture().get_box());
	hl.set_highlight_pic(4, pic);
	hl.remove_highlight_pic(-1);
	// Removing -1 took away level 4, both the highest and the last one set, and left level 3
	// alone.
	EXPECT_FALSE(hl.has_highlight_pic(4));
	EXPECT_TRUE(hl.has_highlight_pic(3));
}

TEST_F(ControlInterfaceTest, IndicesOutsideTheListsAnswerNothing)
{
	EXPECT_EQ(_ctrl.get_listener(1), &_b);
	EXPECT_EQ(_ctrl.get_listener(2), nullptr);
	EXPECT_EQ(_ctrl.get_listener(-1), nullptr);
	_ctrl.set_top_layer_nbr_pic(1);
	// With one layer only index 0 exists, so index 1 is ignored and does not make the list grow.
	_ctrl.set_top_layer_pic(1, pengui::Picture());
	EXPECT_EQ(_ctrl.get_top_layer_nbr_pic(), 1);
	// Level 7 is out of range and is dropped silently, whereas level 2 below is kept.
	_ctrl.highlight(7, true);
	EXPECT_FALSE(_ctrl.is_highlighted(7));
	_ctrl.highlight(2, true);
	EXPECT_TRUE(_ctrl.is_highlighted(2));
}

}  // namespace
