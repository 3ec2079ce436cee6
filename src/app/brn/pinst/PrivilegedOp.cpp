/*
 * Fronts the file operations that may need administrator rights, and puts their result codes into
 * words. The operations pass straight to PrivilegedOpImpl, except complete, which makes a path's
 * folders through repeated mkdir calls. describe_error words a code alone; describe_failure adds
 * what the implementation remembers of the refused call and of the helper's fault. It therefore
 * has to be asked on the same object that ran the operation.
 */
#include "brn/pinst/PrivilegedOp.h"

#include "brn/pinst/Engine.h"
#include "brn/pinst/posix/PrivilegedOpImpl.h"
#include "brn/sys/FilesystemSpec.h"
#include "brn/sys/posix/OsErr.h"
#include "brn/util/FileOp.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace brn::pinst
{

PrivilegedOp::PrivilegedOp(Engine& engine)
:	_impl_aptr(std::make_unique<PrivilegedOpImpl>(engine, engine.get_setup()._launcher_sptr, engine.get_setup()._pkexec_path))
{
}

// Defined here because unique_ptr needs the complete PrivilegedOpImpl to delete it, and the header
// only declares that class.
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

int PrivilegedOp::exchange(std::string const& a, std::string const& b)
{
	return _impl_aptr->exchange(a, b);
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
	case PrivilegedOpImpl::Status_DISMISSED:
	case PrivilegedOpImpl::Status_REFUSED: return "administrator rights were refused";
	case PrivilegedOpImpl::Status_NO_PKEXEC: return "no way to ask for administrator rights (pkexec is not installed)";
	case PrivilegedOpImpl::Status_HELPER_BROKEN: return "the administrator helper could not start";
	case 255: return "the administrator's helper could not do it";
	default: break;
	}
	// Only 1 to 125 are read as errno values here; higher codes without a case of their own go on
	// to the file services' wording.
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

bool PrivilegedOp::is_rights_failure(int code)
{
	return PrivilegedOpImpl::is_rights_failure(code);
}

std::string PrivilegedOp::describe_failure(int code) const
{
	// Other failures have nothing to do with rights, so the remembered refusal is not mixed into
	// their text.
	if (! is_rights_failure(code))
	{
		return describe_error(code);
	}
	std::string why = describe_error(code);
	std::string const& fault = _impl_aptr->get_helper_fault();
	if (code == PrivilegedOpImpl::Status_HELPER_BROKEN && ! fault.empty())
	{
		why += " (" + fault + ")";
	}
	PrivilegedOpImpl::Refusal const& refusal = _impl_aptr->get_refusal();
	// Without a remembered path there is no place to name, and the reason stands alone.
	if (refusal._path.empty())
	{
		return why;
	}
	std::string err_text = describe_error(refusal._err);
	if (refusal._err == EACCES || refusal._err == EPERM)
	{
		// The system's own words: "you have no right" reads oddly before
		// "and administrator rights were refused".
		err_text = std::strerror(refusal._err);
		// The text follows a colon in the middle of a sentence: "Permission denied" becomes
		// "permission denied". The cast to unsigned char is needed because tolower is undefined
		// for negative values.
		err_text [0] = char(std::tolower(static_cast<unsigned char>(err_text [0])));
	}
	const std::string where = show_path(util::FileOp::remove_terminal_delim(refusal._path));
	return (refusal._rights_flag ? "cannot change the rights of " : "cannot write in ") + where + ": " + err_text + ", and " + why;
}

std::string PrivilegedOp::show_path(std::string const& path)
{
	char const* const home_0 = std::getenv("HOME");
	if (home_0 == nullptr || home_0 [0] != '/')
	{
		return path;
	}
	const std::string home = util::FileOp::remove_terminal_delim(home_0);
	// With "/" as the home folder, every absolute path would seem to lie in it. A path shorter
	// than home does not match either.
	if (home == "/" || path.compare(0, home.size(), home) != 0)
	{
		return path;
	}
	if (path.size() == home.size())
	{
		return "~";
	}
	// The next character must end the folder's name: with the home /home/me, /home/me/x becomes
	// ~/x, but /home/meg/x stays as it is.
	return (path [home.size()] == '/') ? "~" + path.substr(home.size()) : path;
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
	// Makes the folders from the top down, as each needs its parent: /a/b/c.txt asks for /a and
	// then /a/b. The first failure stops the walk, and folders made before it stay.
	for (size_t pos = path.find(delim); pos != std::string::npos; pos = path.find(delim, pos + 1))
	{
		// The part before a leading delimiter is empty and names no folder.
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
