/*
 * Asks a query function about three vector instruction sets and keeps each answer as a flag; the
 * global instance does this during static initialisation, using the processor's own report.
 */
#include "brn/archi/CpuId.h"

#include <cstring>

namespace brn::archi
{

CpuId CpuId::_instance;

CpuId::CpuId()
{
	fill(&query_system);
}

CpuId::CpuId(QueryFnc query)
{
	fill(query);
}

int CpuId::query_system(char const* key, int& val)
{
	if (key == nullptr)
	{
		return -1;
	}
#if defined(__x86_64__) || defined(__i386__)
	__builtin_cpu_init();  // may run before the library's own initialisers
	if (std::strcmp(key, "hw.optional.sse2") == 0)
	{
		val = __builtin_cpu_supports("sse2") ? 1 : 0;
		return 0;
	}
	if (std::strcmp(key, "hw.optional.sse3") == 0)
	{
		val = __builtin_cpu_supports("sse3") ? 1 : 0;
		return 0;
	}
	if (std::strcmp(key, "hw.optional.avx2_0") == 0)
	{
		val = __builtin_cpu_supports("avx2") ? 1 : 0;
		return 0;
	}
#endif
	// On other architectures every key ends here, so the flags stay false.
	return -1;
}

// A flag rises only on return code 0 with a non-zero value; a failed query counts as unsupported.
void CpuId::fill(QueryFnc query)
{
	_sse2_flag = false;
	_sse3_flag = false;
	_avx2_flag = false;
	int val = 0;
	if (query("hw.optional.sse2", val) == 0 && val != 0)
	{
		_sse2_flag = true;
	}
	val = 0;
	if (query("hw.optional.sse3", val) == 0 && val != 0)
	{
		_sse3_flag = true;
	}
	val = 0;
	if (query("hw.optional.avx2_0", val) == 0 && val != 0)
	{
		_avx2_flag = true;
	}
}

}  // namespace brn::archi
