/*
 * Checks a pool that hands out cells and grows by whole zones, each about half as large again as
 * the one before. The tests compare the number of zones and of free cells after reserving, taking,
 * returning and clearing, first on one thread and then with several threads taking at once.
 */
#include "brn/conc/CellPool.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

using brn::conc::CellPool;

namespace
{

typedef CellPool<int> Pool;

}  // namespace

TEST(CellPool, zone_sizes_grow_by_half_and_capacities_add_up)
{
	// Each size is the previous one times 1.5, rounded down: 729 gives 1093 and 1093 gives 1639.
	const uint32_t size_arr [] = { 64, 96, 144, 216, 324, 486, 729, 1093, 1639, 2458 };
	for (int i = 0; i < 10; ++i)
	{
		EXPECT_EQ(size_arr [i], Pool::compute_zone_size(i)) << i;
	}
	// Entry n is the sum of the first n zones, so three zones hold 64 + 96 + 144 = 304 cells.
	const uint64_t cap_arr [] = { 0, 64, 160, 304, 520, 844, 1330, 2059 };
	for (int n = 0; n < 8; ++n)
	{
		EXPECT_EQ(cap_arr [n], Pool::compute_capacity(n)) << n;
	}
}

TEST(CellPool, expand_to_creates_the_zones_that_reach_the_capacity)
{
	struct Case
	{
		uint32_t capacity;
		int nbr_zones;
		int nbr_free;
	};
	// Reserving rounds up to whole zones: 64 fits the first exactly, while 65 brings in the second
	// and leaves 160 free.
	const Case case_arr [] = {
		{ 0, 0, 0 }, { 2, 1, 64 }, { 32, 1, 64 }, { 64, 1, 64 }, { 65, 2, 160 },
		{ 128, 2, 160 }, { 161, 3, 304 }, { 2059, 7, 2059 },
	};
	for (Case const& c : case_arr)
	{
		Pool pool;
		pool.expand_to(c.capacity);
		EXPECT_EQ(c.nbr_zones, pool.get_nbr_zones()) << c.capacity;
		EXPECT_EQ(c.nbr_free, pool.get_nbr_free_cells()) << c.capacity;
		for (int z = 0; z < Pool::MAX_NBR_ZONES; ++z)
		{
			EXPECT_EQ(z < c.nbr_zones, pool.has_zone(z)) << c.capacity << " zone " << z;
		}
	}
}

TEST(CellPool, a_take_on_an_empty_pool_adds_exactly_one_zone)
{
	Pool pool;
	pool.expand_to(2);
	std::set<Pool::CellType*> taken;
	for (int i = 0; i < 64; ++i)
	{
		taken.insert(pool.take_cell());
		EXPECT_EQ(63 - i, pool.get_nbr_free_cells());
	}
	EXPECT_EQ(64u, taken.size());
	EXPECT_EQ(1, pool.get_nbr_zones());

	Pool::CellType* const extra_ptr = pool.take_cell();
	EXPECT_EQ(0u, taken.count(extra_ptr));
	EXPECT_EQ(2, pool.get_nbr_zones());
	// The 65th take adds the zone of 96 cells and uses one of them.
	EXPECT_EQ(95, pool.get_nbr_free_cells());

	pool.put_cell(extra_ptr);
	EXPECT_EQ(96, pool.get_nbr_free_cells());
}

TEST(CellPool, clear_all_empties_and_the_pool_grows_again)
{
	Pool pool;
	// 300 cells need three zones, so the clearing covers more than one.
	pool.expand_to(300);
	pool.clear_all();
	EXPECT_EQ(0, pool.get_nbr_zones());
	EXPECT_EQ(0, pool.get_nbr_free_cells());
	for (int z = 0; z < Pool::MAX_NBR_ZONES; ++z)
	{
		EXPECT_FALSE(pool.has_zone(z));
	}
	EXPECT_NE(nullptr, pool.take_cell());
	EXPECT_EQ(1, pool.get_nbr_zones());
	EXPECT_EQ(63, pool.get_nbr_free_cells());
}

TEST(CellPool, eight_threads_growing_at_once_share_the_zones)
{
	constexpr int NBR_THREADS = 8;
	constexpr int NBR_PER_THREAD = 100;
	Pool pool;
	std::vector<std::vector<Pool::CellType*>> taken(NBR_THREADS);
	std::vector<std::thread> thread_arr;
	for (int t = 0; t < NBR_THREADS; ++t)
	{
		thread_arr.emplace_back([&, t] () {
			for (int i = 0; i < NBR_PER_THREAD; ++i)
			{
				Pool::CellType* cell_ptr = pool.take_cell();
				// Had two threads been given the same cell, one mark would overwrite the other and
				// the check after the joins would fail.
				cell_ptr->_val = t;
				taken [t].push_back(cell_ptr);
			}
		});
	}
	for (auto& t : thread_arr)
	{
		t.join();
	}
	std::set<Pool::CellType*> all;
	for (int t = 0; t < NBR_THREADS; ++t)
	{
		for (Pool::CellType* cell_ptr : taken [t])
		{
			EXPECT_EQ(t, cell_ptr->_val);
			all.insert(cell_ptr);
		}
	}
	EXPECT_EQ(size_t(NBR_THREADS * NBR_PER_THREAD), all.size());
	const int nbr_zones = pool.get_nbr_zones();
	// The number of zones is read back rather than fixed, so the sum holds however the threads
	// raced to add them; 800 cells need at least six.
	EXPECT_EQ(long(Pool::compute_capacity(nbr_zones)) - NBR_THREADS * NBR_PER_THREAD, pool.get_nbr_free_cells());
	for (int z = 0; z < nbr_zones; ++z)
	{
		EXPECT_TRUE(pool.has_zone(z));
	}
}
