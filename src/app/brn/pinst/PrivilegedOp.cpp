#include "brn/pinst/PrivilegedOp.h"

#include "brn/pinst/Engine.h"
#include "brn/pinst/posix/PrivilegedOpImpl.h"
#include "brn/sys/FilesystemSpec.h"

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
