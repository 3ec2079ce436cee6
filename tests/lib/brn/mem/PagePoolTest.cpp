/*
 * Checks a pool that serves some sizes as slots cut from shared huge blocks and maps the others on
 * their own. In both cases the memory must come zeroed, and give_back() must be passed the length
 * used in take(). A shared block is unmapped once its last slot is back, which is_mapped()
 * verifies by asking the kernel. The thread test marks slots with a number per thread to reveal
 * sharing.
 */
#include "brn/mem/PagePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

using brn::mem::PagePool;

namespace
{

constexpr size_t HUGE = PagePool::HUGE_PAGE_SIZE;
constexpr size_t MIB = size_t(1) << 20;

bool is_mapped(void* ptr)
{
	unsigned char v = 0;
	// mincore() fails for a range that is not mapped and wants a page-aligned address, so ptr must
	// be the start of a page.
	return ::mincore(ptr, 4096, &v) == 0;
}

bool is_all_zero(const void* ptr, size_t len)
{
	const unsigned char* b = static_cast<const unsigned char*>(ptr);
	return std::all_of(b, b + len, [] (unsigned char x) { return x == 0; });
}

TEST(PagePoolTest, PowersOfTwoUpToHalfAHugePageAreSlots)
{
	// Class c stands for exactly 65536 << c bytes, so 262144 is class 2. Nothing is rounded up to
	// a slot: 65537 has no class.
	const struct { size_t len; int slot_class; } table[] =
	{
		{ 1, -1 }, { 4096, -1 }, { 32768, -1 }, { 65536, 0 }, { 65537, -1 }, { 131072, 1 },
		{ 262144, 2 }, { 524288, 3 }, { MIB, 4 }, { 3 * MIB / 2, -1 }, { HUGE, -1 }, { 2 * HUGE, -1 },
	};
	for (auto const& t : table)
	{
		EXPECT_EQ(PagePool::get_slot_class(t.len), t.slot_class) << t.len;
	}
}

TEST(PagePoolTest, SlotsShareHugeBlocksAndComeBackZeroOnReuse)
{
	PagePool pool;
	void* a = pool.take(MIB);
	void* b = pool.take(MIB);
	ASSERT_NE(a, nullptr);
	ASSERT_NE(b, nullptr);
	// Which of the two slots comes first in the block is left open, so the addresses are sorted
	// before they are compared.
	const uintptr_t lo = std::min(reinterpret_cast<uintptr_t>(a), reinterpret_cast<uintptr_t>(b));
	const uintptr_t hi = std::max(reinterpret_cast<uintptr_t>(a), reinterpret_cast<uintptr_t>(b));
	EXPECT_EQ(lo % HUGE, 0u);
	EXPECT_EQ(hi - lo, MIB);
	EXPECT_TRUE(is_all_zero(a, MIB));

	// The block stays while b holds it: a's slot is handed out again, cleared.
	std::memset(a, 0x7f, MIB);
	pool.give_back(a, MIB);
	void* c = pool.take(MIB);
	EXPECT_EQ(c, a);
	EXPECT_TRUE(is_all_zero(c, MIB));

	pool.give_back(b, MIB);
	pool.give_back(c, MIB);
	EXPECT_FALSE(is_mapped(reinterpret_cast<void*>(lo)));
}

TEST(PagePoolTest, SizesOfTheirOwnAreMappedAndUnmappedWhole)
{
	PagePool pool;
	// One size below the smallest slot, one between two slot sizes and one above a huge page.
	for (size_t len : { size_t(100), size_t(65537), HUGE + 1 })
	{
		void* p = pool.take(len);
		ASSERT_NE(p, nullptr) << len;
		EXPECT_TRUE(is_all_zero(p, len)) << len;
		pool.give_back(p, len);
		EXPECT_FALSE(is_mapped(p)) << len;
	}
	EXPECT_EQ(pool.take(0), nullptr);
	// Rounding this length up to whole pages would overflow size_t, so it must be refused.
	EXPECT_EQ(pool.take(SIZE_MAX - 100), nullptr);
	pool.give_back(nullptr, MIB);
}

TEST(PagePoolTest, ThreadsTakingAndGivingBackNeverShareASlot)
{
	PagePool pool;
	constexpr int NBR_THREADS = 4;
	constexpr size_t LEN = size_t(1) << 18;
	std::vector<int> nbr_bad(NBR_THREADS, 0);
	std::vector<std::thread> thread_arr;
	for (int t = 0; t < NBR_THREADS; ++t)
	{
		thread_arr.emplace_back([&pool, &nbr_bad, t] {
			for (int i = 0; i < 50; ++i)
			{
				unsigned char* p = static_cast<unsigned char*>(pool.take(LEN));
				if (p == nullptr || p[0] != 0 || p[LEN - 1] != 0)
				{
					++nbr_bad[size_t(t)];
					continue;
				}
				// The mark is t + 1 because 0 is the content of a fresh slot. Another thread
				// writing to the same slot during the yield would change it.
				std::memset(p, t + 1, LEN);
				std::this_thread::yield();
				nbr_bad[size_t(t)] += (p[0] != t + 1 || p[LEN - 1] != t + 1) ? 1 : 0;
				pool.give_back(p, LEN);
			}
		});
	}
	for (auto& th : thread_arr)
	{
		th.join();
	}
	for (int t = 0; t < NBR_THREADS; ++t)
	{
		EXPECT_EQ(nbr_bad[size_t(t)], 0) << t;
	}
}

}  // namespace
