#pragma once

#include "brn/sys/ThreadSync.h"
#include "brn/task/Event.h"
#include "brn/task/Observer.h"
#include "brn/task/RunLoopOnce.h"

#include <atomic>
#include <string>
#include <vector>

namespace plx_test
{

// A run-once loop whose wake-ups can be waited for and counted, so a test
// runs its passes exactly when something was posted, without sleeping.
class TestLoop : public brn::task::RunLoopOnce
{
public:
	TestLoop() : RunLoopOnce(true) {}

	// False when woken; true after the (generous) limit.
	bool wait_woken(double limit_s = 10.0) { return _woken.wait(limit_s); }
	int get_nbr_signals() const { return _nbr_signals.load(); }

protected:
	void do_signal() override
	{
		++ _nbr_signals;
		_woken.signal(1);
	}

private:
	brn::sys::ThreadSync _woken;
	std::atomic<int> _nbr_signals { 0 };
};

// An observer that writes every callback it gets into a shared journal.
class Recorder
{
public:
	Recorder(char const* name, std::vector<std::string>& journal)
	:	_observer(name)
	,	_journal(journal)
	,	_name(name)
	{
		_observer.use_enter_cb().set<Recorder, &Recorder::enter>(*this);
		_observer.use_exit_cb().set<Recorder, &Recorder::exit>(*this);
		_observer.use_pre_cb().set<Recorder, &Recorder::pre>(*this);
		_observer.use_post_cb().set<Recorder, &Recorder::post>(*this);
		_observer.use_event_cb().set<Recorder, brn::task::Event, &Recorder::event>(*this);
	}

	void enter() { _journal.push_back(_name + ".enter"); }
	void exit() { _journal.push_back(_name + ".exit"); }
	void pre() { _journal.push_back(_name + ".pre"); }
	void post() { _journal.push_back(_name + ".post"); }
	void event(brn::task::Event& e) { _journal.push_back(_name + ".event " + std::to_string(e.pop<int>())); }

	void send(int v)
	{
		brn::task::Event& e = brn::task::Event::get("void plx_test::Recorder::send(int)");
		e.push(v);
		_observer.send(e);
	}

	brn::task::Observer _observer;

private:
	std::vector<std::string>& _journal;
	std::string _name;
};

}  // namespace plx_test
