#include "sys/sys_linux/DbusLib.h"

#include <dlfcn.h>

namespace sys
{

DbusLib const* DbusLib::use_instance()
{
	static DbusLib const* const lib_ptr = [] () -> DbusLib const* {
		static DbusLib lib;
		return lib.load("libdbus-1.so.3") ? &lib : nullptr;
	}();
	return lib_ptr;
}

// A library without one of the calls is not used. A complete one stays
// loaded to the end of the process, as a linked one would.
bool DbusLib::load(char const* so_name_0)
{
	void* const handle = ::dlopen(so_name_0, RTLD_NOW | RTLD_LOCAL);
	if (handle == nullptr)
	{
		return false;
	}
	bool ok = true;
#define SYS_DBUSLIB_RESOLVE(name) \
	name = reinterpret_cast<decltype(name)>(::dlsym(handle, "dbus_" #name)); \
	ok = ok && (name != nullptr);
	SYS_DBUSLIB_FNC_LIST(SYS_DBUSLIB_RESOLVE)
#undef SYS_DBUSLIB_RESOLVE
	if (!ok)
	{
		::dlclose(handle);
		*this = DbusLib();
	}
	return ok;
}

}  // namespace sys
