#pragma once

#include <string>
#include <utility>
#include <vector>

namespace plx_test
{

// A fresh folder under the test run's private root, removed with the object.
class TempDir
{
public:
	TempDir();
	~TempDir();
	TempDir(TempDir const&) = delete;
	TempDir& operator=(TempDir const&) = delete;

	std::string const& path() const { return _path; }
	std::string file(std::string const& name) const { return _path + "/" + name; }

private:
	std::string _path;
};

// HOME and the XDG variables point into a fresh TempDir while the object
// lives: what earlier tests of the run stored there, such as settings, is
// not seen.
class FreshHome
{
public:
	FreshHome();
	~FreshHome();
	FreshHome(FreshHome const&) = delete;
	FreshHome& operator=(FreshHome const&) = delete;

private:
	TempDir _dir;
	std::vector<std::pair<std::string, std::string>> _saved;
};

// The root folder that HOME and the XDG variables point into during the run.
std::string const& get_run_root();

}  // namespace plx_test
