/*
 * Starts the render host as a child process with a rebuilt environment, then turns the files it
 * leaves into simple numbers. The three render functions differ only in the home and XDG variables
 * they set up; each ends in the same spawn, which returns after the child has exited, so its
 * output files can be read straight away. The environment is copied from this process at each
 * call, so a DisplayOverride must be alive when a render function is called. The readers work on
 * paths or bytes alone and report failure by value: -1, NaN or an empty vector.
 */
#include "BundleRun.h"

#include "PngRgb.h"
#include "support/TempEnv.h"
#include "TestPaths.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace plx_test
{

namespace
{

// The render host with this environment; the exit status, or -1.
int spawn_render_host(std::vector<std::string> env, std::string const& bundle, std::vector<std::string> const& args,
                      std::string const& stdout_path, std::string const& stderr_path)
{
	// These pointers lead into the strings of env, so env must not change until the spawn is done.
	// It is taken by value because the spawn wants writable char pointers.
	std::vector<char*> envp;
	for (auto& e : env)
	{
		envp.push_back(e.data());
	}
	envp.push_back(nullptr);

	std::vector<std::string> all { PLX_RENDER_HOST, bundle };
	all.insert(all.end(), args.begin(), args.end());
	std::vector<char*> argv;
	for (auto& a : all)
	{
		argv.push_back(a.data());
	}
	argv.push_back(nullptr);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 1, stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	if (stderr_path.empty())
	{
		posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
	}
	else
	{
		posix_spawn_file_actions_addopen(&actions, 2, stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	}
	pid_t pid = 0;
	// The error comes back as the return value, not through errno. argv[0] is used as a path, with
	// no search in PATH.
	const int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
	posix_spawn_file_actions_destroy(&actions);
	if (err != 0)
	{
		return -1;
	}
	int status = 0;
	::waitpid(pid, &status, 0);
	// A host killed by a signal gives -1, as one that could not be started does.
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// This process's environment but the variables that name the user's
// folders; drop_shared_flag: and the shared root's.
std::vector<std::string> env_without_home(bool drop_shared_flag)
{
	std::vector<std::string> env;
	for (char** e = environ; *e != nullptr; ++e)
	{
		const std::string var = *e;
		// rfind with position 0 can match only at the start, so this is a prefix test.
		if (var.rfind("HOME=", 0) != 0 && var.rfind("XDG_", 0) != 0
		&&  ! (drop_shared_flag && var.rfind("BRANTEL_SHARED_ROOT=", 0) == 0))
		{
			env.push_back(var);
		}
	}
	return env;
}

}  // namespace

int render_bundle(std::string const& bundle, std::vector<std::string> const& args, std::string const& stdout_path,
                  std::string const& stderr_path)
{
	TempDir home;
	return render_bundle_at_home(home.path(), bundle, args, stdout_path, stderr_path);
}

int render_bundle_at_home(std::string const& home_path, std::string const& bundle, std::vector<std::string> const& args,
                          std::string const& stdout_path, std::string const& stderr_path)
{
	std::vector<std::string> env = env_without_home(false);
	env.push_back("HOME=" + home_path);
	// Each folder bears the name of its variable. mkdir's result is ignored, so a second run in
	// the same home finds the folders and reuses them.
	for (const char* xdg : { "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" })
	{
		const std::string dir = home_path + "/" + xdg;
		::mkdir(dir.c_str(), 0755);
		env.push_back(std::string(xdg) + "=" + dir);
	}
	return spawn_render_host(env, bundle, args, stdout_path, stderr_path);
}

int render_bundle_as_user(std::string const& home_path, std::vector<std::string> const& env, std::string const& bundle,
                          std::vector<std::string> const& args, std::string const& stdout_path,
                          std::string const& stderr_path)
{
	// The inherited shared root goes too, so a run sees one only if env names it.
	std::vector<std::string> all = env_without_home(true);
	all.push_back("HOME=" + home_path);
	all.insert(all.end(), env.begin(), env.end());
	return spawn_render_host(all, bundle, args, stdout_path, stderr_path);
}

std::vector<unsigned char> read_file(std::string const& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int region_changes(std::string const& a_path, std::string const& b_path, int x0, int y0, int w0, int h0)
{
	int w = 0;
	int h = 0;
	std::vector<std::uint8_t> const a = read_png_rgb(a_path, w, h);
	std::vector<std::uint8_t> const b = read_png_rgb(b_path, w, h);
	// A region reaching outside the picture gives -1 too, which keeps the indexes below in range.
	if (a.empty() || a.size() != b.size() || x0 < 0 || y0 < 0 || w < x0 + w0 || h < y0 + h0)
	{
		return -1;
	}
	int nbr = 0;
	for (int y = y0; y < y0 + h0; ++y)
	{
		for (int x = x0; x < x0 + w0; ++x)
		{
			// Three bytes a pixel, row after row: at width 965, pixel (10, 2) starts at (2 * 965 +
			// 10) * 3 = 5820.
			size_t const i = (size_t(y) * size_t(w) + size_t(x)) * 3;
			nbr += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
		}
	}
	return nbr;
}

int ink_pixels(std::string const& path, int x0, int y0, int w0, int h0)
{
	int w = 0;
	int h = 0;
	std::vector<std::uint8_t> const a = read_png_rgb(path, w, h);
	if (a.empty() || x0 < 0 || y0 < 0 || w < x0 + w0 || h < y0 + h0)
	{
		return -1;
	}
	int nbr = 0;
	for (int y = y0; y < y0 + h0; ++y)
	{
		for (int x = x0; x < x0 + w0; ++x)
		{
			size_t const i = (size_t(y) * size_t(w) + size_t(x)) * 3;
			// All three channels must be dark, so a strong colour with one bright channel does not
			// count.
			nbr += (a[i] < 0x70 && a[i + 1] < 0x70 && a[i + 2] < 0x70) ? 1 : 0;
		}
	}
	return nbr;
}

float varn_master_vol(std::vector<unsigned char> const& state)
{
	static unsigned char const id [4] = { 'V', 'a', 'r', 'n' };
	auto const it = std::search(state.begin(), state.end(), std::begin(id), std::end(id));
	// With the id found at byte 100, the value takes bytes 124 to 127, so the state must hold at
	// least 128.
	size_t const pos = size_t(it - state.begin()) + 8 + 16;
	if (it == state.end() || pos + 4 > state.size())
	{
		return std::nanf("");
	}
	// Built by shifts, the result does not depend on the machine's byte order: 3F 80 00 00 gives
	// 0x3F800000, which is 1.0.
	std::uint32_t const bits = (std::uint32_t(state [pos]) << 24) | (std::uint32_t(state [pos + 1]) << 16)
	                         | (std::uint32_t(state [pos + 2]) << 8) | std::uint32_t(state [pos + 3]);
	float val = 0;
	std::memcpy(&val, &bits, sizeof(val));
	return val;
}

// The old value is copied into a string before setenv, which may invalidate the pointer from
// getenv.
DisplayOverride::DisplayOverride(std::string const& name)
:	_save((std::getenv("DISPLAY") != nullptr) ? std::getenv("DISPLAY") : "")
{
	setenv("DISPLAY", name.c_str(), 1);
}

DisplayOverride::~DisplayOverride()
{
	// An empty save stands for a variable that was not set, so it is removed rather than left
	// empty.
	if (_save.empty())
	{
		unsetenv("DISPLAY");
	}
	else
	{
		setenv("DISPLAY", _save.c_str(), 1);
	}
}

}  // namespace plx_test
