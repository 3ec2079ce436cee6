#include "brn/pinst/LogFiles.h"

#include "brn/sys/FileRefFactory.h"
#include "brn/util/FileOp.h"

#include <cstdio>
#include <exception>

#include <sys/stat.h>

namespace brn::pinst
{

std::string LogFiles::rotate(std::string const& dir, std::string const& name)
{
	std::string logs_path;
	try
	{
		const sys::FileRefSPtr logs_ref = sys::FileRefFactory::get_user_log();
		logs_path = logs_ref ? util::FileOp::remove_terminal_delim(logs_ref->to_utf8_path()) : std::string();
	}
	catch (std::exception const&)
	{
		logs_path.clear();
	}
	if (logs_path.empty())
	{
		use_path().clear();
		return use_path();
	}
	const std::string base = logs_path + "/" + dir + "/" + name;
	auto numbered = [&base] (int k) { return (k == 0) ? base : base + "." + std::to_string(k); };
	std::remove(numbered(NBR_KEPT).c_str());
	for (int k = NBR_KEPT - 1; k >= 0; --k)
	{
		struct stat st {};
		if (::stat(numbered(k).c_str(), &st) == 0)
		{
			std::rename(numbered(k).c_str(), numbered(k + 1).c_str());
		}
	}
	use_path() = base;
	return base;
}

std::string const& LogFiles::get_path()
{
	return use_path();
}

std::string& LogFiles::use_path()
{
	static std::string path;
	return path;
}

}  // namespace brn::pinst
