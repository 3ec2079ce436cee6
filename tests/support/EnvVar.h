#pragma once

#include <cstdlib>
#include <string>

namespace plx_test
{

// An environment variable set (or, with null, removed) for one scope and
// restored after it.
class EnvVar
{
public:
	EnvVar(char const* name, char const* value) : _name(name)
	{
		char const* const old_ptr = std::getenv(name);
		_had_flag = (old_ptr != nullptr);
		_old = _had_flag ? old_ptr : "";
		if (value != nullptr)
		{
			setenv(name, value, 1);
		}
		else
		{
			unsetenv(name);
		}
	}
	~EnvVar()
	{
		if (_had_flag)
		{
			setenv(_name.c_str(), _old.c_str(), 1);
		}
		else
		{
			unsetenv(_name.c_str());
		}
	}
	EnvVar(EnvVar const&) = delete;
	EnvVar& operator=(EnvVar const&) = delete;

private:
	std::string _name;
	std::string _old;
	bool _had_flag = false;
};

}  // namespace plx_test
