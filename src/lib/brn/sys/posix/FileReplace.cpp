#include "brn/sys/FileReplace.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace brn::sys
{

FileReplace::FileReplace(std::string const& target_path)
:	_target_path(target_path)
{
	// A device, pipe or socket is written in place: a rename over it would
	// put a plain file where the special one was (/dev/null for a root user).
	struct stat st {};
	if (::stat(target_path.c_str(), &st) == 0 && ! S_ISREG(st.st_mode) && ! S_ISDIR(st.st_mode))
	{
		_tmp_path = target_path;
		_in_place_flag = true;
		return;
	}
	static std::atomic<unsigned int> counter { 0 };
	_tmp_path = target_path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1));
	// A file left by a crashed run of the same pid would keep its old tail.
	::unlink(_tmp_path.c_str());
}

FileReplace::~FileReplace()
{
	if (!_committed_flag && !_in_place_flag)
	{
		::unlink(_tmp_path.c_str());
	}
}

std::string FileReplace::get_tmp_name() const
{
	const auto pos = _tmp_path.rfind('/');
	return (pos == std::string::npos) ? _tmp_path : _tmp_path.substr(pos + 1);
}

int FileReplace::commit()
{
	if (!_in_place_flag && std::rename(_tmp_path.c_str(), _target_path.c_str()) != 0)
	{
		return errno;
	}
	_committed_flag = true;
	return 0;
}

}  // namespace brn::sys
