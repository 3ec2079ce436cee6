/*
 * Routes failed checks through one replaceable, process-wide handler and turns raw memory or text
 * into Bytes.
 */
#include "fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plx_fuzz
{

namespace
{

void abort_on_fail(char const* what_0)
{
	std::fprintf(stderr, "fuzz check failed: %s\n", what_0);
	std::abort();
}

FailHandler fail_handler = &abort_on_fail;

}  // namespace

void set_fail_handler(FailHandler handler)
{
	// Null restores the aborting default, so require() can call the pointer untested.
	fail_handler = (handler != nullptr) ? handler : &abort_on_fail;
}

void require(bool cond_flag, char const* what_0)
{
	if (!cond_flag)
	{
		fail_handler(what_0);
	}
}

Bytes to_bytes(void const* data_ptr, size_t len)
{
	auto const* byte_ptr = static_cast<uint8_t const*>(data_ptr);
	return Bytes(byte_ptr, byte_ptr + len);
}

// The terminating zero is not part of the result.
Bytes to_bytes(char const* txt_0)
{
	return to_bytes(txt_0, std::strlen(txt_0));
}

}  // namespace plx_fuzz
