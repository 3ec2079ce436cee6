#include "brn/sys/posix/ResourceLoaderImpl.h"

#include "brn/sys/FileRefFactory.h"
#include "brn/sys/FileRefOp.h"
#include "brn/sys/posix/FdCloser.h"
#include "brn/zlog/LogMsg.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <stdexcept>

namespace brn::sys
{

namespace
{

typedef zlog::Debugger Dbg;

constexpr char RESOURCES_FOLDER[] = "Resources";

// Reads until len bytes came or the file ends; the number of bytes read.
size_t read_full(int fd, unsigned char* dst_ptr, size_t len)
{
	size_t done = 0;
	while (done < len)
	{
		const ssize_t nbr = ::read(fd, dst_ptr + done, len - done);
		if (nbr < 0 && errno == EINTR)
		{
			continue;
		}
		if (nbr <= 0)
		{
			break;
		}
		done += size_t(nbr);
	}
	return done;
}

}  // namespace

ResourceLoaderImpl::ResourceLoaderImpl()
{
	// <app>/Contents/<platform folder>/<program>: two levels up is Contents.
	FileRefSPtr contents = FileRefOp::up(FileRefFactory::get_cur_application(), 2);
	try
	{
		if (contents)
		{
			const std::string contents_path = contents->to_utf8_path();
			_base_path = ((contents_path == "/") ? "" : contents_path) + "/" + RESOURCES_FOLDER + "/";
		}
	}
	catch (std::exception const&)
	{
		_base_path.clear();
	}
	if (_base_path.empty())
	{
		BRN_ZLOG(Dbg::Level_ERROR, "ResourceLoaderImpl cannot find the folder of the running program");
	}
}

ResourceLoaderImpl::ResourceLoaderImpl(std::string const& res_dir)
:	_base_path(res_dir)
{
	if (_base_path.empty() || _base_path.back() != '/')
	{
		_base_path += '/';
	}
}

bool ResourceLoaderImpl::load(std::vector<unsigned char>& data, std::string const& name) const
{
	const std::string path = _base_path + name;
	if (_base_path.empty() || !is_name_inside(name))
	{
		BRN_ZLOG(Dbg::Level_ERROR, "ResourceLoaderImpl refuses resource name %1%", name.c_str());
		return false;
	}

	// Non-blocking, so a pipe in the folder cannot hold the caller up.
	FdCloser file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
	if (file._fd < 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "ResourceLoaderImpl open file at path %1%", path.c_str());
		return false;
	}

	struct stat st {};
	if (::fstat(file._fd, &st) != 0 || !S_ISREG(st.st_mode))
	{
		BRN_ZLOG(Dbg::Level_ERROR, "ResourceLoaderImpl could not load resource at path %1%", path.c_str());
		return false;
	}
	const size_t len = size_t(st.st_size);
	try
	{
		data.assign(len, 0);
	}
	catch (std::exception const&)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "ResourceLoaderImpl could not load resource at path %1%", path.c_str());
		return false;
	}

	// A file that shrank since fstat reads short: the caller gets false.
	return read_full(file._fd, data.data(), len) == len;
}

// The name must stay below the base path: no absolute name, no way up.
bool ResourceLoaderImpl::is_name_inside(std::string const& name)
{
	if (!name.empty() && name.front() == '/')
	{
		return false;
	}
	size_t start = 0;
	for (;;)
	{
		const size_t end = name.find('/', start);
		if (name.compare(start, end - start, "..") == 0)
		{
			return false;
		}
		if (end == std::string::npos)
		{
			return true;
		}
		start = end + 1;
	}
}

}  // namespace brn::sys
