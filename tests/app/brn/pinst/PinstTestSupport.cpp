/*
 * Fixtures for running the engine in tests without its real surroundings. A log sink collects
 * records, a temporary resource folder feeds the loader, and a stub launcher records the programs
 * started, running them only on request. The test engine writes down every command it is sent and
 * answers with canned replies unless a hook takes over. A script run ties these together: it
 * stores the script as a resource, builds the engine, runs the application loop, then stops and
 * kills the engine.
 */
#include "PinstTestSupport.h"

#include "brn/task/RunLoopGui.h"
#include "brn/task/RunLoopManager.h"
#include "brn/zwin/Application.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace pinst_test
{

namespace fs = std::filesystem;
using brn::pinst::Engine;
using brn::task::Event;

// The callback is static and finds its object through _cur_ptr, so one instance can be active at a
// time. The pointer is set before the log manager is created, so that its first records already
// have a place to go; the destructor undoes this in reverse.
SharedLog::SharedLog()
{
	brn::zlog::LogMgr::force_destroy();
	{
		std::lock_guard<std::mutex> lock(_mutex);
		_cur_ptr = this;
	}
	brn::zlog::LogMgr::create_as_plugin("pinst_test", &SharedLog::receive);
}

SharedLog::~SharedLog()
{
	brn::zlog::LogMgr::force_destroy();
	std::lock_guard<std::mutex> lock(_mutex);
	_cur_ptr = nullptr;
}

int SharedLog::receive(int /*cmd*/, void* rec_ptr)
{
	auto const& rec = *static_cast<brn::zlog::LogMgr::CmdRecord const*>(rec_ptr);
	SharedLog* const log_ptr = _cur_ptr;
	if (log_ptr != nullptr)
	{
		std::lock_guard<std::mutex> lock(log_ptr->_mutex);
		log_ptr->_lines.push_back(Line { rec._level, (rec._msg != nullptr) ? rec._msg : "" });
	}
	return 0;
}

// Returns a copy made under the lock, so the searches below can walk it while other threads go on
// logging.
std::vector<SharedLog::Line> SharedLog::lines() const
{
	std::lock_guard<std::mutex> lock(_mutex);
	return _lines;
}

bool SharedLog::has(std::string const& msg) const
{
	for (Line const& l : lines())
	{
		if (l.msg == msg)
		{
			return true;
		}
	}
	return false;
}

bool SharedLog::has(int level, std::string const& msg) const
{
	for (Line const& l : lines())
	{
		if (l.msg == msg && l.level == level)
		{
			return true;
		}
	}
	return false;
}

std::vector<std::string> SharedLog::starting_with(std::string const& prefix) const
{
	std::vector<std::string> res;
	for (Line const& l : lines())
	{
		if (l.msg.compare(0, prefix.size(), prefix) == 0)
		{
			res.push_back(l.msg);
		}
	}
	return res;
}

// Polls every 5 ms. The log is checked before the clock, so a message already there succeeds even
// with a zero timeout.
bool SharedLog::wait_for(std::string const& msg, double timeout_s) const
{
	const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
	while (! has(msg))
	{
		if (std::chrono::steady_clock::now() > end)
		{
			return false;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	return true;
}

Resources::Resources()
:	_path(_dir.file("Setvane.app/Contents/Resources"))
{
	fs::create_directories(_path);
	_loader_uptr = std::make_unique<brn::sys::ResourceLoader>(_path + "/");
}

void Resources::add(std::string const& name, std::string const& content) const
{
	const fs::path file = fs::path(_path) / name;
	fs::create_directories(file.parent_path());
	std::ofstream out(file, std::ios::binary | std::ios::trunc);
	out << content;
}

void Resources::add_elevox(std::string const& from) const
{
	fs::copy_file(from.empty() ? std::string(ELEVOX_PATH) : from, _path + "/elevox", fs::copy_options::overwrite_existing);
	fs::permissions(_path + "/elevox", fs::perms(0755));
}

int StubLauncher::do_start(std::vector<std::string> const& argv, int channel_fd, pid_t& pid)
{
	// A made-up pid, distinct for each recorded run: with two runs recorded the next is
	// FAKE_PID_BASE + 2. A real start overwrites it.
	pid = FAKE_PID_BASE + pid_t(_runs.size());
	if (_run_flag && int(argv.size()) > _skip)
	{
		// The first _skip arguments are dropped for the real start, yet the record keeps all of
		// them. A failed start is not recorded.
		const int ret = _spawn.start(std::vector<std::string>(argv.begin() + _skip, argv.end()), channel_fd, pid);
		if (ret != 0)
		{
			return ret;
		}
	}
	_runs.push_back(Run { argv, 0, pid });
	return 0;
}

int StubLauncher::do_wait(pid_t pid, int& wait_status)
{
	wait_status = _fixed_status;
	// The pid alone tells fake from real, so real ones must stay below FAKE_PID_BASE. Fake ones
	// end at once with _fixed_status.
	const int ret = (pid >= FAKE_PID_BASE) ? 0 : _spawn.wait(pid, wait_status);
	for (Run& run : _runs)
	{
		if (run.pid == pid)
		{
			run.wait_status = wait_status;
		}
	}
	return ret;
}

// After run_to_end both calls have been made already, so stop and kill must bear being repeated.
TestEngine::~TestEngine()
{
	// The thread goes before this side's members.
	stop();
	kill();
}

void TestEngine::reply_int(int32_t val)
{
	Event& reply = Event::get("test reply");
	reply.push(val);
	post_reply(reply);
}

void TestEngine::reply_empty()
{
	post_reply(Event::get("test reply"));
}

void TestEngine::do_process(EventType code, Event& event)
{
	// Item types of each code's arguments: s string, i int, b bool, f float.
	static char const* const types [EventType_NBR_ELT] = {
		"sii", "sii", "iiii", "ssiiiiiiiii", "sii", "sii", "siiiiiiiisi", "iiiissi", "siiiiiiii",
		"ii", "is", "ib", "is", "i", "i", "", "", "i", "sss", "ssb", "", "f"
	};
	// Checked before the table is indexed. Strings there stand in the order of the enum, so a new
	// code needs its own at the same place.
	if (code < 0 || code >= EventType_NBR_ELT)
	{
		_commands.push_back("bad:" + std::to_string(int(code)));
		return;
	}
	std::vector<std::string> items;
	std::string rec = std::to_string(int(code)) + ":";
	for (char const* t = types [code]; *t != '\0'; ++t)
	{
		std::string item;
		switch (*t)
		{
		case 's': item = event.pop<std::string>(); break;
		case 'i': item = std::to_string(event.pop<int32_t>()); break;
		case 'b': item = event.pop<bool>() ? "true" : "false"; break;
		default:
		{
			const float val = event.pop<float>();
			_progress.push_back(val);
			item = std::to_string(val);
			break;
		}
		}
		rec += (t == types [code]) ? item : "|" + item;
		items.push_back(item);
	}
	if (! event.is_read_complete())
	{
		// Marks a command that carried more arguments than its type string names.
		rec += "|+";
	}
	_commands.push_back(rec);
	// A hook returning true has dealt with the command, including any reply; false leaves it to
	// the defaults below.
	if (_hook && _hook(*this, code, items))
	{
		return;
	}
	// Relies on the creating codes coming first in the enum. Each gets the next reference number.
	if (code <= EventType_GUI_CREATE_PROGRESS)
	{
		reply_int(++ _next_ref);
	}
	else if (code == EventType_GUI_GET_TEXT)
	{
		Event& reply = Event::get("test reply");
		reply.push(std::string("text of ") + items [0]);
		post_reply(reply);
	}
	else if (code == EventType_GUI_SYNCHRONIZE || code == EventType_SYS_DIALOG_OK)
	{
		reply_empty();
	}
	else if (code == EventType_GUI_WAIT_SIGNAL)
	{
		// Answers at once, as if the widget created last had been activated.
		reply_int(_next_ref);
	}
	else if (code == EventType_SYS_DIRECTORY_SELECTOR)
	{
		Event& reply = Event::get("test reply");
		reply.push(int32_t(0));
		reply.push(std::string("/chosen"));
		post_reply(reply);
	}
	else if (code == EventType_PRIV_AUTHORIZE)
	{
		Engine::do_process(code, event);
	}
}

void TestEngine::run_to_end(std::function<void()> const& after_stop)
{
	// A failed assertion returns from this function only, skipping the loop and after_stop; the
	// destructor still stops and kills the engine.
	ASSERT_EQ(0, run());
	brn::zwin::Application::use_instance().run();
	stop();
	if (after_stop)
	{
		after_stop();
	}
	kill();
}

GuiLoopScope::GuiLoopScope()
{
	brn::task::RunLoopManager::use_instance().push_current(brn::task::RunLoopGui::use_instance());
}

GuiLoopScope::~GuiLoopScope()
{
	brn::task::RunLoopManager::use_instance().pop_current(brn::task::RunLoopGui::use_instance());
}

// The engine gets a pointer to the loader inside _res, so _res must outlive it.
ScriptRun::ScriptRun(std::string const& script)
{
	_res.add("bootstrap.js", script);
	_setup._loader_ptr = &_res.loader();
}

ScriptRun::~ScriptRun() = default;

void ScriptRun::run()
{
	_engine_uptr = std::make_unique<TestEngine>(_setup);
	// Copied before the start, so a hook set on the script run later has no effect on this engine,
	// which stays available after the run.
	_engine_uptr->_hook = _hook;
	_engine_uptr->run_to_end(_after_stop);
}

}  // namespace pinst_test
