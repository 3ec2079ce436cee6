#include "OpenCopy.h"
#include "support/LinkSwapper.h"
#include "support/TempEnv.h"

#include "brn/zwin/Bitmap.h"
#include "brn/zwin/PixArgbLE.h"
#include "brn/zwin/PngLoader.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace
{

namespace fs = std::filesystem;

fs::path const RES_DIR = fs::path(SETVANE_APP_DIR) / "Contents/Resources";
std::string const PROGRAM = std::string(SETVANE_APP_DIR) + "/Contents/x86_64-linux/Setvane";
constexpr int TIMEOUT_S = 600;

// The pages, as the user walks them: on to the licence, scroll it, agree,
// tick the compact edition, name the folder, install, go on, finish. %s
// stands for the folder of the snapshots; "frame" lines only in the
// golden run, where the script paces the drawing.
struct WalkStep
{
	char const* line;
	bool frame_flag;
};
constexpr WalkStep WALK [] = {
	{ "frame 1", true },
	{ "snapshot %s/welcome.png", false },
	{ "click 560 388", false },
	{ "wheel 300 240 -5", false },
	{ "frame 2", true },
	{ "snapshot %s/licence.png", false },
	{ "click 560 388", false },
	{ "move 34 170", false },
	{ "click 34 170", false },
	{ "click 150 250", false },
	{ "type Studio", false },
	{ "frame 3", true },
	{ "snapshot %s/options.png", false },
	{ "click 560 388", false },
	{ "frame 10", true },
	{ "frame 12", true },
	{ "snapshot %s/progress.png", false },
	{ "click 560 388", false },
	{ "frame 13", true },
	{ "snapshot %s/done.png", false },
	{ "click 560 388", false },
};
char const* const PAGES [] = { "welcome", "licence", "options", "progress", "done" };

std::string make_walk(std::string const& shot_dir, bool frame_flag)
{
	std::string script;
	for (WalkStep const& step : WALK)
	{
		if (step.frame_flag && ! frame_flag)
		{
			continue;
		}
		std::string line = step.line;
		const size_t pos = line.find("%s");
		if (pos != std::string::npos)
		{
			line.replace(pos, 2, shot_dir);
		}
		script += line + "\n";
	}
	return script;
}

// A mode less what this process's file-creation mask takes, which the
// installer it starts inherits.
unsigned masked(unsigned mode)
{
	const mode_t mask = ::umask(022);
	::umask(mask);
	return mode & ~unsigned(mask);
}

// In one read: the packs hold a hundred megabytes.
std::vector<char> read_all(fs::path const& path)
{
	std::error_code ec;
	std::vector<char> bytes(size_t(fs::file_size(path, ec)));
	std::ifstream in(path, std::ios::binary);
	in.read(bytes.data(), std::streamsize(bytes.size()));
	return in ? bytes : std::vector<char>();
}

// Setvane run to its end by an input script in a prefix of its own: HOME,
// the XDG folders, TMPDIR and the shared Library root inside a temporary
// folder.
class SetvaneRun : public ::testing::Test
{
protected:
	SetvaneRun()
	{
		for (char const* sub : { "home/.config", "home/.local/share", "home/.local/state", "home/.cache", "tmp", "shots", "shared" })
		{
			fs::create_directories(_dir.file(sub));
		}
	}

	// Where the run's home, files and snapshots are: the test's own folder
	// unless a test moves them.
	std::string file(std::string const& name) const { return _top + "/" + name; }
	std::string home() const { return file("home"); }
	std::string shots() const { return file("shots"); }
	std::string shared() const { return file("shared"); }

	// The exit status, or -1 when it did not end in time (it is killed then).
	// kill_when, when given, is asked all the time: true kills the run at
	// once, as a crash or a power cut would (SIGKILL).
	int run(std::string const& script, std::vector<std::string> launcher = {}, std::function<bool()> const& kill_when = {})
	{
		std::ofstream(file("walk.txt")) << script;
		std::map<std::string, std::string> vars = {
			{ "HOME", home() },
			{ "XDG_CONFIG_HOME", home() + "/.config" },
			{ "XDG_DATA_HOME", home() + "/.local/share" },
			{ "XDG_STATE_HOME", home() + "/.local/state" },
			{ "XDG_CACHE_HOME", home() + "/.cache" },
			{ "TMPDIR", file("tmp") },
			{ "BRANTEL_SHARED_ROOT", shared() },
			{ "BRN_ZWIN_INPUT_SCRIPT", file("walk.txt") },
			// Unattended: alerts answer at once instead of waiting for a user.
			{ "PLEXIVO_DIALOGS", "script" },
		};
		for (auto const& [name, val] : _extra_env)
		{
			vars [name] = val;
		}
		std::vector<std::string> env;
		for (char** e = environ; *e != nullptr; ++e)
		{
			const std::string entry = *e;
			const std::string name = entry.substr(0, entry.find('='));
			if (vars.count(name) == 0 && (name != "DISPLAY" || ! launcher.empty()))
			{
				env.push_back(entry);
			}
		}
		for (auto const& [name, val] : vars)
		{
			env.push_back(name + "=" + val);
		}
		launcher.push_back(_program);
		std::vector<char*> argv;
		for (std::string& a : launcher)
		{
			argv.push_back(a.data());
		}
		argv.push_back(nullptr);
		std::vector<char*> envp;
		for (std::string& e : env)
		{
			envp.push_back(e.data());
		}
		envp.push_back(nullptr);
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addopen(&actions, 2, file("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		pid_t pid = 0;
		const int spawn_ret = posix_spawn(&pid, argv [0], &actions, nullptr, argv.data(), envp.data());
		posix_spawn_file_actions_destroy(&actions);
		if (spawn_ret != 0)
		{
			return -1;
		}
		int status = 0;
		const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(TIMEOUT_S);
		struct rusage usage {};
		while (wait4(pid, &status, WNOHANG, &usage) == 0)
		{
			if (std::chrono::steady_clock::now() > end)
			{
				kill(pid, SIGKILL);
				waitpid(pid, &status, 0);
				return -1;
			}
			if (kill_when && kill_when())
			{
				kill(pid, SIGKILL);
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(kill_when ? 1 : 50));
		}
		_max_rss_kb = usage.ru_maxrss;
		_log.clear();
		std::ifstream in(home() + "/.local/state/Brantel/Setvane.log.txt");
		for (std::string line; std::getline(in, line); )
		{
			_log.push_back(line);
		}
		std::ifstream err_in(file("stderr.txt"));
		_err.assign(std::istreambuf_iterator<char>(err_in), {});
		return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	}

	// Setvane in a folder of the test's own, its files linked to the built
	// ones, so one of them can be damaged or replaced.
	fs::path copy_app()
	{
		const fs::path app = pinst_test::OpenCopy(_top).add(SETVANE_APP_DIR);
		_program = (app / "Contents/x86_64-linux/Setvane").string();
		return app / "Contents/Resources";
	}

	// Setvane and the libraries it loads from the build, started from copies
	// in the run's folder: the build may lie in a folder closed to the
	// ordinary user the run switches to.
	void open_app_to_others()
	{
		pinst_test::OpenCopy open(file("build"));
		_program = open.add(SETVANE_APP_DIR) + "/Contents/x86_64-linux/Setvane";
		_extra_env ["LD_LIBRARY_PATH"] = open.add_libraries_of(_program);
	}

	// A file of the copy replaced by other content; the built one stays.
	static void replace_file(fs::path const& path, std::string const& content)
	{
		fs::remove(path);
		std::ofstream(path, std::ios::binary) << content;
	}

	bool logged(std::string const& text) const
	{
		for (std::string const& line : _log)
		{
			if (line.find(text) != std::string::npos)
			{
				return true;
			}
		}
		return false;
	}

	// An earlier install whose bundle holds a file the new one has not.
	void add_old_install()
	{
		fs::create_directories(home() + "/.vst/Studio/Plexivo.vst/Contents");
		std::ofstream(home() + "/.vst/Studio/Plexivo.vst/Contents/old.txt") << "an earlier version";
	}

	// What a user finds after the walk: both bundles in ~/.vst/Studio, each
	// file as its pack holds it and with its rights, the factory bank in the
	// plug-in folder, the earlier bundle in the Trash, and the log telling so.
	void check_install(int status)
	{
		ASSERT_EQ(0, status);
		const fs::path dest = home() + "/.vst/Studio";
		int nbr_files = 0;
		for (char const* bundle : { "Plexivo.vst", "Plexivo Compact.vst" })
		{
			const fs::path pack = RES_DIR / "packs" / bundle;
			ASSERT_TRUE(fs::is_directory(pack)) << pack;
			for (auto const& entry : fs::recursive_directory_iterator(pack))
			{
				const fs::path rel = fs::relative(entry.path(), pack);
				const fs::path installed = dest / bundle / rel;
				struct stat st {};
				ASSERT_EQ(0, ::stat(installed.c_str(), &st)) << installed;
				if (entry.is_directory())
				{
					EXPECT_EQ(masked(0775), st.st_mode & 07777) << installed;
					continue;
				}
				const bool exec_flag = rel.string().find("x86_64-linux/") != std::string::npos;
				EXPECT_EQ(masked(exec_flag ? 0775u : 0664u), st.st_mode & 07777) << installed;
				EXPECT_TRUE(read_all(entry.path()) == read_all(installed)) << installed;
				++ nbr_files;
			}
		}
		EXPECT_GT(nbr_files, 2);
		EXPECT_FALSE(fs::exists(dest / "Plexivo.vst/Contents/old.txt"));

		// The factory bank where the preset browser looks first.
		const fs::path bank = "Contents/Resources/banks/Plexivo Factory.jxv";
		const fs::path placed = shared() + "/Brantel/Plexivo/Plexivo Factory.jxv";
		ASSERT_TRUE(fs::is_regular_file(placed)) << placed;
		EXPECT_TRUE(read_all(RES_DIR / "packs/Plexivo.vst" / bank) == read_all(placed)) << placed;

		int nbr_trashed = 0;
		const fs::path trash = home() + "/.local/share/Trash";
		for (auto const& entry : fs::directory_iterator(trash / "files"))
		{
			const std::string name = entry.path().filename().string();
			ASSERT_EQ(0u, name.find("Plexivo.vst")) << name;
			EXPECT_EQ(std::string("Plexivo.vst").size() + 32, name.size()) << name;
			EXPECT_TRUE(fs::exists(entry.path() / "Contents/old.txt"));
			EXPECT_TRUE(fs::exists(trash / "info" / (name + ".trashinfo")));
			++ nbr_trashed;
		}
		EXPECT_EQ(1, nbr_trashed);

		EXPECT_TRUE(logged("V8: installed plexivo, compact into Studio"));
		EXPECT_TRUE(logged("Moving "));
		EXPECT_TRUE(logged("V8: Setup ends"));
		// The one error expected: the compact edition had no earlier install,
		// which the existence test logs.
		for (std::string const& line : _log)
		{
			EXPECT_TRUE(line.find("ERROR") == std::string::npos || line.find("FSPathMakeRef") != std::string::npos) << line;
		}
		EXPECT_FALSE(logged("Input script: the step"));
	}

	plx_test::TempDir _dir;
	std::string _top = _dir.path();
	// Set for the installer besides the prefix's folders.
	std::map<std::string, std::string> _extra_env;
	std::vector<std::string> _log;
	// The peak resident memory of the last run.
	long _max_rss_kb = 0;
	std::string _err;
	std::string _program = PROGRAM;
};

}  // namespace

TEST_F(SetvaneRun, walks_the_pages_and_installs_both_editions)
{
	add_old_install();
	check_install(run(make_walk(shots(), false)));
	// One bar over both editions: it never goes back, and is full only at
	// the end.
	std::vector<int> shown;
	for (std::string const& line : _log)
	{
		const size_t at = line.find("The progress bar shows ");
		if (at != std::string::npos)
		{
			shown.push_back(std::atoi(line.c_str() + at + 23));
		}
	}
	EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << ::testing::PrintToString(shown);
	ASSERT_GE(shown.size(), 5u) << ::testing::PrintToString(shown);
	EXPECT_EQ(100, shown.back());
	EXPECT_EQ(1, std::count(shown.begin(), shown.end(), 100));
	for (char const* page : PAGES)
	{
		EXPECT_TRUE(fs::exists(shots() + "/" + page + ".png")) << page;
	}
}

TEST_F(SetvaneRun, walks_the_pages_on_an_x_server)
{
	if (access("/usr/bin/xvfb-run", X_OK) != 0 || access("/usr/bin/Xvfb", X_OK) != 0)
	{
		GTEST_SKIP() << "xvfb-run and Xvfb are not installed: the run on an X server is left out";
	}
	add_old_install();
	check_install(run(make_walk(shots(), false),
	                  { "/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -nolisten tcp" }));
	EXPECT_TRUE(logged("Input script")) << "the script played";
	for (char const* page : PAGES)
	{
		EXPECT_TRUE(fs::exists(shots() + "/" + page + ".png")) << page;
	}
}

// Every page drawn headless at fixed times compares with its committed
// picture; PLX_UPDATE_GOLDEN=1 writes the pictures instead.
TEST_F(SetvaneRun, every_page_matches_its_golden_picture)
{
	// The welcome page names the shared root: one in the home folder reads
	// the same in every run.
	fs::create_directories(home() + "/shared");
	_extra_env ["BRANTEL_SHARED_ROOT"] = home() + "/shared";
	ASSERT_EQ(0, run(make_walk(shots(), true)));
	char const* const update = std::getenv("PLX_UPDATE_GOLDEN");
	const bool update_flag = update != nullptr && std::string(update) == "1";
	for (char const* page : PAGES)
	{
		const std::string shot = shots() + "/" + page + ".png";
		const std::string golden = std::string(PLX_PINST_GOLDEN_DIR) + "/" + page + ".png";
		if (update_flag)
		{
			fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
		}
		brn::zwin::Bitmap got;
		brn::zwin::Bitmap want;
		ASSERT_TRUE(brn::zwin::PngLoader::read_png(got, shot)) << shot;
		ASSERT_TRUE(brn::zwin::PngLoader::read_png(want, golden)) << golden;
		ASSERT_EQ(want.get_width(), got.get_width()) << page;
		ASSERT_EQ(want.get_height(), got.get_height()) << page;
		int nbr_diff = 0;
		for (size_t i = 0; i < size_t(want.get_width()) * want.get_height(); ++i)
		{
			brn::zwin::PixArgbLE const a = want [i];
			brn::zwin::PixArgbLE const b = got [i];
			if (std::abs(a._r - b._r) > 2 || std::abs(a._g - b._g) > 2 || std::abs(a._b - b._b) > 2)
			{
				++ nbr_diff;
			}
		}
		EXPECT_EQ(0, nbr_diff) << page;
	}
}

namespace
{

// The way to each page from the start, as clicks on Continue and I agree.
std::string to_page(int page)
{
	std::string script;
	for (int k = 0; k < page; ++k)
	{
		script += "click 560 388\n";
	}
	return script;
}

// The whole walk with the default choices: Plexivo into ~/.vst/Brantel.
std::string const DEFAULT_WALK = to_page(5);

bool holds_plexivo(fs::path const& bundle)
{
	return fs::exists(bundle / "Contents/x86_64-linux/Plexivo.so");
}

}  // namespace

// Cancel on a page before the copy, Escape, Ctrl+Q and the window's close:
// a last page, and a line on standard error, say that nothing was installed
// or changed; Setup ends with status 2 when the user leaves that page too.
TEST_F(SetvaneRun, every_way_out_before_the_copy_changes_nothing)
{
	const struct
	{
		int page;
		char const* step;
	} cases [] = {
		{ 0, "click 84 388" },
		{ 1, "click 84 388" },
		{ 2, "click 84 388" },
		{ 0, "key Escape" },
		{ 2, "key Escape" },
		{ 1, "key ctrl+q" },
		{ 2, "close" },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(2, run(to_page(c.page) + c.step + "\nkey Escape\n")) << c.page << " " << c.step;
		EXPECT_FALSE(fs::exists(home() + "/.vst")) << c.page << " " << c.step;
		EXPECT_TRUE(logged("The user asks to cancel")) << c.page << " " << c.step;
		EXPECT_TRUE(logged("V8: Page Setup cancelled: Setup was cancelled: nothing was installed, and nothing that was there before was changed."))
			<< c.page << " " << c.step;
		EXPECT_NE(std::string::npos, _err.find("Setvane: Setup was cancelled: nothing was installed")) << _err;
		EXPECT_TRUE(logged("V8: Setup ends")) << c.page << " " << c.step;
		EXPECT_FALSE(logged("Input script: the step")) << c.page << " " << c.step;
	}
}

// The factory bank goes to the plug-in folder only where none is: a bank
// the user saved into stays as it is, and the install goes on.
TEST_F(SetvaneRun, a_bank_already_in_the_plug_in_folder_stays_as_it_is)
{
	const fs::path bank = shared() + "/Brantel/Plexivo/Plexivo Factory.jxv";
	fs::create_directories(bank.parent_path());
	std::ofstream(bank) << "saved by the user";
	ASSERT_EQ(0, run(DEFAULT_WALK)) << _err;
	std::ifstream in(bank);
	std::string text;
	std::getline(in, text);
	EXPECT_EQ("saved by the user", text);
	EXPECT_TRUE(fs::is_regular_file(home() + "/.vst/Brantel/Plexivo.vst/Contents/Resources/banks/Plexivo Factory.jxv"));
	EXPECT_TRUE(logged("is there already and stays as it is"));
}

// What cannot be installed is said on the last page, the earlier version
// stays, and the status is 1: here a file stands where the folder goes.
TEST_F(SetvaneRun, a_failed_install_says_so_and_ends_with_status_1)
{
	fs::create_directories(home() + "/.vst");
	std::ofstream(home() + "/.vst/Brantel") << "not a folder";
	EXPECT_EQ(1, run(DEFAULT_WALK));
	EXPECT_TRUE(logged("V8: Page Installation failed: Plexivo was not installed. Setup could not make the folders for "))
		<< _err;
	EXPECT_TRUE(logged("(a file stands where a folder should be: ~/.vst/Brantel)"));
	EXPECT_TRUE(logged("The log " + home() + "/.local/state/Brantel/Setvane.log.txt tells more."));
	EXPECT_TRUE(fs::is_regular_file(home() + "/.vst/Brantel"));
	EXPECT_FALSE(logged("Input script: the step"));
}

// A file of a pack that does not match its checksum stops the install before
// anything changes: the earlier bundle stays as it was.
TEST_F(SetvaneRun, a_damaged_pack_installs_nothing)
{
	const fs::path res = copy_app();
	const fs::path so = res / "packs/Plexivo.vst/Contents/x86_64-linux/Plexivo.so";
	std::vector<char> bytes = read_all(so);
	ASSERT_GT(bytes.size(), 1000u);
	replace_file(so, std::string(bytes.data(), bytes.size() / 2));
	fs::create_directories(home() + "/.vst/Brantel/Plexivo.vst/Contents");
	std::ofstream(home() + "/.vst/Brantel/Plexivo.vst/Contents/old.txt") << "an earlier version";
	EXPECT_EQ(1, run(DEFAULT_WALK));
	EXPECT_TRUE(logged("is damaged (its checksum does not match)"));
	EXPECT_TRUE(logged("V8: Page Installation failed: Plexivo was not installed."));
	EXPECT_EQ((std::vector<std::string> { "Contents/old.txt" }), [&] {
		std::vector<std::string> names;
		for (auto const& e : fs::recursive_directory_iterator(home() + "/.vst/Brantel/Plexivo.vst"))
		{
			if (e.is_regular_file())
			{
				names.push_back(fs::relative(e.path(), home() + "/.vst/Brantel/Plexivo.vst").string());
			}
		}
		return names;
	}());
}

// A page script that is missing, does not load or fails while it runs: the
// window says so, standard error names the script and its line, status 1.
TEST_F(SetvaneRun, a_damaged_page_script_is_reported)
{
	const struct
	{
		char const* file;
		char const* content;
		int page;
		char const* page_says;
		char const* err_says;
	} cases [] = {
		{ "pages/licence.js", nullptr, 0, "Setup cannot start: These files of the installer are damaged or missing: pages/licence.js",
		  "rsrc://pages/licence.js is missing" },
		{ "packs.js", "var setvane_packs = {", 0, "Setup cannot start: These files of the installer are damaged or missing: packs.js.", "rsrc://packs.js:1: SyntaxError" },
		{ "bootstrap.js", "\n\nnot javascript", -1, nullptr, "bootstrap.js:3: SyntaxError" },
		{ "pages/options.js", "// options\nsetvane.pages.options = function () {\n\treturn setvane.nothing.here;\n};\n", 2,
		  "Setup stopped: Setup stopped on an error in its own file pages/options.js:3:", "pages/options.js:3: TypeError" },
	};
	for (auto const& c : cases)
	{
		fs::remove_all(file("Setvane.app"));
		const fs::path res = copy_app();
		if (c.content == nullptr)
		{
			fs::remove(res / c.file);
		}
		else
		{
			replace_file(res / c.file, c.content);
		}
		const std::string walk = (c.page < 0) ? std::string() : to_page(c.page) + "click 560 388\n";
		EXPECT_EQ(1, run(walk)) << c.file;
		if (c.page_says != nullptr)
		{
			EXPECT_TRUE(logged(std::string("V8: Page ") + c.page_says)) << c.file;
		}
		EXPECT_NE(std::string::npos, _err.find(c.err_says)) << c.file << ": " << _err;
		EXPECT_FALSE(fs::exists(home() + "/.vst")) << c.file;
		EXPECT_FALSE(logged("Input script: the step")) << c.file;
	}
}

// The folder name is checked on the options page, which says what is wrong
// in the window; names with blanks at an end or only dots are refused.
TEST_F(SetvaneRun, the_options_page_says_what_is_wrong)
{
	const struct
	{
		char const* steps;
		char const* says;
	} cases [] = {
		{ "click 34 138\nclick 560 388\n", "V8: Message: Nothing to install: tick at least one edition." },
		{ "click 150 250\nkey ctrl+a\ntype ...\nclick 560 388\n", "V8: Message: A folder name may hold up to 64 letters (of any alphabet)" },
		{ "click 150 250\nkey ctrl+a\ntype Brantel \nclick 560 388\n", "V8: Message: A folder name may hold up to 64 letters (of any alphabet)" },
		{ "click 150 250\nkey ctrl+a\ntype  \nclick 560 388\n", "V8: Message: A folder name may hold up to 64 letters (of any alphabet)" },
		{ "click 150 250\nkey ctrl+a\ntype Zz!\nclick 560 388\n", "V8: Message: A folder name may hold up to 64 letters (of any alphabet)" },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(2, run(to_page(2) + c.steps + "key Escape\nkey Escape\n")) << c.steps;
		EXPECT_TRUE(logged(c.says)) << c.steps;
		EXPECT_FALSE(fs::exists(home() + "/.vst")) << c.steps;
		EXPECT_FALSE(logged("Input script: the step")) << c.steps;
	}
}

// On a full disk nothing moves: the free space is counted before the copy.
// A small memory file system serves as the VST folder where the test may
// mount one.
TEST_F(SetvaneRun, a_full_disk_keeps_the_working_install)
{
	const std::string vst = home() + "/.vst";
	fs::create_directories(vst);
	if (::mount("tmpfs", vst.c_str(), "tmpfs", 0, "size=10m") != 0)
	{
		GTEST_SKIP() << "no memory file system can be mounted here (needs root): the full-disk run is left out";
	}
	fs::create_directories(vst + "/Brantel/Plexivo.vst/Contents/x86_64-linux");
	std::ofstream(vst + "/Brantel/Plexivo.vst/Contents/x86_64-linux/Plexivo.so") << "working";
	const int status = run(DEFAULT_WALK);
	const bool kept = holds_plexivo(vst + "/Brantel/Plexivo.vst");
	std::vector<std::string> names;
	for (auto const& e : fs::directory_iterator(vst + "/Brantel"))
	{
		names.push_back(e.path().filename().string());
	}
	::umount2(vst.c_str(), MNT_DETACH);
	EXPECT_EQ(1, status);
	EXPECT_TRUE(kept);
	EXPECT_EQ((std::vector<std::string> { "Plexivo.vst" }), names);
	EXPECT_TRUE(logged("There is not enough free space in " + vst + "/Brantel/Plexivo.vst"));
	EXPECT_TRUE(logged("V8: Page Installation failed: Plexivo was not installed. There is not enough free space"));
}

// A VST folder on another file system than the home Trash: the earlier
// bundle goes to the Trash at that file system's top, with its info record.
TEST_F(SetvaneRun, the_earlier_bundle_goes_to_the_trash_of_its_own_file_system)
{
	const std::string vst = home() + "/.vst";
	fs::create_directories(vst);
	if (::mount("tmpfs", vst.c_str(), "tmpfs", 0, "size=400m") != 0)
	{
		GTEST_SKIP() << "no memory file system can be mounted here (needs root): the run across file systems is left out";
	}
	fs::create_directories(vst + "/Brantel/Plexivo.vst/Contents");
	std::ofstream(vst + "/Brantel/Plexivo.vst/Contents/old.txt") << "an earlier version";
	const int status = run(DEFAULT_WALK);
	const bool installed = holds_plexivo(vst + "/Brantel/Plexivo.vst");
	const bool old_gone = ! fs::exists(vst + "/Brantel/Plexivo.vst/Contents/old.txt");
	std::vector<std::string> trashed;
	std::string info;
	const std::string top_trash = vst + "/.Trash-" + std::to_string(getuid());
	std::error_code ec;
	for (auto const& e : fs::directory_iterator(top_trash + "/files", ec))
	{
		trashed.push_back(e.path().filename().string());
		if (fs::exists(e.path() / "Contents/old.txt"))
		{
			std::ifstream in(top_trash + "/info/" + e.path().filename().string() + ".trashinfo");
			info.assign(std::istreambuf_iterator<char>(in), {});
		}
	}
	std::vector<std::string> left;
	for (auto const& e : fs::directory_iterator(vst + "/Brantel"))
	{
		left.push_back(e.path().filename().string());
	}
	::umount2(vst.c_str(), MNT_DETACH);
	EXPECT_EQ(0, status) << _err;
	EXPECT_TRUE(installed);
	EXPECT_TRUE(old_gone);
	ASSERT_EQ(1u, trashed.size());
	EXPECT_EQ(0u, trashed.front().find("Plexivo.vst"));
	EXPECT_NE(std::string::npos, info.find("Path=Brantel/Plexivo.vst\n")) << info;
	EXPECT_EQ((std::vector<std::string> { "Plexivo.vst" }), left) << "nothing hidden stays";
}

// Each start keeps the earlier logs; the newest is .1.
TEST_F(SetvaneRun, earlier_logs_are_kept)
{
	for (int k = 0; k < 3; ++k)
	{
		EXPECT_EQ(2, run("key Escape\nkey Escape\n"));
	}
	const std::string log = home() + "/.local/state/Brantel/Setvane.log.txt";
	EXPECT_TRUE(fs::exists(log));
	EXPECT_TRUE(fs::exists(log + ".1"));
	EXPECT_TRUE(fs::exists(log + ".2"));
	EXPECT_FALSE(fs::exists(log + ".3"));
}

// Run by root for a user's home folder, what Setvane makes there belongs to
// that user, who can update it and empty the Trash later without rights.
TEST_F(SetvaneRun, files_belong_to_the_owner_of_the_home_folder)
{
	if (geteuid() != 0)
	{
		GTEST_SKIP() << "only root can run for another user's home folder";
	}
	ASSERT_EQ(0, ::chown(home().c_str(), 65534, 65534));
	fs::create_directories(home() + "/.vst/Brantel/Plexivo.vst/Contents");
	std::ofstream(home() + "/.vst/Brantel/Plexivo.vst/Contents/old.txt") << "an earlier version";
	ASSERT_EQ(0, run(DEFAULT_WALK)) << _err;
	int nbr_checked = 0;
	auto check = [&nbr_checked] (fs::path const& path) {
		struct stat st {};
		ASSERT_EQ(0, ::lstat(path.c_str(), &st)) << path;
		EXPECT_EQ(65534u, st.st_uid) << path;
		++ nbr_checked;
	};
	for (auto const& e : fs::recursive_directory_iterator(home() + "/.vst/Brantel/Plexivo.vst"))
	{
		check(e.path());
	}
	// The Trash's folders and its entries; inside the earlier bundle, its
	// files keep whatever owner they had.
	const fs::path trash = home() + "/.local/share/Trash";
	for (char const* sub : { "files", "info" })
	{
		check(trash / sub);
		for (auto const& e : fs::directory_iterator(trash / sub))
		{
			check(e.path());
		}
	}
	EXPECT_GT(nbr_checked, 10);
}

// Run by root for a fresh home folder of a user's, Setvane makes ~/.vst
// that user's too: a folder of root's would hide the plug-in from the
// user's host.
TEST_F(SetvaneRun, a_fresh_home_gets_a_vst_folder_of_its_owner_from_a_run_by_root)
{
	if (geteuid() != 0)
	{
		GTEST_SKIP() << "only root can run for another user's home folder";
	}
	ASSERT_EQ(0, ::chown(home().c_str(), 65534, 65534));
	ASSERT_EQ(0, run(DEFAULT_WALK)) << _err;
	for (std::string const& p : { home() + "/.vst", home() + "/.vst/Brantel/Plexivo.vst/Contents/x86_64-linux/Plexivo.so" })
	{
		struct stat st {};
		ASSERT_EQ(0, ::lstat(p.c_str(), &st)) << p;
		EXPECT_EQ(65534u, st.st_uid) << p;
	}
}

// Run by root for a user's home folder whose ~/.vst the user links to a
// folder of the user's own, Setvane installs there and the link stays.
TEST_F(SetvaneRun, a_vst_folder_that_its_user_links_to_a_folder_of_their_own_takes_the_install)
{
	if (geteuid() != 0)
	{
		GTEST_SKIP() << "only root can run for another user's home folder";
	}
	ASSERT_EQ(0, ::chown(home().c_str(), 65534, 65534));
	const std::string target = home() + "/music/vst";
	fs::create_directories(target);
	for (std::string const& p : { home() + "/music", target })
	{
		ASSERT_EQ(0, ::chown(p.c_str(), 65534, 65534));
	}
	fs::create_symlink("music/vst", home() + "/.vst");
	ASSERT_EQ(0, ::lchown((home() + "/.vst").c_str(), 65534, 65534));
	ASSERT_EQ(0, run(DEFAULT_WALK)) << _err;
	EXPECT_TRUE(fs::is_symlink(home() + "/.vst"));
	EXPECT_TRUE(fs::is_regular_file(target + "/Brantel/Plexivo.vst/Contents/x86_64-linux/Plexivo.so")) << ::testing::PrintToString(_log);
}

namespace
{

constexpr uid_t USER_ID = 65534;

// Items below root not owned by uid, each with its owner.
std::vector<std::string> not_owned_by(fs::path const& root, uid_t uid)
{
	std::vector<std::string> res;
	std::error_code ec;
	for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec))
	{
		struct stat st {};
		if (::lstat(it->path().c_str(), &st) == 0 && st.st_uid != uid)
		{
			res.push_back(it->path().string() + " (" + std::to_string(st.st_uid) + ")");
		}
	}
	return res;
}

int count_lines(std::string const& path)
{
	std::ifstream in(path);
	int nbr = 0;
	for (std::string line; std::getline(in, line); )
	{
		++ nbr;
	}
	return nbr;
}

void give_tree(fs::path const& root, uid_t uid)
{
	ASSERT_EQ(0, ::lchown(root.c_str(), uid, uid)) << root;
	for (auto const& e : fs::recursive_directory_iterator(root))
	{
		ASSERT_EQ(0, ::lchown(e.path().c_str(), uid, uid)) << e.path();
	}
}

// Setvane run by an ordinary user (uid 65534) in a home of its own outside
// the test run's private folder, which that user cannot enter. The shared
// Library root stays root's, as a system folder. PATH names only an empty
// folder, so no pkexec is found unless give_pkexec puts one there.
class SetvaneUserRun : public SetvaneRun
{
protected:
	void SetUp() override
	{
		if (geteuid() != 0)
		{
			GTEST_SKIP() << "needs root to make an ordinary user's home";
		}
		ASSERT_EQ(0, access("/usr/bin/setpriv", X_OK)) << "setpriv makes the ordinary user";
		_user_top = "/tmp/setvane-user.XXXXXX";
		ASSERT_NE(nullptr, mkdtemp(_user_top.data()));
		fs::permissions(_user_top, fs::perms(0755));
		_top = _user_top;
		for (char const* sub : { "home/.config", "home/.local/share", "home/.local/state", "home/.cache", "tmp", "shots", "shared", "bin" })
		{
			fs::create_directories(file(sub));
		}
		give_tree(file("home"), USER_ID);
		give_tree(file("tmp"), USER_ID);
		give_tree(file("shots"), USER_ID);
		open_app_to_others();
		_extra_env ["PATH"] = file("bin");
		_extra_env ["PLX_RIGHTS_COUNT"] = file("rights.txt");
	}

	void TearDown() override
	{
		std::error_code ec;
		fs::remove_all(_user_top, ec);
	}

	// A stand-in for pkexec that grants rights for real, so only the user's
	// group may run it; each request for rights is a line of rights.txt.
	void give_pkexec()
	{
		fs::copy_file(PLX_PKEXEC_STAND_IN, file("bin/pkexec"));
		ASSERT_EQ(0, ::chown(file("bin/pkexec").c_str(), 0, USER_ID));
		ASSERT_EQ(0, ::chmod(file("bin/pkexec").c_str(), 04750));
	}

	// ~/.vst as made with sudo: root's, closed to the user.
	void close_vst_folder()
	{
		fs::create_directories(home() + "/.vst");
		fs::permissions(home() + "/.vst", fs::perms(0755));
	}

	// The launcher, then setpriv to the user, then Setvane.
	int run_as_user(std::string const& walk, std::vector<std::string> launcher = {}, std::function<bool()> const& kill_when = {})
	{
		launcher.insert(launcher.end(), { "/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--" });
		return run(walk, launcher, kill_when);
	}

	int nbr_rights_requests() const { return count_lines(file("rights.txt")); }

	// A folder of root's outside the home with two files named as logs.
	static void put_roots_logs(std::string const& outside)
	{
		fs::remove_all(outside);
		fs::create_directories(outside);
		for (char const* name : ROOTS_LOG_NAMES)
		{
			std::ofstream(outside + "/" + name) << "root's own";
		}
	}

	static void expect_roots_logs(std::string const& outside, std::string const& label)
	{
		EXPECT_EQ(std::vector<std::string>(std::begin(ROOTS_LOG_NAMES), std::end(ROOTS_LOG_NAMES)), names_in(outside)) << label;
		for (char const* name : ROOTS_LOG_NAMES)
		{
			const std::string p = outside + "/" + name;
			std::ifstream in(p);
			const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
			EXPECT_EQ("root's own", content) << label << " " << name;
			struct stat st {};
			EXPECT_EQ(0, ::lstat(p.c_str(), &st)) << label << " " << name;
			EXPECT_EQ(0u, st.st_uid) << label << " " << name;
		}
	}

	static constexpr char const* ROOTS_LOG_NAMES [] = { "Setvane.log.txt", "Setvane.log.txt.5" };

	// Every file below root, relative to it, sorted. Also asked while the
	// installer writes there: a name is never looked up again, since its
	// file may have gone since the listing.
	static std::vector<std::string> files_below(fs::path const& root)
	{
		std::vector<std::string> names;
		std::error_code ec;
		for (auto it = fs::recursive_directory_iterator(root, ec); ! ec && it != fs::recursive_directory_iterator(); it.increment(ec))
		{
			names.push_back(it->path().lexically_relative(root).string());
		}
		std::sort(names.begin(), names.end());
		return names;
	}

	static std::vector<std::string> names_in(fs::path const& dir)
	{
		std::vector<std::string> names;
		std::error_code ec;
		for (auto it = fs::directory_iterator(dir, ec); ! ec && it != fs::directory_iterator(); it.increment(ec))
		{
			names.push_back(it->path().filename().string());
		}
		std::sort(names.begin(), names.end());
		return names;
	}

	// The bundle holds exactly its pack's files, each as the pack holds it.
	static void expect_pack(fs::path const& bundle, char const* pack_name)
	{
		const fs::path pack = RES_DIR / "packs" / pack_name;
		EXPECT_EQ(files_below(pack), files_below(bundle)) << bundle;
		for (std::string const& rel : files_below(pack))
		{
			if (fs::is_regular_file(pack / rel))
			{
				EXPECT_TRUE(read_all(pack / rel) == read_all(bundle / rel)) << rel;
			}
		}
	}

	std::string _user_top;
};

// The options page's ticks: both editions, or Compact alone; then Install,
// Continue and the last page's button.
std::string const BOTH_WALK = to_page(2) + "click 34 170\n" + to_page(3);
std::string const COMPACT_WALK = to_page(2) + "click 34 138\nclick 34 170\n" + to_page(3);

}  // namespace

// An ordinary user whose ~/.vst was made by root: the install asks for
// administrator rights once for the whole run, everything it makes or moves
// in the home belongs to the user, the next install needs no rights, and the
// user can empty the Trash. A refused password fails the install, asked once.
TEST_F(SetvaneUserRun, an_unwritable_vst_folder_asks_for_rights_once_and_leaves_the_files_to_the_user)
{
	close_vst_folder();
	give_pkexec();
	const std::vector<std::string> as_user = { "/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--" };
	const std::string bundle = home() + "/.vst/Brantel/Plexivo.vst";
	const fs::path trash = home() + "/.local/share/Trash";

	ASSERT_EQ(0, run(DEFAULT_WALK, as_user)) << _err;
	EXPECT_EQ(1, count_lines(file("rights.txt")));
	EXPECT_TRUE(holds_plexivo(bundle));
	EXPECT_EQ(std::vector<std::string>(), not_owned_by(home() + "/.vst/Brantel", USER_ID));
	EXPECT_TRUE(logged("elevox runs for the rest of the install"));
	EXPECT_TRUE(logged("V8: Page Done")) << _err;

	// Everything now the user's: the update needs no rights, and the
	// earlier bundle goes to the Trash as the user's.
	ASSERT_EQ(0, run(DEFAULT_WALK, as_user)) << _err;
	EXPECT_EQ(1, count_lines(file("rights.txt")));
	EXPECT_FALSE(logged("elevox runs for the rest of the install"));

	// As an older Setvane left it: the folders root's. One request again.
	give_tree(home() + "/.vst/Brantel", 0);
	ASSERT_EQ(0, run(DEFAULT_WALK, as_user)) << _err;
	EXPECT_EQ(2, count_lines(file("rights.txt")));
	EXPECT_TRUE(holds_plexivo(bundle));
	EXPECT_EQ(std::vector<std::string>(), not_owned_by(bundle, USER_ID));
	EXPECT_EQ(std::vector<std::string>(), not_owned_by(trash, USER_ID));
	int nbr_trashed = 0;
	for (auto const& e : fs::directory_iterator(trash / "files"))
	{
		EXPECT_TRUE(holds_plexivo(e.path())) << e.path();
		++ nbr_trashed;
	}
	EXPECT_EQ(2, nbr_trashed);
	// The user empties the Trash without rights.
	{
		std::vector<std::string> args = as_user;
		args.insert(args.end(), { "/bin/rm", "-rf", (trash / "files").string(), (trash / "info").string() });
		std::vector<char*> argv;
		for (auto& a : args)
		{
			argv.push_back(a.data());
		}
		argv.push_back(nullptr);
		pid_t pid = 0;
		ASSERT_EQ(0, posix_spawn(&pid, argv [0], nullptr, nullptr, argv.data(), environ));
		int status = 0;
		ASSERT_EQ(pid, waitpid(pid, &status, 0));
		EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
		EXPECT_FALSE(fs::exists(trash / "files"));
	}

	// A refused password: asked once, the install fails and says why.
	give_tree(home() + "/.vst/Brantel", 0);
	_extra_env ["PLX_RIGHTS_ANSWER"] = "refuse";
	EXPECT_EQ(1, run(DEFAULT_WALK, as_user)) << _err;
	EXPECT_EQ(3, count_lines(file("rights.txt")));
	EXPECT_TRUE(logged("administrator rights were refused"));
	EXPECT_TRUE(holds_plexivo(bundle)) << "the working install stays";
}

// Run by root (sudo from the user's session) for the user's home, Setvane's
// logs and the folders it makes for them are the user's, whose own run then
// rotates and writes them as ever.
TEST_F(SetvaneUserRun, logs_of_a_run_by_root_stay_the_users_who_rotates_them_later)
{
	const std::string state = home() + "/.local/state";
	const std::string log = state + "/Brantel/Setvane.log.txt";
	fs::remove_all(state);
	for (int k = 0; k < 2; ++k)
	{
		ASSERT_EQ(2, run("key Escape\nkey Escape\n")) << _err;
	}
	EXPECT_FALSE(_log.empty());
	struct stat st {};
	ASSERT_EQ(0, ::lstat(state.c_str(), &st));
	EXPECT_EQ(USER_ID, st.st_uid);
	EXPECT_EQ(std::vector<std::string>(), not_owned_by(state, USER_ID));

	ASSERT_EQ(2, run_as_user("key Escape\nkey Escape\n")) << _err;
	EXPECT_TRUE(logged("Log started"));
	for (std::string const& p : { log, log + ".1", log + ".2" })
	{
		EXPECT_TRUE(fs::is_regular_file(p)) << p;
	}
	EXPECT_EQ(std::vector<std::string>(), not_owned_by(state, USER_ID));
}

// Run by root for the user's home, a log, an earlier copy or the log folder
// that the user turned into a link to root's files elsewhere changes none of
// them: the log is made anew in the user's folder, or not at all.
TEST_F(SetvaneUserRun, a_log_the_user_links_outside_the_home_leaves_its_target_alone_in_a_run_by_root)
{
	const std::string logs = home() + "/.local/state/Brantel";
	const std::string outside = file("outside");
	const struct
	{
		char const* link;
		bool folder_flag;
	} case_arr [] = {
		{ "Brantel/Setvane.log.txt", false },
		{ "Brantel/Setvane.log.txt.4", false },
		{ "Brantel", true },
	};
	for (auto const& c : case_arr)
	{
		fs::remove_all(logs);
		put_roots_logs(outside);
		fs::create_directories(logs);
		ASSERT_EQ(0, ::chown(logs.c_str(), USER_ID, USER_ID));
		const std::string link = home() + "/.local/state/" + c.link;
		fs::remove_all(link);
		fs::create_symlink(c.folder_flag ? outside : outside + "/Setvane.log.txt", link);
		ASSERT_EQ(0, ::lchown(link.c_str(), USER_ID, USER_ID));

		EXPECT_EQ(2, run("key Escape\nkey Escape\n")) << c.link << " " << _err;
		expect_roots_logs(outside, c.link);
		if (c.folder_flag)
		{
			EXPECT_TRUE(fs::is_symlink(logs));
		}
		else
		{
			EXPECT_TRUE(fs::is_regular_file(logs + "/Setvane.log.txt")) << c.link;
			EXPECT_EQ(std::vector<std::string>(), not_owned_by(logs, USER_ID)) << c.link;
		}
	}
}

// Run by root while the user keeps swapping the log folder for a link to a
// folder of root's, Setvane writes, moves and removes nothing there.
TEST_F(SetvaneUserRun, a_log_folder_the_user_keeps_swapping_for_a_link_gets_nothing_outside_from_runs_by_root)
{
	const std::string state = home() + "/.local/state";
	const std::string outside = file("outside");
	put_roots_logs(outside);
	fs::create_directories(state + "/Brantel");
	ASSERT_EQ(0, ::chown((state + "/Brantel").c_str(), USER_ID, USER_ID));
	{
		plx_test::LinkSwapper swapper(state, "Brantel", outside, USER_ID);
		for (int k = 0; k < 4; ++k)
		{
			EXPECT_EQ(2, run("key Escape\nkey Escape\n")) << _err;
		}
	}
	expect_roots_logs(outside, "swapped");
	EXPECT_EQ(std::vector<std::string>(), not_owned_by(state, USER_ID));
}

// Bursts of typing into the folder field stop at the field's limit and cost
// no more memory than a few typed letters: each change goes whole to the
// video thread, which an unbounded field made cost memory in the square of
// its length.
TEST_F(SetvaneRun, bursts_of_typing_stay_within_the_fields_limit_and_memory)
{
	const std::string open_field = to_page(2) + "click 150 250\nkey ctrl+a\n";
	ASSERT_EQ(2, run(open_field + "type Studio\nkey Escape\nkey Escape\n")) << _err;
	const long few_kb = _max_rss_kb;
	std::string burst = "type ";
	for (int k = 0; k < 400; ++k)
	{
		burst += "abcdefghij";
	}
	std::string bursts;
	for (int k = 0; k < 6; ++k)
	{
		bursts += burst + "\n";
	}
	ASSERT_EQ(2, run(open_field + bursts + "snapshot " + shots() + "/options.png\nclick 560 388\nkey Escape\nkey Escape\n")) << _err;
	EXPECT_TRUE(logged("V8: Message: A folder name may hold up to 64")) << "255 letters are too many for a folder name";
	EXPECT_FALSE(logged("Input script: the step"));
	EXPECT_TRUE(fs::exists(shots() + "/options.png"));
	EXPECT_LT(_max_rss_kb - few_kb, 64 * 1024) << "peak " << _max_rss_kb << " kB after bursts, " << few_kb << " kB after a word";
}

// A file where the VST folder should be: the install and the folder chooser
// say so in words on the page, naming the file, and the log keeps the file
// services' code.
TEST_F(SetvaneRun, a_file_in_place_of_the_vst_folder_is_told_in_words)
{
	std::ofstream(home() + "/.vst") << "not a folder";
	const struct
	{
		std::string walk;
		int status;
		char const* says;
	} cases [] = {
		{ DEFAULT_WALK, 1, "V8: Page Installation failed: Plexivo was not installed. "
		  "Setup could not make the folder ~/.vst to install into (a file stands where a folder should be: ~/.vst)." },
		{ to_page(2) + "click 400 250\nkey Escape\nkey Escape\n", 2,
		  "V8: Message: Setup cannot open your VST folder (~/.vst): a file stands where a folder should be." },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.status, run(c.walk)) << c.walk;
		EXPECT_TRUE(logged(c.says)) << c.walk;
		EXPECT_TRUE(logged("FSFindFolder (-32763 - 1987277874) failed with error -120")) << c.walk;
		EXPECT_FALSE(logged("Input script: the step")) << c.walk;
		EXPECT_TRUE(fs::is_regular_file(home() + "/.vst")) << c.walk;
		if (c.status == 1)
		{
			EXPECT_NE(std::string::npos, _err.find("a file stands where a folder should be: ~/.vst)")) << _err;
		}
	}
}

namespace
{

// Pixels of a snapshot in a rectangle that differ from the page's white.
int count_marked(std::string const& png, int x0, int y0, int x1, int y1)
{
	brn::zwin::Bitmap shot;
	if (! brn::zwin::PngLoader::read_png(shot, png))
	{
		return -1;
	}
	int nbr = 0;
	for (int y = y0; y < y1 && y < int(shot.get_height()); ++y)
	{
		for (int x = x0; x < x1 && x < int(shot.get_width()); ++x)
		{
			brn::zwin::PixArgbLE const p = shot(unsigned(x), unsigned(y));
			nbr += (p._r < 240 || p._g < 240 || p._b < 240) ? 1 : 0;
		}
	}
	return nbr;
}

}  // namespace

// A damaged font, button picture or banner of the installer's copy: the
// welcome page still shows its text in another face, Continue with a plain
// face, the rest without the banner, and the damage is told in the log and
// on standard error; the run's status is its own.
TEST_F(SetvaneRun, a_damaged_font_or_button_picture_still_shows_the_page)
{
	const struct
	{
		char const* file;
		int x0, y0, x1, y1;
		int min_marked;
		char const* told;
	} cases [] = {
		// The welcome text, in the body font.
		{ "fonts/DejaVuSans.ttf", 24, 120, 616, 300, 500,
		  "The installer's font file fonts/DejaVuSans.ttf is damaged: its text is drawn in another face." },
		// Continue, off: the pointer is elsewhere.
		{ "ui/button_next.off.png", 500, 372, 620, 404, 2000,
		  "The picture rsrc://ui/button_next.off.png is missing, damaged or not a PNG file: a plain face stands in for it. "
		  "Download the installer again." },
		// The banner shows nothing; the page below it stands.
		{ "ui/banner.png", 24, 120, 616, 300, 500,
		  "The picture rsrc://ui/banner.png is missing, damaged or not a PNG file: it shows nothing. Download the installer again." },
	};
	for (auto const& c : cases)
	{
		fs::remove_all(file("Setvane.app"));
		const fs::path res = copy_app();
		replace_file(res / c.file, "damaged");
		fs::remove(shots() + "/welcome.png");
		EXPECT_EQ(2, run("move 300 200\nsnapshot " + shots() + "/welcome.png\nkey Escape\nkey Escape\n")) << c.file << ": " << _err;
		EXPECT_LE(c.min_marked, count_marked(shots() + "/welcome.png", c.x0, c.y0, c.x1, c.y1)) << c.file;
		EXPECT_TRUE(logged(c.told)) << c.file;
		EXPECT_FALSE(logged("Input script: the step")) << c.file;
		// Once, where a user without the window reads it too.
		const size_t at = _err.find(c.told);
		EXPECT_NE(std::string::npos, at) << "told on standard error: " << _err;
		EXPECT_EQ(std::string::npos, _err.find(c.told, at + 1)) << _err;
	}
}

namespace
{

// Pixels of the focus ring's blue in a rectangle of a snapshot.
int count_ring(std::string const& png, int x0, int y0, int x1, int y1)
{
	brn::zwin::Bitmap shot;
	if (! brn::zwin::PngLoader::read_png(shot, png))
	{
		return -1;
	}
	int nbr = 0;
	for (int y = std::max(y0, 0); y < y1 && y < int(shot.get_height()); ++y)
	{
		for (int x = std::max(x0, 0); x < x1 && x < int(shot.get_width()); ++x)
		{
			brn::zwin::PixArgbLE const p = shot(unsigned(x), unsigned(y));
			nbr += (std::abs(p._r - 41) < 30 && std::abs(p._g - 107) < 30 && std::abs(p._b - 219) < 30) ? 1 : 0;
		}
	}
	return nbr;
}

}  // namespace

// The keyboard alone takes every page to a complete install: Return on the
// default buttons, Page Down and Down through the licence, Tab and Space on
// the options, a folder named in the field; each page shows the focus ring
// round the control that has the focus, and nowhere else.
TEST_F(SetvaneRun, the_keyboard_alone_installs_both_editions)
{
	const struct
	{
		char const* steps;
		char const* shot;
		int x0, y0, x1, y1;
	} pages [] = {
		{ "", "welcome", 490, 362, 630, 414 },
		{ "key Return\nkey Next\nkey Down\n", "licence", 490, 362, 630, 414 },
		{ "key Return\nkey Tab\nkey Tab\nkey space\n", "options", 14, 150, 54, 190 },
		{ "key Tab\ntype Studio\n", "folder", 14, 226, 334, 274 },
		{ "key Return\n", "progress", 490, 362, 630, 414 },
		{ "key Return\n", "done", 490, 362, 630, 414 },
	};
	std::string walk;
	for (auto const& page : pages)
	{
		walk += std::string(page.steps) + "snapshot " + shots() + "/" + page.shot + ".png\n";
	}
	add_old_install();
	check_install(run(walk + "key Return\n"));
	EXPECT_TRUE(logged("V8: Page Done: Plexivo and Plexivo Compact are in place in ~/.vst/Studio."));
	for (auto const& page : pages)
	{
		const std::string png = shots() + "/" + page.shot + ".png";
		const int inside = count_ring(png, page.x0, page.y0, page.x1, page.y1);
		EXPECT_GT(inside, 150) << page.shot;
		EXPECT_EQ(inside, count_ring(png, 0, 0, 10000, 10000)) << page.shot << ": the ring is round one control only";
	}
}

// Killed (SIGKILL) in the middle of a re-install: the new bundle is built
// beside the earlier one under a name that says it is unfinished, so the
// real name still holds the whole earlier bundle. The next run removes the
// unfinished copy, installs, and moves the earlier bundle to the Trash: one
// item there, not a half copy beside it.
TEST_F(SetvaneUserRun, a_run_killed_during_a_re_install_leaves_the_earlier_bundle_whole)
{
	const fs::path dir = home() + "/.vst/Brantel";
	fs::create_directories(dir / "Plexivo.vst/Contents");
	std::ofstream(dir / "Plexivo.vst/Contents/old.txt") << "an earlier version";
	give_tree(home() + "/.vst", USER_ID);
	auto unfinished = [&dir] {
		for (std::string const& name : names_in(dir))
		{
			if (name.compare(0, 17, ".Plexivo.vst.new-") == 0 && files_below(dir / name).size() >= 4)
			{
				return true;
			}
		}
		return false;
	};
	EXPECT_EQ(-1, run_as_user(DEFAULT_WALK, {}, unfinished));
	ASSERT_FALSE(logged("V8: Page Done")) << "killed before the end";
	const std::vector<std::string> left = names_in(dir);
	ASSERT_EQ(2u, left.size());
	EXPECT_EQ(".Plexivo.vst.new-", left [0].substr(0, 17));
	EXPECT_EQ(17u + 32u, left [0].size()) << left [0];
	EXPECT_EQ("Plexivo.vst", left [1]);
	EXPECT_EQ((std::vector<std::string> { "Contents", "Contents/old.txt" }), files_below(dir / "Plexivo.vst"));

	ASSERT_EQ(0, run_as_user(DEFAULT_WALK)) << _err;
	EXPECT_TRUE(logged("An interrupted run left an unfinished copy of " + (dir / "Plexivo.vst").string()));
	EXPECT_EQ((std::vector<std::string> { "Plexivo.vst" }), names_in(dir)) << "nothing hidden or half-written beside the bundle";
	expect_pack(dir / "Plexivo.vst", "Plexivo.vst");
	const fs::path trash = home() + "/.local/share/Trash";
	const std::vector<std::string> trashed = names_in(trash / "files");
	ASSERT_EQ(1u, trashed.size());
	EXPECT_EQ(0u, trashed [0].find("Plexivo.vst"));
	EXPECT_EQ((std::vector<std::string> { "Contents", "Contents/old.txt" }), files_below(trash / "files" / trashed [0]));
	EXPECT_EQ((std::vector<std::string> { trashed [0] + ".trashinfo" }), names_in(trash / "info"));
}

// Without pkexec, an ordinary user installs both editions, or Compact alone,
// into ~/.vst; the factory bank, which the shared Library root would take
// only with administrator rights, goes to the user's own plug-in folder,
// where the preset browser looks too. The last page and standard error say
// so, a line each, and after a re-install that the earlier bundle went to
// the Trash.
TEST_F(SetvaneUserRun, without_pkexec_both_editions_install_and_the_bank_goes_to_the_users_folder)
{
	const std::string bank_line = "Plexivo Factory.jxv is in ~/.local/share/Brantel/Plexivo, your own folder, where other users "
		"of this computer will not find it: Setup cannot write in " + shared() + ": permission denied, and no way to ask for "
		"administrator rights (pkexec is not installed).";
	const std::string trash_line = "The earlier Plexivo.vst in ~/.vst/Brantel went to the Trash.";
	const struct
	{
		std::string walk;
		bool again_flag;
		std::vector<std::string> bundles;
		std::string says;
		std::vector<std::string> told;
	} cases [] = {
		{ BOTH_WALK, false, { "Plexivo Compact.vst", "Plexivo.vst" },
		  "V8: Page Done: Plexivo and Plexivo Compact are in place in ~/.vst/Brantel. " + bank_line, { bank_line } },
		{ COMPACT_WALK, false, { "Plexivo Compact.vst" },
		  "V8: Page Done: Plexivo Compact is in place in ~/.vst/Brantel. " + bank_line, { bank_line } },
		// The bank the first run placed stays, untold; the earlier bundle
		// goes.
		{ DEFAULT_WALK, true, { "Plexivo.vst" }, "V8: Page Done: Plexivo is in place in ~/.vst/Brantel. " + trash_line, { trash_line } },
	};
	const fs::path bank = "Contents/Resources/banks/Plexivo Factory.jxv";
	const fs::path user_bank = home() + "/.local/share/Brantel/Plexivo/Plexivo Factory.jxv";
	for (auto const& c : cases)
	{
		fs::remove_all(home() + "/.vst");
		fs::remove_all(home() + "/.local/share/Brantel");
		if (c.again_flag)
		{
			ASSERT_EQ(0, run_as_user(DEFAULT_WALK)) << _err;
		}
		EXPECT_EQ(0, run_as_user(c.walk)) << _err;
		EXPECT_TRUE(logged(c.says + " Start your VST host again")) << c.says;
		EXPECT_EQ(c.bundles, names_in(home() + "/.vst/Brantel"));
		for (std::string const& b : c.bundles)
		{
			expect_pack(home() + "/.vst/Brantel/" + b, b.c_str());
		}
		EXPECT_TRUE(read_all(RES_DIR / "packs" / c.bundles.front() / bank) == read_all(user_bank)) << user_bank;
		EXPECT_EQ(std::vector<std::string>(), names_in(shared())) << "the shared root stays as it was";
		std::string told;
		for (std::string const& line : c.told)
		{
			told += "Setvane: " + line + "\n";
		}
		EXPECT_EQ(told, _err);
	}
}

// Without pkexec and with a ~/.vst that root made: the page and standard
// error name the folder, the user's refusal and why no rights can be asked
// for, and nothing changes. With both editions chosen, each line names its
// edition.
TEST_F(SetvaneUserRun, without_pkexec_an_unwritable_vst_folder_is_named_with_the_reason)
{
	close_vst_folder();
	const std::string says = "Setup cannot write in ~/.vst: permission denied, and no way to ask for administrator rights (pkexec is not installed).";
	const struct
	{
		std::string walk;
		std::vector<char const*> editions;
	} cases [] = {
		{ DEFAULT_WALK, { "Plexivo" } },
		{ BOTH_WALK, { "Plexivo", "Plexivo Compact" } },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(1, run_as_user(c.walk));
		std::string page = "V8: Page Installation failed:";
		std::string told;
		for (char const* edition : c.editions)
		{
			page += std::string(" ") + edition + " was not installed. " + says;
			told += std::string("Setvane: ") + edition + " was not installed. " + says + "\n";
		}
		EXPECT_TRUE(logged(page + " The log ")) << _err;
		EXPECT_EQ(told, _err);
		EXPECT_EQ(std::vector<std::string>(), names_in(home() + "/.vst"));
	}
}

// A damaged elevox: found before any password is asked for, and told as what
// failed, not as rights refused.
TEST_F(SetvaneUserRun, a_damaged_elevox_is_told_as_a_helper_that_cannot_start)
{
	const fs::path res = copy_app();
	replace_file(res / "elevox", "damaged");
	fs::permissions(res / "elevox", fs::perms(0755));
	close_vst_folder();
	give_pkexec();
	EXPECT_EQ(1, run_as_user(DEFAULT_WALK));
	const std::string says = "Setup cannot write in ~/.vst: permission denied, and the administrator helper could not start "
		"(the installer's copy of elevox: exec format error). Download the installer again.";
	EXPECT_TRUE(logged("V8: Page Installation failed: Plexivo was not installed. " + says)) << _err;
	EXPECT_NE(std::string::npos, _err.find(says)) << _err;
	EXPECT_FALSE(logged("administrator rights were refused"));
	EXPECT_EQ(0, nbr_rights_requests()) << "no password asked for";
	EXPECT_EQ(std::vector<std::string>(), names_in(home() + "/.vst"));
}

// With the rights given and the temporary folder on another file system
// than the shared Library root (a memory file system mounted for the run in
// a mount namespace of its own), the factory bank crosses over: elevox
// copies it beside its destination, syncs it and renames it there.
TEST_F(SetvaneUserRun, with_rights_a_bank_crosses_from_another_file_system)
{
	give_pkexec();
	const std::vector<std::string> own_tmp = { "/usr/bin/unshare", "-m", "--propagation", "private", "--", "/bin/sh", "-c",
		"/bin/mount -t tmpfs -o size=512m tmpfs \"$1\" && /bin/chown 65534:65534 \"$1\" && shift && exec \"$@\"",
		"sh", file("tmp") };
	ASSERT_EQ(0, run_as_user(BOTH_WALK, own_tmp)) << _err;
	EXPECT_TRUE(logged("V8: Page Done: Plexivo and Plexivo Compact are in place in ~/.vst/Brantel."));
	EXPECT_EQ(1, nbr_rights_requests());
	const fs::path bank = shared() + "/Brantel/Plexivo/Plexivo Factory.jxv";
	EXPECT_TRUE(read_all(RES_DIR / "packs/Plexivo.vst/Contents/Resources/banks/Plexivo Factory.jxv") == read_all(bank)) << bank;
	expect_pack(home() + "/.vst/Brantel/Plexivo.vst", "Plexivo.vst");
	expect_pack(home() + "/.vst/Brantel/Plexivo Compact.vst", "Plexivo Compact.vst");
	EXPECT_EQ((std::vector<std::string> { "Plexivo Factory.jxv" }), names_in(shared() + "/Brantel/Plexivo"));
}

// The shared root is the system's: what Setup puts there with administrator
// rights is root's and read-only for every other user, 644 and 755, whatever the user's file-creation mask lets the group do in the
// home; the bundles in the home keep to that mask. Both with the temporary
// folder on the shared root's file system (elevox renames) and on another
// (elevox copies).
TEST_F(SetvaneUserRun, with_rights_the_shared_bank_is_read_only_for_others)
{
	give_pkexec();
	const std::string group_mask = "umask 002 && exec \"$@\"";
	const std::vector<std::string> own_tmp = { "/usr/bin/unshare", "-m", "--propagation", "private", "--", "/bin/sh", "-c",
		"/bin/mount -t tmpfs -o size=512m tmpfs \"$1\" && /bin/chown 65534:65534 \"$1\" && shift && umask 002 && exec \"$@\"",
		"sh", file("tmp") };
	const std::vector<std::string> same_tmp = { "/bin/sh", "-c", group_mask, "sh" };
	for (auto const& launcher : { same_tmp, own_tmp })
	{
		fs::remove_all(shared() + "/Brantel");
		fs::remove_all(home() + "/.vst");
		ASSERT_EQ(0, run_as_user(DEFAULT_WALK, launcher)) << _err;
		for (std::string const& path : { shared() + "/Brantel", shared() + "/Brantel/Plexivo", shared() + "/Brantel/Plexivo/Plexivo Factory.jxv" })
		{
			struct stat st {};
			ASSERT_EQ(0, ::lstat(path.c_str(), &st)) << path;
			EXPECT_EQ(S_ISDIR(st.st_mode) ? 0755u : 0644u, st.st_mode & 07777) << path;
			EXPECT_EQ(0u, st.st_uid) << path;
			EXPECT_EQ(0u, st.st_gid) << path;
		}
		struct stat st {};
		ASSERT_EQ(0, ::stat((home() + "/.vst/Brantel/Plexivo.vst/Contents/Info.plist").c_str(), &st));
		EXPECT_EQ(0664u, st.st_mode & 07777);
	}
}

// Cancel while the first or the second pack is copied: never a success
// (status 2); the last page and standard error say what is in place and
// what is not, and an earlier install of the pack under way is as it was.
TEST_F(SetvaneUserRun, a_cancel_during_a_pack_puts_it_back_and_says_what_is_in_place)
{
	const struct
	{
		char const* copied;
		std::vector<std::string> left;
		char const* says;
	} cases [] = {
		{ "Plexivo.vst", { "Plexivo.vst" },
		  "Plexivo was not installed: Setup was cancelled while it was copied, and nothing of it was left. "
		  "Plexivo Compact was not installed: Setup was cancelled before it. "
		  "The earlier Plexivo.vst in ~/.vst/Brantel is as it was." },
		{ "Plexivo Compact.vst", { "Plexivo.vst" },
		  "Plexivo is in place in ~/.vst/Brantel. "
		  "Plexivo Compact was not installed: Setup was cancelled while it was copied, and nothing of it was left. "
		  "The earlier Plexivo.vst in ~/.vst/Brantel went to the Trash. "
		  "Plexivo Factory.jxv is in ~/.local/share/Brantel/Plexivo, your own folder, where other users of this computer "
		  "will not find it: Setup cannot write in %s: permission denied, and no way to ask for administrator rights "
		  "(pkexec is not installed)." },
	};
	const fs::path dir = home() + "/.vst/Brantel";
	for (auto const& c : cases)
	{
		fs::remove_all(home() + "/.vst");
		fs::create_directories(dir / "Plexivo.vst/Contents");
		std::ofstream(dir / "Plexivo.vst/Contents/old.txt") << "an earlier version";
		give_tree(home() + "/.vst", USER_ID);
		const std::string shot = shots() + "/cancelled.png";
		const std::string walk = to_page(2) + "click 34 170\nclick 560 388\n"
			+ "await " + (dir / ("." + std::string(c.copied) + ".new-*/Contents/Info.plist")).string() + "\n"
			+ "click 84 388\nsnapshot " + shot + "\nclick 560 388\n";
		EXPECT_EQ(2, run_as_user(walk)) << c.copied << ": " << _err;
		std::string says = c.says;
		if (says.find("%s") != std::string::npos)
		{
			says.replace(says.find("%s"), 2, shared());
		}
		EXPECT_TRUE(logged("V8: Page Installation cancelled: " + says)) << c.copied;
		EXPECT_EQ("Setvane: Setup was cancelled. " + says + "\n", _err);
		EXPECT_EQ(c.left, names_in(dir)) << c.copied << ": nothing hidden stays";
		if (std::string(c.copied) == "Plexivo.vst")
		{
			EXPECT_EQ((std::vector<std::string> { "Contents", "Contents/old.txt" }), files_below(dir / "Plexivo.vst"));
		}
		else
		{
			expect_pack(dir / "Plexivo.vst", "Plexivo.vst");
		}
		EXPECT_TRUE(fs::exists(shot)) << c.copied;
		EXPECT_FALSE(logged("Input script: the step")) << c.copied;
	}
}

// A write that fails in the middle of the copy, here for want of inodes on
// a small memory file system that holds ~/.vst: the page and standard error
// give the reason, and the working install stays whole.
TEST_F(SetvaneUserRun, a_disk_out_of_files_is_told_and_the_working_install_stays)
{
	const std::string vst = home() + "/.vst";
	fs::create_directories(vst);
	ASSERT_EQ(0, ::mount("tmpfs", vst.c_str(), "tmpfs", 0, "size=400m,nr_inodes=300")) << "needs root";
	struct Unmount
	{
		std::string path;
		~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
	} unmount { vst };
	fs::create_directories(vst + "/Brantel/Plexivo.vst/Contents/x86_64-linux");
	std::ofstream(vst + "/Brantel/Plexivo.vst/Contents/x86_64-linux/Plexivo.so") << "working";
	give_tree(vst, USER_ID);
	EXPECT_EQ(1, run_as_user(DEFAULT_WALK));
	const std::string says = "(the disk has no room for more files).";
	EXPECT_TRUE(logged("V8: Page Installation failed: Plexivo was not installed. Setup could not write ~/.vst/Brantel/.Plexivo.vst.new-")) << _err;
	EXPECT_TRUE(logged(", the new copy of ~/.vst/Brantel/Plexivo.vst/"));
	EXPECT_TRUE(logged(says + " The earlier Plexivo.vst in ~/.vst/Brantel is as it was."));
	EXPECT_NE(std::string::npos, _err.find("Setvane: Plexivo was not installed. Setup could not write ~/.vst/Brantel/.Plexivo.vst.new-")) << _err;
	EXPECT_NE(std::string::npos, _err.find(says + "\nSetvane: The earlier Plexivo.vst in ~/.vst/Brantel is as it was.\n")) << _err;
	EXPECT_EQ((std::vector<std::string> { "Plexivo.vst" }), names_in(vst + "/Brantel"));
	EXPECT_EQ((std::vector<std::string> { "Contents", "Contents/x86_64-linux", "Contents/x86_64-linux/Plexivo.so" }),
		files_below(vst + "/Brantel/Plexivo.vst"));
}

// A page script that fails once the install has run: the page says what is
// installed, and the status follows what stands on disk.
TEST_F(SetvaneUserRun, a_last_page_that_fails_still_says_what_is_installed)
{
	const fs::path res = copy_app();
	replace_file(res / "pages/done.js", "setvane.pages.done = function () {\n\tthrow new Error(\"broken page\");\n};\n");
	const struct
	{
		bool blocked_flag;
		int status;
		char const* says;
	} cases [] = {
		{ false, 0, "Plexivo and Plexivo Compact are in place in ~/.vst/Brantel." },
		{ true, 1, "Plexivo was not installed. Setup could not make the folders for" },
	};
	for (auto const& c : cases)
	{
		fs::remove_all(home() + "/.vst");
		if (c.blocked_flag)
		{
			fs::create_directories(home() + "/.vst");
			std::ofstream(home() + "/.vst/Brantel") << "not a folder";
			give_tree(home() + "/.vst", USER_ID);
		}
		EXPECT_EQ(c.status, run_as_user(BOTH_WALK)) << c.says << ": " << _err;
		EXPECT_TRUE(logged("V8: Page Setup stopped: Setup stopped on an error in its own file pages/done.js:2:")) << c.says;
		EXPECT_TRUE(logged(c.says)) << c.says;
		EXPECT_NE(std::string::npos, _err.find("pages/done.js:2: Error: broken page")) << _err;
		if (! c.blocked_flag)
		{
			EXPECT_NE(std::string::npos, _err.find(c.says)) << _err;
			expect_pack(home() + "/.vst/Brantel/Plexivo.vst", "Plexivo.vst");
			expect_pack(home() + "/.vst/Brantel/Plexivo Compact.vst", "Plexivo Compact.vst");
		}
	}
}

// The welcome page says where things go on this computer, and when and why
// the administrator password is needed: for an ordinary user whose shared
// Library root is not theirs, without a way to ask for rights and then with
// one while ~/.vst is not theirs either.
TEST_F(SetvaneRun, the_welcome_page_says_what_needs_rights_on_this_computer)
{
	auto welcome = [this] {
		for (std::string const& line : _log)
		{
			const size_t at = line.find("V8: Page Welcome: ");
			if (at != std::string::npos)
			{
				return line.substr(at);
			}
		}
		return std::string();
	};
	const std::string shared_dir = shared() + "/Brantel/Plexivo";
	EXPECT_EQ(2, run("key Escape\nkey Escape\n")) << _err;
	std::string said = welcome();
	EXPECT_NE(std::string::npos, said.find("The plug-ins go into your VST folder, ~/.vst. Its factory sounds also go into "
		+ shared_dir + ", where the preset browser looks first.")) << said;
	EXPECT_NE(std::string::npos, said.find("Nothing else outside your home folder is changed.")) << said;
	EXPECT_EQ(std::string::npos, said.find("password")) << said;

	// An ordinary user: as root, one made with setpriv, the shared root left
	// root's; otherwise the test's own user, the shared root made read-only.
	std::vector<std::string> as_user;
	if (geteuid() == 0)
	{
		ASSERT_EQ(0, access("/usr/bin/setpriv", X_OK)) << "setpriv makes the ordinary user";
		std::string top = "/tmp/setvane-welcome.XXXXXX";
		ASSERT_NE(nullptr, mkdtemp(top.data()));
		fs::permissions(top, fs::perms(0755));
		_top = top;
		for (char const* sub : { "home/.config", "home/.local/share", "home/.local/state", "home/.cache", "tmp", "shots", "shared", "bin" })
		{
			fs::create_directories(file(sub));
		}
		give_tree(file("home"), USER_ID);
		give_tree(file("tmp"), USER_ID);
		open_app_to_others();
		as_user = { "/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--" };
	}
	else
	{
		fs::create_directories(file("bin"));
		fs::permissions(shared(), fs::perms(0555));
	}
	struct Remover
	{
		std::string path;
		bool own_flag;
		~Remover()
		{
			std::error_code ec;
			fs::permissions(path + "/shared", fs::perms(0755), ec);
			fs::permissions(path + "/home/.vst", fs::perms(0755), ec);
			if (own_flag)
			{
				fs::remove_all(path, ec);
			}
		}
	} remover { _top, geteuid() == 0 };
	// No pkexec on the way: rights cannot be asked for.
	_extra_env ["PATH"] = file("bin");
	EXPECT_EQ(2, run("key Escape\nkey Escape\n", as_user)) << _err;
	said = welcome();
	EXPECT_NE(std::string::npos, said.find("The plug-ins go into your VST folder, ~/.vst. Its factory sounds go into your own "
		"data folder, ~/.local/share/Brantel/Plexivo, where the preset browser finds them: the shared folder " + shared() +
		"/Brantel/Plexivo needs administrator rights, and administrator rights cannot be asked for on this computer "
		"(pkexec is not installed).")) << said;
	EXPECT_NE(std::string::npos, said.find("Nothing outside your home folder is changed.")) << said;

	// With a way to ask, and a VST folder that is not the user's either.
	fs::copy_file(PLX_PKEXEC_STAND_IN, file("bin/pkexec"), fs::copy_options::overwrite_existing);
	fs::create_directories(home() + "/.vst");
	fs::permissions(home() + "/.vst", fs::perms(0555));
	EXPECT_EQ(2, run("key Escape\nkey Escape\n", as_user)) << _err;
	said = welcome();
	EXPECT_NE(std::string::npos, said.find("The plug-ins go into your VST folder, ~/.vst, which your user account cannot "
		"write in: Setup asks for the administrator password to write there. Its factory sounds also go into " + shared() + "/Brantel/Plexivo" +
		", shared by every user of this computer: Setup asks for the administrator password for that; without it they "
		"go into your own data folder, ~/.local/share/Brantel/Plexivo. The password is asked for once, for both.")) << said;
	EXPECT_FALSE(logged("Input script: the step"));
}

// A folder named with letters beyond ASCII, as a German or French user
// names one: the options page takes it, by the same rule as the folder
// chooser, and the editions go there; a name the rule refuses is told with
// the rule and nothing is made.
TEST_F(SetvaneUserRun, a_folder_named_with_letters_of_any_alphabet_is_installed_into)
{
	const std::string name_field = to_page(2) + "click 150 250\nkey ctrl+a\n";
	EXPECT_EQ(0, run_as_user(name_field + "type Zz ü\n" + to_page(3))) << _err;
	EXPECT_TRUE(logged("V8: Page Done: Plexivo is in place in ~/.vst/Zz ü.")) << _err;
	expect_pack(home() + "/.vst/Zz ü/Plexivo.vst", "Plexivo.vst");

	EXPECT_EQ(2, run_as_user(name_field + "type Zz!\nclick 560 388\nkey Escape\nkey Escape\n")) << _err;
	EXPECT_TRUE(logged("V8: Message: A folder name may hold up to 64 letters (of any alphabet), digits, spaces, '.', '-' and '_', "
		"with no space at either end, and may not be only dots."));
	EXPECT_EQ((std::vector<std::string> { "Zz ü" }), names_in(home() + "/.vst"));
	EXPECT_FALSE(logged("Input script: the step"));
}

namespace
{

// Pixels of the text field's yellow selection in a rectangle of a snapshot.
int count_selection(std::string const& png, int x0, int y0, int x1, int y1)
{
	brn::zwin::Bitmap shot;
	if (! brn::zwin::PngLoader::read_png(shot, png))
	{
		return -1;
	}
	int nbr = 0;
	for (int y = y0; y < y1 && y < int(shot.get_height()); ++y)
	{
		for (int x = x0; x < x1 && x < int(shot.get_width()); ++x)
		{
			brn::zwin::PixArgbLE const p = shot(unsigned(x), unsigned(y));
			nbr += (p._r > 240 && std::abs(p._g - 213) < 20 && p._b < 40) ? 1 : 0;
		}
	}
	return nbr;
}

}  // namespace

// The folder field shows its selection only while it has the focus: a
// click in it selects the name, Tab or a click elsewhere takes the focus
// and the selection with it.
TEST_F(SetvaneUserRun, the_folder_fields_selection_goes_with_the_focus)
{
	const std::string before = shots() + "/selected.png";
	const std::string tabbed = shots() + "/tabbed.png";
	const std::string clicked = shots() + "/clicked.png";
	const std::string walk = to_page(2) + "click 150 250\nsnapshot " + before + "\nkey Tab\nsnapshot " + tabbed
		+ "\nclick 150 250\nclick 300 300\nsnapshot " + clicked + "\nkey Escape\nkey Escape\n";
	EXPECT_EQ(2, run_as_user(walk)) << _err;
	EXPECT_GT(count_selection(before, 24, 236, 324, 264), 200) << "a click selects the whole name";
	EXPECT_EQ(0, count_selection(tabbed, 24, 236, 324, 264));
	EXPECT_EQ(0, count_selection(clicked, 24, 236, 324, 264));
	EXPECT_FALSE(logged("Input script: the step"));
}

namespace
{

// A private X server for one test (Xvfb on a display number of its own
// choice), and a connection of the test's own to it: it finds the
// installer's windows by their names and plays a second hand there, where
// the installer's input script cannot reach (its dialogs).
class XServer
{
public:
	XServer()
	{
		if (access("/usr/bin/Xvfb", X_OK) != 0)
		{
			return;
		}
		int fd_arr [2] = { -1, -1 };
		if (::pipe(fd_arr) != 0)
		{
			return;
		}
		std::string fd_text = std::to_string(fd_arr [1]);
		std::vector<std::string> args = { "/usr/bin/Xvfb", "-displayfd", fd_text, "-screen", "0", "1280x1024x24", "-nolisten", "tcp" };
		std::vector<char*> argv;
		for (std::string& a : args)
		{
			argv.push_back(a.data());
		}
		argv.push_back(nullptr);
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addclose(&actions, fd_arr [0]);
		posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
		posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
		const int ret = posix_spawn(&_pid, argv [0], &actions, nullptr, argv.data(), environ);
		posix_spawn_file_actions_destroy(&actions);
		::close(fd_arr [1]);
		std::string number;
		const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
		while (ret == 0 && number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end)
		{
			pollfd pfd { fd_arr [0], POLLIN, 0 };
			char c = 0;
			if (::poll(&pfd, 1, 100) > 0 && ::read(fd_arr [0], &c, 1) == 1)
			{
				number += c;
			}
		}
		::close(fd_arr [0]);
		if (ret != 0)
		{
			_pid = 0;
			return;
		}
		_name = ":" + number.substr(0, number.find('\n'));
		_dpy = XOpenDisplay(_name.c_str());
	}

	~XServer()
	{
		if (_dpy != nullptr)
		{
			XCloseDisplay(_dpy);
		}
		if (_pid > 0)
		{
			::kill(_pid, SIGTERM);
			int status = 0;
			::waitpid(_pid, &status, 0);
		}
	}

	XServer(XServer const&) = delete;
	XServer& operator=(XServer const&) = delete;

	bool is_up() const { return _dpy != nullptr; }
	std::string const& name() const { return _name; }

	// The shown top-level window of that name, or 0.
	::Window find(std::string const& title) const
	{
		::Window root = 0;
		::Window parent = 0;
		::Window* child_arr = nullptr;
		unsigned nbr = 0;
		::Window found = 0;
		if (XQueryTree(_dpy, DefaultRootWindow(_dpy), &root, &parent, &child_arr, &nbr) != 0)
		{
			for (unsigned k = 0; k < nbr && found == 0; ++k)
			{
				char* name_0 = nullptr;
				XWindowAttributes attr {};
				if (XFetchName(_dpy, child_arr [k], &name_0) != 0 && name_0 != nullptr)
				{
					if (title == name_0 && XGetWindowAttributes(_dpy, child_arr [k], &attr) != 0 && attr.map_state == IsViewable)
					{
						found = child_arr [k];
					}
					XFree(name_0);
				}
			}
			XFree(child_arr);
		}
		return found;
	}

	// What the window manager sends when its close button is pressed.
	void close(::Window window) const
	{
		XEvent event {};
		event.xclient.type = ClientMessage;
		event.xclient.window = window;
		event.xclient.message_type = XInternAtom(_dpy, "WM_PROTOCOLS", False);
		event.xclient.format = 32;
		event.xclient.data.l [0] = long(XInternAtom(_dpy, "WM_DELETE_WINDOW", False));
		event.xclient.data.l [1] = CurrentTime;
		XSendEvent(_dpy, window, False, NoEventMask, &event);
		XSync(_dpy, False);
	}

	// The keyboard focus to the window, as a click on it gives it under a
	// window manager, then the keys (X keysym names, or letters to type).
	void keys(::Window window, std::vector<std::string> const& sym_arr) const
	{
		XSetInputFocus(_dpy, window, RevertToParent, CurrentTime);
		XSync(_dpy, False);
		for (std::string const& name : sym_arr)
		{
			press(XStringToKeysym(name.c_str()));
		}
	}

	// Text, each character from the keyboard map; one it lacks is put on a
	// spare key for the while, as a user's own layout has it.
	void type(::Window window, std::u32string const& text) const
	{
		XSetInputFocus(_dpy, window, RevertToParent, CurrentTime);
		XSync(_dpy, False);
		for (char32_t c : text)
		{
			// Latin-1 keysyms are the code points; others have 0x1000000 on top.
			press(KeySym((c < 0x100) ? c : (0x1000000 | c)));
		}
	}

private:
	void press(KeySym sym) const
	{
		KeyCode code = XKeysymToKeycode(_dpy, sym);
		const bool shift_flag = (code != 0 && XkbKeycodeToKeysym(_dpy, code, 0, 0) != sym);
		if (code == 0)
		{
			int min_code = 0;
			int max_code = 0;
			XDisplayKeycodes(_dpy, &min_code, &max_code);
			code = KeyCode(max_code - 1);
			KeySym pair [2] = { sym, sym };
			XChangeKeyboardMapping(_dpy, code, 2, pair, 1);
			XSync(_dpy, False);
			// The clients see the new map before the key.
			std::this_thread::sleep_for(std::chrono::milliseconds(200));
		}
		const KeyCode shift = XKeysymToKeycode(_dpy, XK_Shift_L);
		if (shift_flag)
		{
			XTestFakeKeyEvent(_dpy, shift, True, CurrentTime);
		}
		XTestFakeKeyEvent(_dpy, code, True, CurrentTime);
		XTestFakeKeyEvent(_dpy, code, False, CurrentTime);
		if (shift_flag)
		{
			XTestFakeKeyEvent(_dpy, shift, False, CurrentTime);
		}
		XSync(_dpy, False);
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
	}

	pid_t _pid = 0;
	std::string _name;
	::Display* _dpy = nullptr;
};

// Steps taken one after the other, each when its window shows, by a test's
// second hand while the installer runs.
class Hand
{
public:
	struct Step
	{
		std::string window;
		std::function<void(::Window)> act;
		// Taken again every half second while the window is there.
		bool again_flag = false;
	};

	Hand(XServer const& x, std::vector<Step> const& step_arr) : _x(x), _step_arr(step_arr) {}

	// For SetvaneRun::run's kill_when: takes the next step when it can;
	// true (kill) only once the run took too long.
	bool poll()
	{
		if (std::chrono::steady_clock::now() > _end)
		{
			return true;
		}
		if (_next < _step_arr.size() && std::chrono::steady_clock::now() >= _due)
		{
			_due = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
			Step const& step = _step_arr [_next];
			const ::Window window = _x.find(step.window);
			if (window != 0)
			{
				// The window's first frame is drawn before it reads keys.
				std::this_thread::sleep_for(std::chrono::milliseconds(300));
				step.act(window);
				if (step.again_flag)
				{
					_again_flag = true;
					_due = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
				}
				else
				{
					++ _next;
				}
			}
		}
		return false;
	}

	size_t get_nbr_done() const { return _next + (_again_flag ? 1 : 0); }

private:
	XServer const& _x;
	std::vector<Step> _step_arr;
	size_t _next = 0;
	bool _again_flag = false;
	std::chrono::steady_clock::time_point _due = std::chrono::steady_clock::now();
	std::chrono::steady_clock::time_point _end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
};

}  // namespace

// A display that takes one connection and refuses the next (a busy server,
// one that restarts, one at its client limit): Setvane makes one connection
// and keeps it, so its window shows and answers, here its close, which
// cancels, and the cancel page's, which ends the run.
TEST_F(SetvaneUserRun, a_display_that_takes_one_connection_shows_the_window)
{
	XServer x;
	if (! x.is_up())
	{
		GTEST_SKIP() << "Xvfb is not installed: the run on an X server is left out";
	}
	const std::string preload = file("bin/XOneClient.so");
	fs::copy_file(PLX_X_ONE_CLIENT, preload);
	fs::permissions(preload, fs::perms(0755));
	_extra_env ["DISPLAY"] = x.name();
	_extra_env ["LD_PRELOAD"] = preload;
	// The sanitizers' run time first among the libraries, else it stops.
	char const* const asan_0 = std::getenv("ASAN_OPTIONS");
	_extra_env ["ASAN_OPTIONS"] = std::string((asan_0 != nullptr) ? asan_0 : "") + ":verify_asan_link_order=0";
	_extra_env ["BRN_ZWIN_INPUT_SCRIPT"] = "";
	// A close that comes while the page is being built is lost: the hand
	// closes again until the run ends.
	Hand hand(x, { { "Plexivo Setup", [&x] (::Window window) { x.close(window); }, true } });
	const int status = run_as_user("", {}, [&hand] { return hand.poll(); });
	EXPECT_EQ(2, status) << _err;
	EXPECT_EQ(1u, hand.get_nbr_done()) << "the window showed";
	EXPECT_NE(std::string::npos, _err.find("Setvane: Setup was cancelled: nothing was installed")) << _err;
	EXPECT_FALSE(fs::exists(home() + "/.vst"));
}

namespace
{

// The folder chooser and the alerts as the user meets them on an X server:
// the project's own dialog windows (no desktop portal, zenity or kdialog on
// the way), driven by a second hand.
class SetvaneDialogRun : public SetvaneUserRun
{
protected:
	void SetUp() override
	{
		SetvaneUserRun::SetUp();
		if (IsSkipped())
		{
			return;
		}
		_x_uptr = std::make_unique<XServer>();
		if (! _x_uptr->is_up())
		{
			GTEST_SKIP() << "Xvfb is not installed: the run on an X server is left out";
		}
		_extra_env ["DISPLAY"] = _x_uptr->name();
		_extra_env ["PLEXIVO_DIALOGS"] = "desktop";
		_extra_env ["DBUS_SESSION_BUS_ADDRESS"] = "";
	}

	XServer const& x() const { return *_x_uptr; }

	std::unique_ptr<XServer> _x_uptr;
};

char const* const CHOOSER = "Choose a folder in your VST folder";
// The options page's Choose button, then Cancel and Quit on the cancel page.
std::string const TO_CHOOSER = to_page(2) + "click 400 250\n";
std::string const CANCEL_AND_QUIT = "click 84 388\nclick 560 388\n";

}  // namespace

// Return pressed on the page while the folder alert is up, then Escape on
// the alert: the Return is dropped, not acted on when the alert closes, so
// no install starts; the page waits as it was. Before it, the chooser in
// ~/.vst does not go up with BackSpace: its OK chooses ~/.vst itself, which
// the alert then refuses.
TEST_F(SetvaneDialogRun, return_on_the_page_while_an_alert_is_up_is_dropped)
{
	XServer const& x = this->x();
	Hand hand(x, {
		{ CHOOSER, [&x] (::Window w) { x.keys(w, { "BackSpace", "Return" }); } },
		{ "Folder", [&x] (::Window w) {
			x.keys(x.find("Plexivo Setup"), { "Return" });
			x.keys(w, { "Escape" });
		} },
	});
	const int status = run_as_user(TO_CHOOSER + CANCEL_AND_QUIT, {}, [&hand] { return hand.poll(); });
	EXPECT_EQ(2, status) << _err;
	EXPECT_EQ(2u, hand.get_nbr_done());
	EXPECT_NE(std::string::npos, _err.find("Setvane: Folder: Setup installs into a folder inside your VST folder (~/.vst), "
		"not into the VST folder itself")) << _err;
	EXPECT_TRUE(logged("Dropped ")) << "the Return came";
	EXPECT_FALSE(logged("Page Installing"));
	EXPECT_FALSE(fs::exists(home() + "/.vst/Brantel"));
	EXPECT_TRUE(logged("V8: Page Setup cancelled"));
	EXPECT_FALSE(logged("Input script: the step"));
}

// New folder in the chooser: a name the folder rule refuses is not made
// and the chooser says so; "Zz ü" is made, chosen with OK, and the editions
// go there.
TEST_F(SetvaneDialogRun, the_chooser_makes_only_folders_the_options_page_takes)
{
	XServer const& x = this->x();
	Hand hand(x, {
		{ CHOOSER, [&x] (::Window w) {
			x.type(w, U"Zz!");
			x.keys(w, { "Return", "BackSpace", "BackSpace", "BackSpace" });
			x.type(w, U"Zz \u00FC");
			x.keys(w, { "Return", "Return" });
		} },
		// Today's rule refuses the name: the alert goes, and so does the run.
		{ "Folder", [&x] (::Window w) { x.keys(w, { "Escape" }); } },
	});
	const int status = run_as_user(TO_CHOOSER + "click 560 388\nclick 560 388\nclick 560 388\n", {}, [&hand] { return hand.poll(); });
	EXPECT_EQ(0, status) << _err;
	EXPECT_EQ(1u, hand.get_nbr_done()) << "no alert";
	EXPECT_EQ((std::vector<std::string> { "Zz ü" }), names_in(home() + "/.vst"));
	expect_pack(home() + "/.vst/Zz ü/Plexivo.vst", "Plexivo.vst");
	EXPECT_TRUE(logged("V8: Page Done: Plexivo is in place in ~/.vst/Zz ü."));
}
