#include "support/TempEnv.h"

#include "brn/zwin/Bitmap.h"
#include "brn/zwin/PixArgbLE.h"
#include "brn/zwin/PngLoader.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
// the XDG folders and TMPDIR inside a temporary folder.
class SetvaneRun : public ::testing::Test
{
protected:
	SetvaneRun()
	{
		for (char const* sub : { "home/.config", "home/.local/share", "home/.local/state", "home/.cache", "tmp", "shots" })
		{
			fs::create_directories(_dir.file(sub));
		}
	}

	std::string home() const { return _dir.file("home"); }
	std::string shots() const { return _dir.file("shots"); }

	// The exit status, or -1 when it did not end in time (it is killed then).
	int run(std::string const& script, std::vector<std::string> launcher = {})
	{
		std::ofstream(_dir.file("walk.txt")) << script;
		std::map<std::string, std::string> vars = {
			{ "HOME", home() },
			{ "XDG_CONFIG_HOME", home() + "/.config" },
			{ "XDG_DATA_HOME", home() + "/.local/share" },
			{ "XDG_STATE_HOME", home() + "/.local/state" },
			{ "XDG_CACHE_HOME", home() + "/.cache" },
			{ "TMPDIR", _dir.file("tmp") },
			{ "BRN_ZWIN_INPUT_SCRIPT", _dir.file("walk.txt") },
			// Unattended: alerts answer at once instead of waiting for a user.
			{ "PLEXIVO_DIALOGS", "script" },
		};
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
		launcher.push_back(PROGRAM);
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
		pid_t pid = 0;
		if (posix_spawn(&pid, argv [0], nullptr, nullptr, argv.data(), envp.data()) != 0)
		{
			return -1;
		}
		int status = 0;
		const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(TIMEOUT_S);
		while (waitpid(pid, &status, WNOHANG) == 0)
		{
			if (std::chrono::steady_clock::now() > end)
			{
				kill(pid, SIGKILL);
				waitpid(pid, &status, 0);
				return -1;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(50));
		}
		std::ifstream in(home() + "/.local/state/Brantel/Setvane.log.txt");
		for (std::string line; std::getline(in, line); )
		{
			_log.push_back(line);
		}
		return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
	// file as its pack holds it and with its rights, the earlier bundle in
	// the Trash, and the log telling so.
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
					EXPECT_EQ(0775u, st.st_mode & 07777) << installed;
					continue;
				}
				const bool exec_flag = rel.string().find("x86_64-linux/") != std::string::npos;
				EXPECT_EQ(exec_flag ? 0775u : 0664u, st.st_mode & 07777) << installed;
				EXPECT_TRUE(read_all(entry.path()) == read_all(installed)) << installed;
				++ nbr_files;
			}
		}
		EXPECT_GT(nbr_files, 2);
		EXPECT_FALSE(fs::exists(dest / "Plexivo.vst/Contents/old.txt"));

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
	std::vector<std::string> _log;
};

}  // namespace

TEST_F(SetvaneRun, walks_the_pages_and_installs_both_editions)
{
	add_old_install();
	check_install(run(make_walk(shots(), false)));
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
