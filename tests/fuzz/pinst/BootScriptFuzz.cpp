#include "fuzz/Targets.h"

#include "brn/pinst/Engine.h"
#include "brn/pinst/V8Wrapper.h"
#include "brn/sys/ResourceLoader.h"
#include "fuzz/FuzzFile.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

using brn::pinst::Engine;
using brn::pinst::V8Wrapper;

namespace plx_fuzz
{

namespace
{

// Any bytes as the boot script, run against a stopped engine, whose commands
// all answer at once: compile errors, exceptions and bad arguments are
// logged and the run ends. A script that runs away is ended after a second.
void run(uint8_t const* data_ptr, size_t len)
{
	static brn::sys::ResourceLoader loader(get_scratch_dir() + "/");
	Engine::Setup setup;
	setup._loader_ptr = &loader;
	Engine engine(setup);
	engine.stop();

	std::mutex mutex;
	std::condition_variable cond;
	bool done_flag = false;
	std::thread watchdog([&] {
		std::unique_lock<std::mutex> lock(mutex);
		if (! cond.wait_for(lock, std::chrono::seconds(1), [&] { return done_flag; }))
		{
			V8Wrapper::use_instance().terminate();
		}
	});
	std::string err_msg;
	V8Wrapper::use_instance().run_boot(std::string(reinterpret_cast<char const*>(data_ptr), len), "fuzz.js", err_msg);
	{
		std::lock_guard<std::mutex> lock(mutex);
		done_flag = true;
	}
	cond.notify_all();
	watchdog.join();
	require(V8Wrapper::use_instance().get_engine() == &engine, "script: the engine stays bound");
}

std::vector<Bytes> make_seeds()
{
	return {
		to_bytes("var w = brn.gui.create_window({title: 'Setup', width: 640, height: 480});\n"
			"var b = brn.gui.create_button({path: 'rsrc://next.png', x: 2.9, y: -2.9});\n"
			"brn.gui.synchronize(); var r = brn.gui.wait_signal(); brn.gui.release([w, b]);"),
		to_bytes("brn.console.log('hello ' + brn.sys.get_platform()); brn.sys.sleep(0.001);\n"
			"var d = brn.sys.directory_selector({title: 't', path: '!MACOS@-32763@temp!'});\n"
			"if (d.error != 0) { brn.console.error('no dir'); }"),
		to_bytes("brn.gui.set_focus_chain([3, 'x', 8]); brn.gui.set_text({ref: 3, text: 'a'});\n"
			"var t = brn.gui.get_text({ref: 3}); brn.execute_js('rsrc://missing.js'); throw new Error('end');"),
		to_bytes("function f( { return 1"),
	};
}

}  // namespace

Target const boot_script { "boot_script", &run, &make_seeds };

}  // namespace plx_fuzz
