/*
 * Runs boot scripts through ScriptRun and compares what they leave behind: the GUI commands they
 * caused, the lines they logged and the errors. A test hands over the script, adds the resources
 * it needs, calls run() and only then reads the results. Return values are turned into text inside
 * the script, so one ordered list of log lines checks many calls. The last three tests pass fuzz
 * targets to a mutation helper instead.
 */
#include "PinstTestSupport.h"

#include "brn/zlog/Debugger.h"
#include "fuzz/Targets.h"
#include "support/FuzzCases.h"

#include <gtest/gtest.h>

#include <fstream>

using brn::pinst::Engine;
using pinst_test::ScriptRun;

namespace
{

typedef brn::zlog::Debugger Dbg;

// Calls with missing or mistyped parameters do nothing and yield undefined;
// each row logs its result, and only the well-formed calls reach the GUI.
TEST(V8WrapperApi, argument_checks_and_conversions)
{
	plx_test::TempDir dir;
	ScriptRun run(R"(
		function show(label, v) { brn.console.log(label + '=' + (v === undefined ? 'undefined' : JSON.stringify(v))); }
		show('numeric title', brn.gui.create_window({title: 5, width: 10, height: 20}));
		show('no width', brn.gui.create_window({title: 'x', height: 20}));
		show('string width', brn.gui.create_window({title: 'x', width: '10', height: 20}));
		show('two args', brn.gui.create_window({width: 1, height: 2}, 3));
		show('not an object', brn.gui.create_window(7));
		show('throwing field', brn.gui.create_window({get width() { throw new Error('no'); }, height: 1}));
		show('sprung not object', brn.gui.create_text_input({sprung: 'x', font: {name: 'F', size: 1}, x: 1, y: 2, width: 3, height: 4}));
		show('font without size', brn.gui.create_text_label({font: {name: 'F'}, x: 1, y: 2, width: 3, height: 4, text: 't'}));
		show('truncation', brn.gui.create_image({path: 'p', x: 2.9, y: -2.9}));
		show('chain mixed', brn.gui.set_focus_chain([3, 'a', 8]));
		brn.gui.set_focus_chain([4]);
		brn.gui.set_focus_chain([]);
		brn.gui.set_focus_chain(5);
		brn.gui.release([4, 7]);
		brn.gui.release({});
		brn.gui.release(9, 10);
		brn.gui.set_flip_flop({ref: 1, on_flag: 1});
		show('platform', brn.sys.get_platform());
		show('platform with arg', brn.sys.get_platform(1));
		show('selector without arg', brn.sys.directory_selector());
		show('win', brn.sys.win.read_reg_key({key: 'a'}));
		show('log number', brn.console.log(5));
		show('sleep string', brn.sys.sleep('1'));
		show('variables', typeof brn.variables.describe + typeof brn.inst.wait_completion);
	)");
	run.run();
	// A title that is not a string becomes empty, and 2.9 and -2.9 are cut toward zero to 2 and
	// -2. The chain [3, 'a', 8] drops 'a' and links 3 to 8 and 8 back to 3; [4] links 4 to itself,
	// and [] sends nothing. An array is released one element at a time, and a second argument is
	// ignored, so 10 does not appear.
	const std::vector<std::string> expected_commands = {
		"0:|10|20", "1:p|2|-2", "9:3|8", "9:8|3", "9:4|4", "17:4", "17:7", "17:9",
	};
	EXPECT_EQ(expected_commands, run.commands());
	// Rejected calls use up no reference: the window gets 1 and the image, the next creation to
	// succeed, gets 2. JSON.stringify puts quotes around strings, so a bare undefined is the value
	// itself.
	const std::vector<std::string> expected_logs = {
		"V8: numeric title=1", "V8: no width=undefined", "V8: string width=undefined", "V8: two args=undefined",
		"V8: not an object=undefined", "V8: throwing field=undefined", "V8: sprung not object=undefined",
		"V8: font without size=undefined", "V8: truncation=2", "V8: chain mixed=undefined",
		R"(V8: platform="linux")", "V8: platform with arg=undefined", R"(V8: selector without arg={"error":-1})",
		"V8: win=undefined", "V8: log number=undefined", "V8: sleep string=undefined", R"(V8: variables="functionfunction")",
	};
	EXPECT_EQ(expected_logs, run.script_logs());
}

// Further scripts share the boot script's globals; one that is missing,
// does not compile or throws fails alone, and the caller goes on.
TEST(V8WrapperApi, execute_js_results_and_failures)
{
	plx_test::TempDir dir;
	// The unnamed stream closes at the end of the statement, so the text is written out before the
	// script reads it.
	std::ofstream(dir.file("page.js")) << "var from_file = 'file page';";
	// Arguments of push() are evaluated from left to right, so shared_value and from_file are read
	// after the script that defines them has run.
	ScriptRun run(R"(
		var r = [];
		r.push(brn.execute_js('rsrc://lib/shared.js'), shared_value);
		r.push(brn.execute_js('file://)" + dir.file("page.js") + R"('), from_file);
		r.push(brn.execute_js('rsrc://missing.js'));
		r.push(brn.execute_js('rsrc://throws.js'));
		r.push(brn.execute_js('rsrc://broken.js'));
		r.push(brn.execute_js('rsrc://empty.js'));
		r.push(brn.execute_js('lib/shared.js'));
		r.push(brn.execute_js(5));
		r.push(brn.execute_js() === undefined);
		brn.console.log(JSON.stringify(r));
	)");
	run.res().add("lib/shared.js", "var shared_value = 42;");
	run.res().add("throws.js", "throw new Error('page failed');");
	run.res().add("broken.js", "function (");
	run.res().add("empty.js", "");
	run.run();
	// JSON.stringify writes an undefined array element as null, so the last call is compared with
	// undefined in the script itself. An empty script counts as a failure, and so does a path
	// without a prefix.
	EXPECT_EQ((std::vector<std::string> { R"(V8: [null,42,null,"file page","failed executing rsrc://missing.js",)"
		R"("failed executing rsrc://throws.js","failed executing rsrc://broken.js","failed executing rsrc://empty.js",)"
		R"("failed executing lib/shared.js",null,true])" }), run.script_logs());
	EXPECT_TRUE(run.log().has(Dbg::Level_ERROR, "api_execute_js : can't find rsrc://missing.js"));
	EXPECT_TRUE(run.log().has(Dbg::Level_ERROR, "resource 'rsrc://missing.js' not found"));
	EXPECT_TRUE(run.log().has(Dbg::Level_ERROR, "api_execute_js : error executing rsrc://missing.js"));
	EXPECT_TRUE(run.log().has(Dbg::Level_ERROR, "Error: page failed"));
	EXPECT_TRUE(run.log().has(Dbg::Level_ERROR, "api_execute_js : error executing rsrc://throws.js"));
}

// The boot script's own failures are logged and end the run like a return.
TEST(V8WrapperApi, boot_script_failures_are_logged)
{
	// The first row throws while running; the second does not compile, so none of it runs.
	const struct
	{
		char const* script;
		char const* line;
	} cases [] = {
		{ "brn.console.log('before'); throw new Error('boot failed');", "Error: boot failed" },
		{ "var = ;", "SyntaxError: Unexpected token '='" },
	};
	for (auto const& c : cases)
	{
		ScriptRun run(c.script);
		run.run();
		EXPECT_TRUE(run.log().has(Dbg::Level_ERROR, c.line)) << c.script;
	}
}

// An install array passes only its strings, in order.
TEST(V8WrapperApi, install_takes_the_string_elements)
{
	ScriptRun run(R"(
		brn.inst.describe({pack: '1', path: '/nonexistent/x', rsrc: 'missing', rc_id: 'm', rights: '', weight: 1});
		var a = brn.inst.install([1, 'a', 'b']);
		var b = brn.variables.wait_completion(['1']);
		var c = brn.inst.install('1');
		brn.console.log(JSON.stringify([a, b, c === undefined]));
	)");
	run.run();
	// The null is the undefined result of the first install; the call with a plain string is
	// compared in the script and gives true.
	EXPECT_EQ((std::vector<std::string> { R"(V8: [null,"Installation failed",true])" }), run.script_logs());
}

TEST(V8WrapperFuzz, damaged_boot_scripts)
{
	// No expectation stands here: a failure has to come from the target or the helper.
	plx_test::run_mutation_cases(plx_fuzz::boot_script, 44, 150);
}

TEST(PathExpanderFuzz, damaged_install_paths)
{
	plx_test::run_mutation_cases(plx_fuzz::install_path, 44);
}

TEST(FolderNameFuzz, typed_folder_names)
{
	plx_test::run_mutation_cases(plx_fuzz::folder_name, 44);
}

}  // namespace
