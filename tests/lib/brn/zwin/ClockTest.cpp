/*
 * Checks the order and moment at which a Clock calls init() and tick() on its listeners, above all
 * when listeners are added or removed from inside a callback. A LogListener appends its name, the
 * call and the time to a Log shared through the fixture, and an optional hook then changes the
 * clock in the middle of a pass. Comparing the whole log makes a missing, extra or misplaced call
 * fail the test.
 */
#include "brn/zwin/Clock.h"
#include "brn/zwin/ClockListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using brn::zwin::Clock;
using brn::zwin::ClockListener;

namespace
{

typedef std::vector<std::string> Log;

class LogListener : public ClockListener
{
public:
	LogListener(std::string name, Log& log) : _name(std::move(name)), _log(log) {}

	void init(double time) override
	{
		_log.push_back(_name + ".init@" + std::to_string(static_cast<int>(time)));
		// The entry is logged before the hook runs, so calls the hook provokes appear after it.
		if (_init_hook)
		{
			_init_hook();
		}
	}

	void tick(double time) override
	{
		_log.push_back(_name + ".tick@" + std::to_string(static_cast<int>(time)));
		if (_tick_hook)
		{
			_tick_hook();
		}
	}

	std::function<void()> _init_hook;
	std::function<void()> _tick_hook;

private:
	std::string _name;
	Log& _log;
};

class ClockTest : public testing::Test
{
protected:
	// The listeners keep a reference to the log, so it is declared before them and outlives them.
	Log _log;
	Clock _clock;
	LogListener _master { "master", _log };
	LogListener _animator { "animator", _log };
	LogListener _late { "late", _log };
};

}  // namespace

TEST_F(ClockTest, LowerPrioritiesAreServedFirst)
{
	_clock.add(_animator, 1);
	_clock.add(_master, 0);
	EXPECT_TRUE(_log.empty());
	_clock.init(1);
	EXPECT_EQ(_log, (Log { "master.init@1", "animator.init@1" }));
	_log.clear();
	_clock.tick(2);
	EXPECT_EQ(_log, (Log { "master.tick@2", "animator.tick@2" }));
	EXPECT_EQ(_clock.get_time(), 2);
}

TEST_F(ClockTest, AListenerAddedAfterInitIsInitialisedAtOnce)
{
	_clock.add(_late, 5);
	_clock.init(3);
	// The clock has already been initialised, so add() itself delivers init with time 3.
	_clock.add(_master, 0);
	EXPECT_EQ(_log, (Log { "late.init@3", "master.init@3" }));
}

TEST_F(ClockTest, AdditionDuringATickIsInitialisedAfterItAndTickedNextTime)
{
	_clock.init(0);
	_clock.add(_master, 0);
	_master._tick_hook = [&] {
		_clock.add(_late, 0);
		_master._tick_hook = nullptr;
	};
	_log.clear();
	_clock.tick(1);
	// late shares master's priority, yet it gets only init in the pass that added it; its first
	// tick comes at time 2.
	EXPECT_EQ(_log, (Log { "master.tick@1", "late.init@1" }));
	_log.clear();
	_clock.tick(2);
	EXPECT_EQ(_log.size(), 2u);
}

TEST_F(ClockTest, RemovalDuringATickSkipsTheListenerForTheRestOfThePass)
{
	_clock.init(0);
	_clock.add(_master, 0);
	_clock.add(_animator, 1);
	_clock.add(_late, 2);
	// master removes a listener of a later group; late removes itself.
	_master._tick_hook = [&] { _clock.remove(_animator); };
	_late._tick_hook = [&] {
		// master runs first at priority 0, so by now animator is removed but stays pending until
		// the pass ends.
		EXPECT_TRUE(_clock.is_in_latent_removal_state(&_animator));
		_clock.remove(_late);
	};
	_log.clear();
	_clock.tick(1);
	EXPECT_EQ(_log, (Log { "master.tick@1", "late.tick@1" }));
	EXPECT_FALSE(_clock.is_in_latent_removal_state(&_animator));
	_master._tick_hook = nullptr;
	_log.clear();
	_clock.tick(2);
	EXPECT_EQ(_log, (Log { "master.tick@2" }));
}

TEST_F(ClockTest, AddedAndRemovedInOnePassIsInitialisedThenGone)
{
	_clock.init(0);
	_clock.add(_master, 0);
	_master._tick_hook = [&] {
		_clock.add(_late, 3);
		_clock.remove(_late);
		_master._tick_hook = nullptr;
	};
	_log.clear();
	_clock.tick(1);
	EXPECT_EQ(_log, (Log { "master.tick@1", "late.init@1" }));
	_log.clear();
	_clock.tick(2);
	EXPECT_EQ(_log, (Log { "master.tick@2" }));
}

TEST_F(ClockTest, RemovingAnUnknownListenerChangesNothing)
{
	_clock.add(_master, 0);
	_clock.remove(_late);
	_clock.init(0);
	EXPECT_EQ(_log, (Log { "master.init@0" }));
}

TEST_F(ClockTest, ChangesDuringInitWaitForTheFirstTick)
{
	_clock.add(_master, 0);
	_master._init_hook = [&] {
		_clock.add(_late, 1);
		_master._init_hook = nullptr;
	};
	_clock.init(4);
	EXPECT_EQ(_log, (Log { "master.init@4" }));
	_log.clear();
	_clock.tick(5);
	// late was added during init at 4, so it is initialised with that time before the calls of
	// tick 5 start, and then takes part in them.
	EXPECT_EQ(_log, (Log { "late.init@4", "master.tick@5", "late.tick@5" }));
}
