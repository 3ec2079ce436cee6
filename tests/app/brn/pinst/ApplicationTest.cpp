#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

	// The exit status; the log file's lines in _log.
	int run()
	{
		std::vector<std::string> env;
		for (char** e = environ; *e != nullptr; ++e)
		{
			if (std::strncmp(*e, "XDG_STATE_HOME=", 15) != 0)
			{
				env.push_back(*e);
			}
		}
		env.push_back("XDG_STATE_HOME=" + _dir.file("state"));
		std::vector<char*> env_arr;
		for (auto& e : env)
		{
			env_arr.push_back(e.data());
		}
		env_arr.push_back(nullptr);
		char* argv [] = { _program.data(), nullptr };
		pid_t pid = 0;
		if (posix_spawn(&pid, _program.c_str(), nullptr, nullptr, argv, env_arr.data()) != 0)
		{
			return -1;
		}
		int status = 0;
		waitpid(pid, &status, 0);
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

TEST_F(ApplicationProgram, a_script_that_does_not_compile_ends_the_program)
{
	add_boot("function (");
	EXPECT_EQ(0, run());
	const std::string line = find("SyntaxError");
	EXPECT_NE(std::string::npos, line.find("ERROR")) << line;
}

TEST_F(ApplicationProgram, a_missing_boot_script_ends_the_program)
{
	EXPECT_EQ(0, run());
	const std::string line = find("Bootstrap not found");
	EXPECT_NE(std::string::npos, line.find("ERROR")) << line;
}

}  // namespace
