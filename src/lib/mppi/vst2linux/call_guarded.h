#pragma once

#include "brn/zlog/LogMsg.h"

#include <exception>

namespace mppi
{
namespace vst2
{

// Runs fnc and answers its result, or logs the exception and answers neutral:
// what every entry from the host does, since no exception may reach C code.
template <class R, class F>
R call_guarded(char const* where_0, R neutral, F&& fnc) noexcept
{
	try
	{
		return fnc();
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "%1%: exception caught: '%2%'.", where_0, e.what());
	}
	catch (...)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "%1%: unknown exception caught.", where_0);
	}
	return neutral;
}

template <class F>
void call_guarded_void(char const* where_0, F&& fnc) noexcept
{
	call_guarded(where_0, 0, [&fnc] { fnc(); return 0; });
}

}  // namespace vst2
}  // namespace mppi
