#include "brn/pinst/PrivilegedOp.h"

#include "brn/pinst/Engine.h"
#include "brn/pinst/posix/PrivilegedOpImpl.h"
#include "brn/sys/FilesystemSpec.h"
#include "brn/sys/posix/OsErr.h"

#include <cerrno>
#include <cstring>

namespace brn::pinst
{

PrivilegedOp::PrivilegedOp(Engine& engine)
:	_impl_aptr(std::make_unique<PrivilegedOpImpl>(engine, engine.get_setup()._launcher_sptr, engine.get_setup()._pkexec_path))
{
}

PrivilegedOp::~PrivilegedOp() = default;

int PrivilegedOp::authorize()
{
	return _impl_aptr->authorize();
}

bool PrivilegedOp::can_ask_rights() const
{
	return _impl_aptr->can_ask_rights();
}

int PrivilegedOp::mkdir(std::string const& path)
{
	return _impl_aptr->mkdir(path);
}

int PrivilegedOp::move(std::string const& to, std::string const& from)
{
	return _impl_aptr->move(to, from);
}

int PrivilegedOp::trash(std::string const& path)
{
	return _impl_aptr->trash(path);
}

int PrivilegedOp::trash(std::string const& path, std::string const& shown_path)
{
	return _impl_aptr->trash(path, shown_path);
}

int PrivilegedOp::remove(std::string const& path)
{
	return _impl_aptr->remove(path);
}

std::string PrivilegedOp::describe_error(int code)
{
	switch (code)
	{
	case EACCES:
	case EPERM: return "you have no right to write there";
	case ENOSPC:
	case EDQUOT: return "the disk is full";
	case EROFS: return "the disk is read-only";
	case ENOTDIR: return "a file stands where a folder should be";
	case EISDIR:
	case ENOTEMPTY: return "a folder stands where a file should go";
	// pkexec's statuses for a dismissed or refused password request.
	case 126:
	case 127: return "administrator rights were refused";
	case 255: return "the administrator's helper could not do it";
	default: break;
	}
	if (code > 0 && code < 126)
	{
		return std::strerror(code);
	}
	if (code == -1)
	{
		return "it failed for a reason the log tells";
	}
	// The file services' own codes.
	return sys::OsErr::describe(code);
}

int PrivilegedOp::set_right_resource(std::string const& path)
{
	return _impl_aptr->set_right_resource(path);
}

int PrivilegedOp::set_right_executable(std::string const& path)
{
	return _impl_aptr->set_right_executable(path);
}

int PrivilegedOp::complete(std::string const& path)
{
	const auto delim = static_cast<char>(sys::FilesystemSpec::use_instance().get_default_dir_delimiter());
	for (size_t pos = path.find(delim); pos != std::string::npos; pos = path.find(delim, pos + 1))
	{
		if (pos == 0)
		{
			continue;
		}
		const int ret = _impl_aptr->mkdir(path.substr(0, pos));
		if (ret != 0)
		{
			return ret;
		}
	}
	return 0;
}

}  // namespace brn::pinst
