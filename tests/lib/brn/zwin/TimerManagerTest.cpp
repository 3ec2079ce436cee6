/*
 * Checks when TimerManager fires, replaces and drops timers, using times set by hand. Each Handler
 * binds a delegate to its own fire method, which logs a name with the event's timer time and then
 * runs a hook, so that a hook can change the manager in the middle of a tick. The fixture's tick
 * empties the log first, so an expectation shows the calls of the latest tick only, in delegate
 * order and not in order of installation.
 */
#include "brn/util/Delegate.h"
#include "brn/zwin/Event.h"
#include "brn/zwin/TimerManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using brn::util::Delegate;
using brn::zwin::Event;
using brn::zwin::TimerManager;

namespace
{

// A timer handler that logs its name with the event's times and runs a hook.
class Handler
{
public:
	Handler(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log)
	{
		// The delegate refers to this very object, so a handler has to stay at its address while a
		// timer uses it.
		_delegate.set<Handler, Event, &Handler::fire>(*this);
	}

	void fire(Event& event)
	{
		// The cast drops any fraction, so a time of 10.0 is logged as "a@10".
		_log.push_back(_name + "@" + std::to_string(static_cast<int>(event.get_timer_time())));
		if (_hook)
		{
			_hook();
		}
	}

	Delegate _delegate;
	std::function<void()> _hook;

private:
	std::string _name;
	std::vector<std::string>& _log;
};

class TimerManagerTest : public testing::Test
{
protected:
	void tick(double time)
	{
		_log.clear();
		_event.set_time(time);
		// This value does not reach the log: the manager gives each handler its timer's own start
		// time, so a timer installed with 5 logs "b@5" at tick 10.
		_event.set_timer_time(time);
		_timers.tick(_event);
	}

	std::vector<std::string> _log;
	Event _event;
	TimerManager _timers;
	// In address order, which is the delegates' order.
	Handler _h_arr[3] = { { "a", _log }, { "b", _log }, { "c", _log } };
	Handler& _a = _h_arr[0];
	Handler& _b = _h_arr[1];
	Handler& _c = _h_arr[2];
};

typedef std::vector<std::string> Log;

}  // namespace

TEST_F(TimerManagerTest, OneShotFiresOnceAfterItsDelayRegularOnEveryTick)
{
	_timers.install_one_shot_timer(_a._delegate, 0, 10);
	_timers.install_regular_timer(_b._delegate, 5);
	_timers.install_one_shot_timer(_c._delegate, 2, 10);

	tick(10);  // not strictly later than 10 + 0
	EXPECT_EQ(_log, (Log { "b@5" }));
	tick(11);
	EXPECT_EQ(_log, (Log { "a@10", "b@5" }));
	tick(12);  // not strictly later than 10 + 2
	EXPECT_EQ(_log, (Log { "b@5" }));
	tick(13);
	EXPECT_EQ(_log, (Log { "b@5", "c@10" }));
	tick(14);
	EXPECT_EQ(_log, (Log { "b@5" }));
	// Both one-shot timers are gone after firing, which leaves b.
	EXPECT_EQ(_timers.get_nbr_timers(), 1u);
}

TEST_F(TimerManagerTest, ANegativeDelayMakesARegularTimer)
{
	_timers.install_one_shot_timer(_a._delegate, -1, 3);
	// Both ticks lie before the start time 3 and the timer still fires, so the times are not
	// compared for a regular timer.
	tick(1);
	tick(2);
	EXPECT_EQ(_log, (Log { "a@3" }));
}

TEST_F(TimerManagerTest, RemovalFromAHandlerTakesEffectAfterTheTick)
{
	_timers.install_regular_timer(_a._delegate, 0);
	_timers.install_regular_timer(_b._delegate, 0);
	_timers.install_regular_timer(_c._delegate, 0);
	// b removes a (already called) and c (still to come in this tick).
	_b._hook = [&] {
		_timers.remove_timer(_a._delegate);
		_timers.remove_timer(_c._delegate);
	};
	tick(1);
	EXPECT_EQ(_log, (Log { "a@0", "b@0", "c@0" }));
	tick(2);
	EXPECT_EQ(_log, (Log { "b@0" }));
}

TEST_F(TimerManagerTest, InstallFromAHandlerWaitsForTheNextTick)
{
	_timers.install_regular_timer(_b._delegate, 0);
	_b._hook = [&] { _timers.install_regular_timer(_a._delegate, 7); };
	tick(1);
	EXPECT_EQ(_log, (Log { "b@0" }));
	_b._hook = nullptr;
	tick(2);
	EXPECT_EQ(_log, (Log { "a@7", "b@0" }));
}

TEST_F(TimerManagerTest, AOneShotReinstalledFromItsOwnHandlerEndsRemoved)
{
	_timers.install_one_shot_timer(_a._delegate, 0, 0);
	_a._hook = [&] { _timers.install_one_shot_timer(_a._delegate, 0, 1); };
	tick(1);
	// The hook's new timer has the same delegate as the one being fired, so the removal that
	// follows the firing takes it too.
	EXPECT_EQ(_log, (Log { "a@0" }));
	EXPECT_FALSE(_timers.has_timer(_a._delegate));
}

TEST_F(TimerManagerTest, ASecondInstallReplacesTheFirst)
{
	_timers.install_regular_timer(_a._delegate, 0);
	_timers.install_one_shot_timer(_a._delegate, 5, 1);
	EXPECT_EQ(_timers.get_nbr_timers(), 1u);
	// The second install counts from 1 with a delay of 5, so 6 is not yet strictly later and 7 is.
	tick(6);
	EXPECT_TRUE(_log.empty());
	tick(7);
	EXPECT_EQ(_log, (Log { "a@1" }));
	EXPECT_EQ(_timers.get_nbr_timers(), 0u);
}

TEST_F(TimerManagerTest, RemoveTimersTakesEveryTimerOfAReceiverOnly)
{
	Delegate other = _a._delegate;
	_timers.install_regular_timer(_a._delegate, 0);
	_timers.install_regular_timer(_b._delegate, 0);
	int unrelated = 0;
	_timers.remove_timers(&unrelated);
	EXPECT_EQ(_timers.get_nbr_timers(), 2u);
	_timers.remove_timers(&_a);
	EXPECT_FALSE(_timers.has_timer(other));
	EXPECT_TRUE(_timers.has_timer(_b._delegate));
	// An empty delegate is skipped.
	_timers.install_regular_timer(Delegate(), 0);
	tick(1);
	EXPECT_EQ(_log, (Log { "b@0" }));
}
