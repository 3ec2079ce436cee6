#pragma once

#include "TestPaths.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace plx_test
{

// Runs the render host with an argument vector and this process's
// environment; its standard output goes to a file. The exit status, or -1.
inline int run_render_host(std::vector<std::string> const& args, std::string const& stdout_path)
{
	std::vector<char*> argv;
	std::string prog = PLX_RENDER_HOST;
	argv.push_back(prog.data());
	std::vector<std::string> copy = args;
	for (auto& a : copy)
	{
		argv.push_back(a.data());
	}
	argv.push_back(nullptr);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 1, stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	pid_t pid = 0;
	const int err = posix_spawn(&pid, prog.c_str(), &actions, nullptr, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	if (err != 0)
	{
		return -1;
	}
	int status = 0;
	::waitpid(pid, &status, 0);
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace plx_test
