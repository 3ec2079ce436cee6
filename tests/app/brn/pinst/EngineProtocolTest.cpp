#include "PinstTestSupport.h"

#include "brn/zwin/Application.h"
#include "brn/zlog/Debugger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using brn::pinst::Engine;
using pinst_test::ScriptRun;
using pinst_test::TestEngine;

namespace
{

typedef brn::zlog::Debugger Dbg;

// Every command of a script, with its items as the GUI side reads them,
// and every reply as the script sees it.
TEST(EngineProtocol, every_code_carries_its_arguments_and_replies)
{
	ScriptRun run(R"(
		var r = [];
		r.push(brn.gui.create_window({title: 'T\u00ef', width: 640.7, height: -2.9}));
		r.push(brn.gui.create_image({path: 'rsrc://a.png', x: 2.9, y: 3}));
		r.push(brn.gui.create_click_zone({x: 1, y: 2, width: 3, height: 4}));
		r.push(brn.gui.create_scroll_image({path: 'p', scroll: 'q', x: 1, y: 2, width: 3, height: 4,
			sb_width: 5, sb_sprung_x: 6, sb_sprung_y: 7, sb_sprung_w: 8, sb_sprung_h: 9}));
		r.push(brn.gui.create_button({path: 'b', x: 1, y: 2}));
		r.push(brn.gui.create_flip_flop({path: 'f', x: 3, y: 4}));
		r.push(brn.gui.create_text_input({sprung: {path: 's', x: 1, y: 2, width: 3, height: 4},
			font: {name: 'Font', size: 12}, x: 5, y: 6, width: 7, height: 8}));
		r.push(brn.gui.create_text_label({font: {name: 'F', size: 10}, x: 1, y: 2, width: 3, height: 4, text: 'hello'}));
		r.push(brn.gui.create_progress({sprung: {path: 'g', x: 1, y: 2, width: 3, height: 4}, x: 5, y: 6, width: 7, height: 8}));
		brn.gui.set_focus_chain([3, 5, 8]);
		brn.gui.set_image({ref: 2, path: 'rsrc://b.png'});
		brn.gui.set_flip_flop({ref: 6, on_flag: true});
		brn.gui.set_text({ref: 7, text: 'typed'});
		r.push(brn.gui.get_text({ref: 7}));
		brn.gui.stop_glowing({ref: 9});
		r.push(brn.gui.synchronize());
		r.push(brn.gui.wait_signal());
		brn.gui.release(4);
		r.push(brn.sys.dialog_ok({title: 'T', message: 'M', ok: 'OK'}));
		var d = brn.sys.directory_selector({title: 'Pick', path: '/start'});
		r.push(d.error, d.path);
		brn.console.log(JSON.stringify(r));
	)");
	run.run();
	const std::vector<std::string> expected = {
		"0:T\xC3\xAF|640|-2", "1:rsrc://a.png|2|3", "2:1|2|3|4", "3:p|q|1|2|3|4|5|6|7|8|9",
		"4:b|1|2", "5:f|3|4", "6:s|1|2|3|4|5|6|7|8|Font|12", "7:1|2|3|4|hello|F|10", "8:g|1|2|3|4|5|6|7|8",
		"9:3|5", "9:5|8", "9:8|3", "10:2|rsrc://b.png", "11:6|true", "12:7|typed", "13:7", "14:9",
		"15:", "16:", "17:4", "18:T|M|OK", "19:Pick|/start|false",
	};
	EXPECT_EQ(expected, run.commands());
	EXPECT_EQ(std::vector<std::string> { R"(V8: [1,2,3,4,5,6,7,8,9,"text of 7",null,9,null,0,"/chosen"])" }, run.script_logs());
	EXPECT_TRUE(run.log().has(Dbg::Level_INFO, "Booting"));
}

// Authorization and progress are the engine's own commands, sent by the
// install sequence from the engine thread.
TEST(EngineProtocol, authorization_waits_for_its_reply_and_progress_for_none)
{
	pinst_test::SharedLog log;
	pinst_test::GuiLoopScope loop;
	pinst_test::Resources res;
	Engine::Setup setup;
	setup._loader_ptr = &res.loader();
	TestEngine engine(setup);
	int auth = 1;
	std::thread sender([&] {
		auth = engine.req_authorize();
		engine.notify_progress(0.25f);
		brn::zwin::Application::use_instance().request_quit();
	});
	brn::zwin::Application::use_instance().run();
	sender.join();
	EXPECT_EQ(0, auth);
	EXPECT_EQ((std::vector<std::string> { "20:", "21:0.250000" }), engine._commands);
	EXPECT_TRUE(engine.use_privileged_op().use_impl().is_authorized());
}

// Progress is posted, never awaited: with no GUI loop running at all, a
// thousand reports return.
TEST(EngineProtocol, progress_never_blocks_the_engine_thread)
{
	pinst_test::GuiLoopScope loop;
	pinst_test::Resources res;
	Engine::Setup setup;
	setup._loader_ptr = &res.loader();
	TestEngine engine(setup);
	std::atomic<bool> done_flag { false };
	std::thread sender([&] {
		for (int i = 0; i < 1000; ++i)
		{
			engine.notify_progress(float(i) / 1000.f);
		}
		done_flag = true;
	});
	sender.join();
	EXPECT_TRUE(done_flag);
	// Then the GUI side takes them all, in order.
	engine._hook = [](TestEngine& eng, Engine::EventType, std::vector<std::string> const&) {
		if (eng._progress.size() == 1000)
		{
			brn::zwin::Application::use_instance().request_quit();
		}
		return true;
	};
	brn::zwin::Application::use_instance().run();
	ASSERT_EQ(1000u, engine._progress.size());
	EXPECT_FLOAT_EQ(0.999f, engine._progress.back());
}

// While one thread waits for a reply a second waiter is refused at once;
// stopping the engine ends the first wait with the neutral answer.
TEST(EngineProtocol, one_waiter_at_a_time_and_stop_ends_the_wait)
{
	pinst_test::SharedLog log;
	pinst_test::GuiLoopScope loop;
	pinst_test::Resources res;
	Engine::Setup setup;
	setup._loader_ptr = &res.loader();
	TestEngine engine(setup);
	std::string second = "unset";
	engine._hook = [&](TestEngine& eng, Engine::EventType code, std::vector<std::string> const&) {
		if (code != Engine::EventType_GUI_GET_TEXT)
		{
			return false;
		}
		// Unanswered: the first waiter is still waiting when the second asks.
		second = eng.api_gui_get_text(99);
		EXPECT_EQ(Engine::EventType_GUI_GET_TEXT, code);
		brn::zwin::Application::use_instance().request_quit();
		return true;
	};
	std::string first = "unset";
	std::thread waiter([&] { first = engine.api_gui_get_text(3); });
	brn::zwin::Application::use_instance().run();
	engine.stop();
	waiter.join();
	EXPECT_EQ("", first);
	EXPECT_EQ("", second);
	EXPECT_EQ((std::vector<std::string> { "13:3" }), engine._commands);
	int nbr_refused = 0;
	for (auto const& line : log.lines())
	{
		nbr_refused += (line.msg.find("api_gui_get_text") != std::string::npos
			&& line.msg.find("another command already waits for its reply") != std::string::npos) ? 1 : 0;
	}
	EXPECT_EQ(1, nbr_refused);
	EXPECT_EQ(0, engine.api_gui_wait_signal());
	EXPECT_EQ(-1, engine.req_authorize());
}

// The GUI loop ends while the script waits for a click: the stop answers the
// wait with 0 within a second, the script runs to its end, and the engine
// goes without waiting for anything else.
TEST(EngineProtocol, stop_while_waiting_for_a_signal_returns_promptly)
{
	ScriptRun run(R"(
		var w = brn.gui.create_window({width: 10, height: 10});
		var got = brn.gui.wait_signal();
		brn.console.log('signal ' + got);
		brn.gui.synchronize();
		brn.sys.sleep(1000);
		brn.console.log('after ' + brn.gui.wait_signal());
	)");
	run._hook = [](TestEngine&, Engine::EventType code, std::vector<std::string> const&) {
		if (code == Engine::EventType_GUI_WAIT_SIGNAL)
		{
			brn::zwin::Application::use_instance().request_quit();
			return true;
		}
		return false;
	};
	// From the stop, the script's waits and its sleep end within a second.
	run._after_stop = [&run] { EXPECT_TRUE(run.log().wait_for("V8: after 0", 1.0)); };
	run.run();
	EXPECT_TRUE(run.log().has("V8: signal 0"));
}

// A script busy with round trips never waits for the user, whenever it is
// looked at: between its commands, or while it reads a reply.
TEST(EngineProtocol, a_busy_script_is_never_the_users_turn)
{
	ScriptRun run(R"(
		for (var i = 0; i < 3000; ++i) {
			brn.gui.get_text({ref: 1});
		}
		brn.console.log('done');
	)");
	std::atomic<bool> end_flag { false };
	std::atomic<int> nbr_seen { 0 };
	std::atomic<long> nbr_looks { 0 };
	std::thread watcher;
	run._hook = [&](TestEngine& engine, Engine::EventType, std::vector<std::string> const&) {
		if (! watcher.joinable())
		{
			watcher = std::thread([&] {
				while (! end_flag)
				{
					nbr_seen += engine.is_waiting_for_user() ? 1 : 0;
					++ nbr_looks;
				}
			});
		}
		return false;
	};
	run._after_stop = [&] {
		end_flag = true;
		if (watcher.joinable())
		{
			watcher.join();
		}
	};
	run.run();
	EXPECT_TRUE(run.log().has("V8: done"));
	EXPECT_EQ(0, nbr_seen.load()) << nbr_looks.load();
}

// A script that never calls the engine again is ended when the engine goes.
TEST(EngineProtocol, deleting_the_engine_ends_a_runaway_script)
{
	pinst_test::SharedLog log;
	pinst_test::GuiLoopScope loop;
	pinst_test::Resources res;
	res.add("bootstrap.js", "brn.console.log('spinning'); for (;;) {}");
	Engine::Setup setup;
	setup._loader_ptr = &res.loader();
	auto engine_uptr = std::make_unique<TestEngine>(setup);
	ASSERT_EQ(0, engine_uptr->run());
	ASSERT_TRUE(log.wait_for("V8: spinning", 10));
	engine_uptr.reset();
	EXPECT_TRUE(log.has(Dbg::Level_ERROR, "Script terminated"));
}

// Sleeps that cannot be meant are clamped: none for negative or NaN times.
TEST(EngineProtocol, sleep_clamps_bad_times)
{
	pinst_test::GuiLoopScope loop;
	pinst_test::Resources res;
	Engine::Setup setup;
	setup._loader_ptr = &res.loader();
	TestEngine engine(setup);
	const auto start = std::chrono::steady_clock::now();
	engine.api_sys_sleep(-5);
	engine.api_sys_sleep(std::nan(""));
	engine.api_sys_sleep(0.01);
	EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
	std::thread sleeper([&] { engine.api_sys_sleep(1e300); });
	engine.stop();
	sleeper.join();
}

// What the widgets load: "rsrc://" names a resource, "file://" a file below
// 1 GiB; anything else, an empty file or a missing one fails and leaves the
// bytes as they were.
TEST(EngineProtocol, download_to_memory_by_prefix)
{
	pinst_test::GuiLoopScope loop;
	pinst_test::Resources res;
	res.add("img/a.png", "PNG!");
	plx_test::TempDir dir;
	std::ofstream(dir.file("data.bin"), std::ios::binary) << "file data";
	std::ofstream(dir.file("empty.bin"), std::ios::binary).flush();
	{
		const int fd = ::open(dir.file("huge.bin").c_str(), O_CREAT | O_WRONLY, 0600);
		ASSERT_GE(fd, 0);
		ASSERT_EQ(0, ::ftruncate(fd, 1073741824LL));
		::close(fd);
	}
	Engine::Setup setup;
	setup._loader_ptr = &res.loader();
	TestEngine engine(setup);
	const struct
	{
		std::string path;
		int ret;
		std::string bytes;
	} cases [] = {
		{ "rsrc://img/a.png", 0, "PNG!" },
		{ "rsrc://img/missing.png", -1, "old" },
		{ "file://" + dir.file("data.bin"), 0, "file data" },
		{ "file://" + dir.file("empty.bin"), -1, "old" },
		{ "file://" + dir.file("missing.bin"), -1, "old" },
		{ "file://" + dir.file("huge.bin"), -1, "old" },
		{ "RSRC://img/a.png", -1, "old" },
		{ " rsrc://img/a.png", -1, "old" },
		{ "img/a.png", -1, "old" },
	};
	for (auto const& c : cases)
	{
		std::vector<unsigned char> bytes { 'o', 'l', 'd' };
		EXPECT_EQ(c.ret, engine.download_to_memory(bytes, c.path)) << c.path;
		EXPECT_EQ(c.bytes, std::string(bytes.begin(), bytes.end())) << c.path;
	}
	EXPECT_EQ(Engine::ExpandedRsrc::Kind_FILE, Engine::expand("file:///x")._kind);
	EXPECT_EQ("/x", Engine::expand("file:///x")._path);
	EXPECT_EQ(Engine::ExpandedRsrc::Kind_NONE, Engine::expand("Rsrc://x")._kind);
	EXPECT_EQ("", Engine::expand("Rsrc://x")._path);
	engine.stop();
}

// The directory selector expands the special-folder token before it asks,
// returns the reply's path, and fails without asking on a bad token; it
// passes on whether the chooser is to stay inside the folder. The folder
// test resolves the token too.
TEST(EngineProtocol, directory_selector_expands_then_asks)
{
	ScriptRun run(R"(
		var a = brn.sys.directory_selector({title: 'A', path: '!MACOS@-32763@temp!/x'});
		var b = brn.sys.directory_selector({title: 'B', path: '!MACOS@abc@temp!/x'});
		var c = brn.sys.directory_selector({title: 'C', path: '/', inside: true});
		brn.console.log(JSON.stringify([a, b]));
		brn.console.log(String(brn.sys.check_dir_path({path: ''})) + brn.sys.check_dir_path({path: '/'})
			+ brn.sys.check_dir_path({path: '/proc/self/status'}) + brn.sys.check_dir_path({path: '/no/such'})
			+ brn.sys.check_dir_path({path: '!MACOS@-32763@temp!'}) + brn.sys.check_dir_path({path: '!MACOS@abc@temp!'}));
	)");
	run.run();
	std::string tmp = getenv("TMPDIR") != nullptr ? getenv("TMPDIR") : "/tmp";
	tmp = std::filesystem::canonical(tmp).string();
	EXPECT_EQ((std::vector<std::string> { "19:A|" + tmp + "/x|false", "19:C|/|true" }), run.commands());
	EXPECT_EQ((std::vector<std::string> { R"(V8: [{"error":0,"path":"/chosen"},{"error":-1}])", "V8: falsetruefalsefalsetruefalse" }), run.script_logs());
	EXPECT_TRUE(run.log().has(Dbg::Level_ERROR, "Error expanding !MACOS@abc@temp!/x"));
}

}  // namespace
