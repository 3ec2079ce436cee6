#pragma once

#include <string>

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

// The root folder that HOME and the XDG variables point into during the run.
std::string const& get_run_root();

}  // namespace plx_test
