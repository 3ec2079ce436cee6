#pragma once

#include "brn/pinst/Engine.h"
#include "brn/pinst/posix/PrivilegedOpImpl.h"
#include "brn/sys/ResourceLoader.h"
#include "brn/task/Event.h"
#include "brn/zlog/LogMgr.h"
#include "support/TempEnv.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pinst_test
{

// A mode as the installer sets it: less what the file-creation mask takes
// (read when the engine is made; the file layer keeps 022 afterwards).
inline int masked(int mode)
{
	return mode & ~int(brn::pinst::PrivilegedOpImpl::get_user_mask());
}

// Every log line of the process while alive, from any thread.
class SharedLog
{
public:
	struct Line
	{
		int level;
		std::string msg;
	};

	SharedLog();
	~SharedLog();
	SharedLog(SharedLog const&) = delete;
	SharedLog& operator=(SharedLog const&) = delete;

	std::vector<Line> lines() const;
	bool has(std::string const& msg) const;
	bool has(int level, std::string const& msg) const;
	// The messages that begin with the prefix, in order.
	std::vector<std::string> starting_with(std::string const& prefix) const;
	// Waits up to timeout_s for a line; true when it came.
	bool wait_for(std::string const& msg, double timeout_s) const;

private:
	static int receive(int cmd, void* rec_ptr);

	mutable std::mutex _mutex;
	std::vector<Line> _lines;
	static inline SharedLog* _cur_ptr = nullptr;
};

// A Resources folder of the test's own: scripts, pack files and elevox.
class Resources
{
public:
	Resources();
	std::string const& path() const { return _path; }
	void add(std::string const& name, std::string const& content) const;
	// The built elevox, or the one at from.
	void add_elevox(std::string const& from = std::string()) const;
	brn::sys::ResourceLoader const& loader() const { return *_loader_uptr; }

private:
	plx_test::TempDir _dir;
	std::string _path;
	std::unique_ptr<brn::sys::ResourceLoader> _loader_uptr;
};

// Records the argument vector of every start and the status it ended with;
// runs the program for real unless a status is given, else the started
// "program" has already gone and ends with that status.
class StubLauncher : public brn::pinst::ProcessLauncher
{
public:
	struct Run
	{
		std::vector<std::string> argv;
		int wait_status;
		pid_t pid;
	};
	// Skips that many leading arguments when it runs the program itself
	// (1 drops pkexec).
	int _skip = 0;
	bool _run_flag = true;
	int _fixed_status = 0;
	std::vector<Run> _runs;

protected:
	int do_start(std::vector<std::string> const& argv, int channel_fd, pid_t& pid) override;
	int do_wait(pid_t pid, int& wait_status) override;

private:
	// Far above any real process number.
	static constexpr pid_t FAKE_PID_BASE = pid_t(1) << 30;
	brn::pinst::PrivilegedOpImpl::SpawnLauncher _spawn;
};

// The GUI side of the protocol for tests: reads each command's items by the
// table of codes, records them as text ("code:item|item"), and answers the
// commands that have a reply.
class TestEngine : public brn::pinst::Engine
{
public:
	typedef std::function<bool(TestEngine&, EventType, std::vector<std::string> const&)> Hook;

	explicit TestEngine(Setup const& setup) : Engine(setup) {}
	~TestEngine() override;

	// GUI thread only.
	std::vector<std::string> _commands;
	std::vector<float> _progress;
	int32_t _next_ref = 0;
	// Called before the default answer; true when it answered itself.
	Hook _hook;

	void reply_int(int32_t val);
	void reply_empty();

	// Runs the boot script to its end with the GUI loop on this thread;
	// after_stop runs between the engine's stop and the end of its thread.
	void run_to_end(std::function<void()> const& after_stop = std::function<void()>());

protected:
	void do_process(EventType code, brn::task::Event& event) override;
};

// The GUI run loop made current on this thread for one test.
class GuiLoopScope
{
public:
	GuiLoopScope();
	~GuiLoopScope();
};

// Runs a boot script against a test engine; the commands and log stay.
class ScriptRun
{
public:
	explicit ScriptRun(std::string const& script);
	~ScriptRun();
	std::vector<std::string> const& commands() const { return _engine_uptr->_commands; }
	std::vector<float> const& progress() const { return _engine_uptr->_progress; }
	std::vector<std::string> script_logs() const { return _log.starting_with("V8: "); }
	SharedLog const& log() const { return _log; }
	Resources& res() { return _res; }
	TestEngine& engine() { return *_engine_uptr; }
	// Builds the engine with the setup and hook below, then runs the script.
	void run();

	brn::pinst::Engine::Setup _setup;
	TestEngine::Hook _hook;
	std::function<void()> _after_stop;

private:
	SharedLog _log;
	GuiLoopScope _loop;
	Resources _res;
	std::unique_ptr<TestEngine> _engine_uptr;
};

}  // namespace pinst_test
