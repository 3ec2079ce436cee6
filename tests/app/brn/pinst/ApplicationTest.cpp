#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{

namespace fs = std::filesystem;

// The installer program in a bundle of its own, run to its end.
class ApplicationProgram : public ::testing::Test
{
protected:
	ApplicationProgram()
	{
		fs::create_directories(_dir.file("Setvane.app/Contents/x86_64-linux"));
		fs::create_directories(_dir.file("Setvane.app/Contents/Resources"));
		fs::copy_file(SETVANE_PATH, _program);
	}

	void add_boot(std::string const& script)
	{
		std::ofstream(_dir.file("Setvane.app/Contents/Resources/bootstrap.js")) << script;
	}

	// The exit status; the log file's lines in _log, standard error in _err.
	// Without a display; an empty input script stands for the user unless
	// script_flag is off.
	int run(bool script_flag = true, char const* display_0 = nullptr)
	{
		std::vector<std::string> env;
		for (char** e = environ; *e != nullptr; ++e)
		{
			if (std::strncmp(*e, "XDG_STATE_HOME=", 15) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0
			 && std::strncmp(*e, "BRN_ZWIN_INPUT_SCRIPT=", 22) != 0)
			{
				env.push_back(*e);
			}
		}
		env.push_back("XDG_STATE_HOME=" + _dir.file("state"));
		if (script_flag)
		{
			std::ofstream(_dir.file("input.txt")) << "# nothing to play\n";
			env.push_back("BRN_ZWIN_INPUT_SCRIPT=" + _dir.file("input.txt"));
		}
		if (display_0 != nullptr)
		{
			env.push_back(std::string("DISPLAY=") + display_0);
		}
		std::vector<char*> env_arr;
		for (auto& e : env)
		{
			env_arr.push_back(e.data());
		}
		env_arr.push_back(nullptr);
		char* argv [] = { _program.data(), nullptr };
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addopen(&actions, 2, _dir.file("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		pid_t pid = 0;
		const int ret = posix_spawn(&pid, _program.c_str(), &actions, nullptr, argv, env_arr.data());
		posix_spawn_file_actions_destroy(&actions);
		if (ret != 0)
		{
			return -1;
		}
		int status = 0;
		waitpid(pid, &status, 0);
		std::ifstream err_in(_dir.file("stderr.txt"));
		_err.assign(std::istreambuf_iterator<char>(err_in), {});
		std::ifstream in(_dir.file("state/Brantel/Setvane.log.txt"));
		for (std::string line; std::getline(in, line); )
		{
			_log.push_back(line);
		}
		return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	}

	// The line that holds the text, or an empty one.
	std::string find(std::string const& text) const
	{
		for (std::string const& line : _log)
		{
			if (line.find(text) != std::string::npos)
			{
				return line;
			}
		}
		return std::string();
	}

	plx_test::TempDir _dir;
	std::string _program = _dir.file("Setvane.app/Contents/x86_64-linux/Setvane");
	std::vector<std::string> _log;
	std::string _err;
};

TEST_F(ApplicationProgram, a_script_that_returns_ends_the_program)
{
	add_boot("brn.console.log('hello from the boot script');");
	EXPECT_EQ(0, run());
	const std::string line = find("Running Engine");
	EXPECT_NE(std::string::npos, line.find("INFO")) << line;
	EXPECT_EQ(std::string::npos, line.find(".cpp")) << line;
	EXPECT_NE("", find("Booting"));
	EXPECT_NE("", find("V8: hello from the boot script"));
}

// A boot script that fails ends the program with status 1 and says where,
// on standard error too.
TEST_F(ApplicationProgram, a_script_that_does_not_compile_ends_the_program)
{
	add_boot("// line one\nfunction (");
	EXPECT_EQ(1, run());
	const std::string line = find("SyntaxError");
	EXPECT_NE(std::string::npos, line.find("ERROR")) << line;
	EXPECT_NE(std::string::npos, _err.find("bootstrap.js:2: SyntaxError")) << _err;
}

TEST_F(ApplicationProgram, a_missing_boot_script_ends_the_program)
{
	EXPECT_EQ(1, run());
	const std::string line = find("Bootstrap not found");
	EXPECT_NE(std::string::npos, line.find("ERROR")) << line;
	EXPECT_NE(std::string::npos, _err.find("bootstrap.js is missing")) << _err;
}

// Without a display that works and without an input script nobody could see
// or drive the pages: the program says so and ends at once with status 3.
TEST_F(ApplicationProgram, without_a_display_it_says_so_and_ends)
{
	add_boot("brn.console.log('the script ran');");
	const struct
	{
		char const* display_0;
		char const* says;
	} cases [] = {
		{ nullptr, "no display is set" },
		{ "", "no display is set" },
		{ ":9999", "the display :9999 cannot be reached" },
	};
	for (auto const& c : cases)
	{
		_log.clear();
		EXPECT_EQ(3, run(false, c.display_0)) << c.says;
		EXPECT_NE(std::string::npos, _err.find(c.says)) << _err;
		EXPECT_EQ("", find("the script ran"));
	}
}

}  // namespace
