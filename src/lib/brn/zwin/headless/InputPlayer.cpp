/*
 * Feeds a script to an injector from a timer on the GUI loop, at most one step a poll. start
 * registers the timer, timer_fired calls poll, and poll decides whether the next step may go yet;
 * play then carries it out or hands it to the injector. A step that fails is counted and logged,
 * and the script goes on with the next one.
 */
#include "brn/zwin/headless/InputPlayer.h"

#include "brn/task/RunLoopGui.h"
#include "brn/util/Delegate.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/headless/InputInjectorHeadless.h"
#include "brn/zwin/headless/PacerManual.h"

#include <glob.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace brn::zwin
{

namespace
{

typedef zlog::Debugger Dbg;

}  // namespace

InputPlayer::InputPlayer()
:	_injector_aptr(std::make_unique<InputInjectorHeadless>())
{
}

InputPlayer::~InputPlayer()
{
	// The loop holds a delegate bound to this object, so the source has to go before the object
	// does.
	stop();
}

int InputPlayer::load_from_environment()
{
	char const* const path_0 = std::getenv(ENV_NAME);
	if (path_0 == nullptr || *path_0 == '\0')
	{
		return 0;
	}
	InputScript script;
	std::string err_msg;
	if (script.load_file(path_0, err_msg) != InputScript::Err_OK)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "Input script %1% refused: %2%", path_0, err_msg.c_str());
		return -1;
	}
	BRN_ZLOG(Dbg::Level_INFO, "Input script %1%: %2% steps", path_0, int(script.get_steps().size()));
	set_script(script);
	return 1;
}

void InputPlayer::set_script(InputScript const& script)
{
	_script = script;
	_next = 0;
	_nbr_failed = 0;
}

void InputPlayer::set_injector(std::unique_ptr<Injector> injector_aptr)
{
	_injector_aptr = std::move(injector_aptr);
}

void InputPlayer::start()
{
	if (_timer_fd >= 0 || is_done())
	{
		return;
	}
	// A native source: the loop calls it between passes, as it does the
	// desktop's own events.
	_timer_fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
	const long period_ns = long(POLL_PERIOD_S * 1e9);
	// First expiry and period are both 5 ms; a zero it_value would leave the timer disarmed. Only
	// tv_nsec is filled in, so POLL_PERIOD_S must stay below one second.
	itimerspec period {};
	period.it_interval.tv_nsec = period_ns;
	period.it_value.tv_nsec = period_ns;
	if (_timer_fd < 0 || ::timerfd_settime(_timer_fd, 0, &period, nullptr) != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "Input script: no timer, nothing is played");
		stop();
		return;
	}
	util::Delegate handler;
	handler.set<InputPlayer, &InputPlayer::timer_fired>(*this);
	task::RunLoopGui::use_instance().add_native_source(_timer_fd, handler);
}

void InputPlayer::stop()
{
	if (_timer_fd >= 0)
	{
		// Taken out of the loop before the close, since the system may give the same descriptor
		// number to another file afterwards.
		task::RunLoopGui::use_instance().remove_native_source(_timer_fd);
		::close(_timer_fd);
		_timer_fd = -1;
	}
}

void InputPlayer::timer_fired()
{
	// Reading the count resets it; without that the descriptor would stay readable. Several missed
	// periods still lead to one poll.
	uint64_t nbr_expired = 0;
	if (::read(_timer_fd, &nbr_expired, sizeof(nbr_expired)) < 0)
	{
		// Nothing expired yet: a spurious wake-up.
	}
	poll();
	if (is_done())
	{
		stop();
	}
}

bool InputPlayer::poll()
{
	if (is_done())
	{
		return false;
	}
	InputScript::Step const& step = _script.get_steps() [_next];
	if (step._op == InputScript::Op_AWAIT)
	{
		if (! is_matched(step._text))
		{
			return false;
		}
		++ _next;
		BRN_ZLOG(Dbg::Level_INFO, "Input script: line %1%, %2% is there", step._line, step._text.c_str());
		// Both halves of a click carry the same line number, so a click right after an await plays
		// its press and its release without asking _ready_fnc. The step after them has another
		// line and waits again.
		_busy_line = is_done() ? 0 : _script.get_steps() [_next]._line;
		return true;
	}
	if (step._line != _busy_line && _ready_fnc && ! _ready_fnc())
	{
		return false;
	}
	// Advanced before the step is played, whatever its result, so a failed step is not tried
	// again.
	++ _next;
	BRN_ZLOG(Dbg::Level_INFO, "Input script: line %1%", step._line);
	if (play(step) != 0)
	{
		++ _nbr_failed;
		BRN_ZLOG(Dbg::Level_ERROR, "Input script: the step of line %1% failed", step._line);
	}
	return true;
}

bool InputPlayer::is_matched(std::string const& pattern)
{
	glob_t found {};
	// An error from glob counts as no match, so the await simply goes on.
	const bool match_flag = ::glob(pattern.c_str(), GLOB_NOSORT, nullptr, &found) == 0 && found.gl_pathc > 0;
	::globfree(&found);
	return match_flag;
}

int InputPlayer::play(InputScript::Step const& step)
{
	switch (step._op)
	{
	case InputScript::Op_FRAME:
		if (_pacer_ptr == nullptr)
		{
			return -1;
		}
		// What the first refresh posts back (views redrawn on request) is
		// drawn in the second, at the same time.
		_pacer_ptr->step(step._time_s);
		_pacer_ptr->step(step._time_s);
		return 0;
	case InputScript::Op_SNAPSHOT:
		// With a manual pacer the frame steps decide what is drawn, so there is nothing to wait
		// for.
		if (_pacer_ptr == nullptr && _settle_fnc)
		{
			_settle_fnc();
		}
		return _injector_aptr->snapshot(step._text);
	default:
		return _injector_aptr->inject(step);
	}
}

}  // namespace brn::zwin
