#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace plx_test
{

namespace
{

std::string g_run_root;
// The process that made the root. A death test in the default style forks
// this one, and its child may end by exit(), which runs the exit hook: only
// the maker removes the root, else the parent's later tests lose it.
pid_t g_root_maker = 0;

std::string make_temp_folder(std::string const& parent)
{
	std::string templ = parent + "/plx.XXXXXX";
	if (mkdtemp(templ.data()) == nullptr)
	{
		throw std::runtime_error("cannot create a temporary folder in " + parent);
	}
	return templ;
}

void remove_run_root()
{
	if (getpid() != g_root_maker)
	{
		return;
	}
	std::error_code ec;
	std::filesystem::remove_all(g_run_root, ec);
}

constexpr std::pair<char const*, char const*> HOME_VARS[] = {
	{ "HOME", "home" },
	{ "XDG_CONFIG_HOME", "home/.config" },
	{ "XDG_STATE_HOME", "home/.local/state" },
	{ "XDG_DATA_HOME", "home/.local/share" },
	{ "XDG_CACHE_HOME", "home/.cache" },
};

void point_home_into(std::string const& root)
{
	for (auto const& [var, sub] : HOME_VARS)
	{
		const std::string path = root + "/" + sub;
		std::filesystem::create_directories(path);
		setenv(var, path.c_str(), 1);
	}
}

// Tests never touch the real home: HOME and XDG_* point into a private root.
class IsolatedHome : public ::testing::Environment
{
public:
	void SetUp() override
	{
		// A death test in the threadsafe style runs this program again, and
		// its child ends without tearing down: it keeps the parent's root,
		// which the parent removes.
		char const* inherited = std::getenv(ROOT_VAR);
		if (! GTEST_FLAG_GET(internal_run_death_test).empty() && inherited != nullptr && inherited[0] != '\0')
		{
			g_run_root = inherited;
			_owner_flag = false;
			return;
		}
		char const* tmp = std::getenv("TMPDIR");
		g_run_root = make_temp_folder((tmp != nullptr && tmp[0] != '\0') ? tmp : "/tmp");
		g_root_maker = getpid();
		setenv(ROOT_VAR, g_run_root.c_str(), 1);
		// An object a test keeps in a static, such as a loaded plug-in, goes
		// after the tests and may still save its settings: the root goes
		// again at exit, after the statics made from here on.
		if (! _exit_hook_flag)
		{
			std::atexit(&remove_run_root);
			_exit_hook_flag = true;
		}
		point_home_into(g_run_root);
	}

	void TearDown() override
	{
		if (_owner_flag)
		{
			remove_run_root();
		}
	}

private:
	static constexpr char const* ROOT_VAR = "PLX_TEST_RUN_ROOT";

	bool _owner_flag = true;
	bool _exit_hook_flag = false;
};

}  // namespace

std::string const& get_run_root()
{
	return g_run_root;
}

TempDir::TempDir()
:	_path(make_temp_folder(g_run_root.empty() ? "/tmp" : g_run_root))
{
}

TempDir::~TempDir()
{
	std::error_code ec;
	std::filesystem::remove_all(_path, ec);
}

FreshHome::FreshHome()
{
	for (auto const& [var, sub] : HOME_VARS)
	{
		char const* val = std::getenv(var);
		_saved.emplace_back(var, (val != nullptr) ? val : "");
	}
	point_home_into(_dir.path());
}

FreshHome::~FreshHome()
{
	for (auto const& [var, val] : _saved)
	{
		if (val.empty())
		{
			unsetenv(var.c_str());
		}
		else
		{
			setenv(var.c_str(), val.c_str(), 1);
		}
	}
}

}  // namespace plx_test

int main(int argc, char** argv)
{
	::testing::InitGoogleTest(&argc, argv);
	::testing::AddGlobalTestEnvironment(new plx_test::IsolatedHome);
	return RUN_ALL_TESTS();
}
