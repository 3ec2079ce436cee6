/*
 * Checks how processor flags are derived from a query function given to the constructor, using
 * fake queries in place of the system's. A flag is set when its key is found, shown by a return of
 * 0, and its value is nonzero. The last test compares the process-wide instance with the real
 * processor.
 */
#include "brn/archi/CpuId.h"

#include <gtest/gtest.h>

#include <cstring>

using brn::archi::CpuId;

namespace
{

int query_missing(char const* /*key*/, int& /*val*/)
{
	return -1;
}

int query_sse2_zero(char const* key, int& val)
{
	val = (std::strcmp(key, "hw.optional.sse2") == 0) ? 0 : 1;
	return 0;
}

int query_sse2_only(char const* key, int& val)
{
	if (std::strcmp(key, "hw.optional.sse2") != 0)
	{
		return -1;
	}
	val = 1;
	return 0;
}

}  // namespace

TEST(CpuIdTest, MissingKeyLeavesSse2Off)
{
	const CpuId cpu(&query_missing);
	EXPECT_FALSE(cpu._sse2_flag);
	EXPECT_FALSE(cpu._sse3_flag);
	EXPECT_FALSE(cpu._avx2_flag);
}

TEST(CpuIdTest, FlagsFollowTheirOwnKeysAndValues)
{
	// The query succeeds but gives 0 for SSE2, so success alone must not set a flag.
	const CpuId zero(&query_sse2_zero);
	EXPECT_FALSE(zero._sse2_flag);
	EXPECT_TRUE(zero._sse3_flag);
	EXPECT_TRUE(zero._avx2_flag);

	const CpuId only(&query_sse2_only);
	EXPECT_TRUE(only._sse2_flag);
	EXPECT_FALSE(only._sse3_flag);
	EXPECT_FALSE(only._avx2_flag);
}

TEST(CpuIdTest, ProcessInstanceMatchesTheProcessor)
{
	int val = 0;
	EXPECT_NE(0, CpuId::query_system("hw.optional.nothing", val));
#if defined(__x86_64__)
	// Every x86-64 processor has SSE2.
	EXPECT_EQ(0, CpuId::query_system("hw.optional.sse2", val));
	EXPECT_EQ(1, val);
	EXPECT_TRUE(CpuId::_instance._sse2_flag);
	EXPECT_EQ(0, CpuId::query_system("hw.optional.avx2_0", val));
	// AVX2 varies between machines, so the expected value comes from the compiler's own processor
	// check.
	EXPECT_EQ(__builtin_cpu_supports("avx2") != 0, CpuId::_instance._avx2_flag);
#endif
}
