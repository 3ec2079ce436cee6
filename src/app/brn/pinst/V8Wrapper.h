#pragma once

#include "brn/util/SingletonBase.h"

#include <mutex>
#include <string>

namespace v8
{
class Isolate;
}

namespace brn::pinst
{

class Engine;

// The JavaScript engine on the engine thread: builds the global object "brn"
// through which scripts reach the installer, runs the boot script and the
// scripts it loads, and converts between script values and engine calls.
// The API never raises a script exception: a call with missing or mistyped
// parameters does nothing and yields undefined.
class V8Wrapper
:	public util::SingletonBase<V8Wrapper>
{
public:
	V8Wrapper() = default;
	~V8Wrapper() override = default;

	V8Wrapper(V8Wrapper const&) = delete;
	V8Wrapper& operator=(V8Wrapper const&) = delete;

	// Process-wide start of the script engine; later calls do nothing.
	static void init_engine();

	// GUI thread, before the engine thread starts.
	void bind(Engine& engine);
	Engine* get_engine() const { return _engine_ptr; }

	// Engine thread. run_boot returns when the script has ended or failed.
	// Both answer 0, or -1 when the script did not compile or ended with an
	// exception; err_msg then tells what, and where: "name:line: text". The
	// name is what the script's errors and stack traces call it.
	int run_boot(std::string const& source, std::string const& name, std::string& err_msg);
	// In the boot script's context.
	int run(std::string const& source, std::string const& name, std::string& err_msg);

	// Any thread: ends the running script (and any script started later for
	// the engine bound now) as soon as it runs script code again.
	void terminate();

private:
	class Api;

	static int compile_and_run(v8::Isolate* isolate, std::string const& source, std::string const& name, std::string& err_msg);

	void set_isolate(v8::Isolate* isolate_ptr);

	Engine* _engine_ptr = nullptr;
	std::mutex _isolate_mutex;
	v8::Isolate* _isolate_ptr = nullptr;
	bool _terminate_flag = false;
};

}  // namespace brn::pinst
