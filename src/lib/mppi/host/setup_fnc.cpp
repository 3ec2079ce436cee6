/*
 * Shows setup errors and keeps two-state settings as text. Both switch functions open the key list
 * for a single call and turn its runtime_error into a logged warning and -1, so callers test a
 * return value instead of catching.
 */
#include "mppi/host/setup_fnc.h"

#include "basic/str_fnc.h"
#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "sys/PersistentKeyList.h"
#include "sys/SimpleMessageBox.h"

#include <cstdio>
#include <stdexcept>

namespace mppi
{

namespace
{

typedef brn::zlog::Debugger Dbg;

}  // namespace

void show_setup_error(std::string const& text, int code)
{
	// The longest int takes 11 characters; with two newlines, "Code " and the terminator, 19 bytes
	// are used at most.
	char code_0[32];
	std::snprintf(code_0, sizeof(code_0), "\n\nCode %d", code);
	sys::SimpleMessageBox::ask("Error", text + code_0, sys::SimpleMessageBox::Type_OK, 0);
}

int read_persistent_switch(std::string const& path, const char* key_0, const char* on_0, const char* off_0)
{
	std::string value;
	int ret = -1;
	try
	{
		sys::PersistentKeyList keys(path, true);
		ret = keys.get_key(key_0, value);
	}
	catch (std::runtime_error const& e)
	{
		BRN_ZLOG(Dbg::Level_WARNING, "Key %1% not read: %2%", key_0, e.what());
	}
	// Still -1 after an exception, so a throw and a failed get_key leave by the same path.
	if (ret != 0)
	{
		return -1;
	}
	if (basic::strcmp_ci(value.c_str(), on_0))
	{
		return 1;
	}
	return basic::strcmp_ci(value.c_str(), off_0) ? 0 : -1;
}

int write_persistent_switch(std::string const& path, const char* key_0, const char* txt_0)
{
	try
	{
		sys::PersistentKeyList keys(path, true);
		return keys.set_key(key_0, txt_0);
	}
	catch (std::runtime_error const& e)
	{
		BRN_ZLOG(Dbg::Level_WARNING, "Key %1% not written: %2%", key_0, e.what());
	}
	return -1;
}

}  // namespace mppi
