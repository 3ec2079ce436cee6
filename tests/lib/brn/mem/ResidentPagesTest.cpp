/*
 * Checks an object that owns one block of memory whose pages are already resident when allocate()
 * returns. Each allocate() replaces the block held before, and a length of zero or a refused one
 * leaves the object empty. count_missing_pages() asks the kernel which pages are in memory, so it
 * must run before anything else could bring them in.
 */
#include "brn/mem/PagePool.h"
#include "brn/mem/ResidentPages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

using brn::mem::ResidentPages;

namespace
{

constexpr size_t HUGE_BLOCK = brn::mem::PagePool::HUGE_PAGE_SIZE;

// Pages of the block not in memory (each would fault on its first touch).
size_t count_missing_pages(void* ptr, size_t len)
{
	const size_t page = size_t(::sysconf(_SC_PAGESIZE));
	const size_t nbr_pages = (len + page - 1) / page;
	std::vector<unsigned char> vec(nbr_pages);
	if (::mincore(ptr, len, vec.data()) != 0)
	{
		// A failed query counts every page as missing, so that it can't pass for a resident block.
		return nbr_pages;
	}
	size_t missing = 0;
	for (unsigned char v : vec)
	{
		missing += ((v & 1) == 0) ? 1 : 0;
	}
	return missing;
}

bool holds_only_zeros(const void* ptr, size_t len)
{
	const unsigned char* b = static_cast<const unsigned char*>(ptr);
	for (size_t i = 0; i < len; ++i)
	{
		if (b[i] != 0)
		{
			return false;
		}
	}
	return true;
}

TEST(ResidentPagesTest, BlocksComeZeroResidentAndHugeOnesOnTheirBoundary)
{
	// The lengths go up past one huge block and then drop to 4, so a small block also follows a
	// large dirty one.
	const size_t table[] = { 1, 4096, 4097, size_t(1) << 20, HUGE_BLOCK, 3 * HUGE_BLOCK + 1, 4 };
	ResidentPages pages;
	for (size_t len : table)
	{
		ASSERT_EQ(pages.allocate(len), 0) << len;
		ASSERT_NE(pages.data(), nullptr) << len;
		EXPECT_EQ(pages.size(), len);
		EXPECT_TRUE(holds_only_zeros(pages.data(), len)) << len;
		EXPECT_EQ(count_missing_pages(pages.data(), len), 0u) << len;
		if (len >= HUGE_BLOCK)
		{
			EXPECT_EQ(reinterpret_cast<uintptr_t>(pages.data()) % HUGE_BLOCK, 0u) << len;
		}
		// Dirty the block: the next one must still come zero.
		std::memset(pages.data(), 0x5a, len);
	}
}

TEST(ResidentPagesTest, EmptyOrRefusedBlocksLeaveTheObjectEmpty)
{
	ResidentPages pages;
	ASSERT_EQ(pages.allocate(4096), 0);
	EXPECT_EQ(pages.allocate(0), 0);
	EXPECT_EQ(pages.data(), nullptr);
	EXPECT_EQ(pages.size(), 0u);

	ASSERT_EQ(pages.allocate(4096), 0);
	// The old block is gone even though the new one was refused: the caller can't fall back on it.
	EXPECT_EQ(pages.allocate(SIZE_MAX - 4096), -1);
	EXPECT_EQ(pages.data(), nullptr);
	EXPECT_EQ(pages.size(), 0u);

	ASSERT_EQ(pages.allocate(100), 0);
	pages.release();
	EXPECT_EQ(pages.data(), nullptr);
	// Releasing an object that is already empty has to do nothing.
	pages.release();
}

}  // namespace
