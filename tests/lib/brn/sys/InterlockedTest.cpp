/*
 * Checks the atomic exchanges in Interlocked and the AtomicIntOp operations, on one thread for
 * their results and on several for lost or torn updates. In the compare-exchange forms that return
 * a value, the destination comes first, then the new value, then the comparand. The 128-bit forms
 * return nothing this way and put the value found in an extra first argument.
 */
#include "brn/conc/AioAdd.h"
#include "brn/conc/AioAddMod.h"
#include "brn/conc/AtomicIntOp.h"
#include "brn/sys/Interlocked.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using brn::sys::Interlocked;

TEST(Interlocked, compare_exchange_32_returns_comparand_on_success_and_excg_on_failure)
{
	int volatile d = 3;
	EXPECT_EQ(3, Interlocked::compare_exchange_int32(d, 5, 3));
	EXPECT_EQ(5, d);
	d = 4;
	// d holds 4, so nothing is stored, and the result is the new value 5, not the 4 found. A
	// caller tells success by comparing with the comparand, which needs the new value to differ
	// from it.
	EXPECT_EQ(5, Interlocked::compare_exchange_int32(d, 5, 3));
	EXPECT_EQ(4, d);
}

TEST(Interlocked, compare_exchange_64_both_outcomes)
{
	long long volatile d = 1LL << 40;
	EXPECT_EQ(1LL << 40, Interlocked::compare_exchange_int64(d, 7, 1LL << 40));
	EXPECT_EQ(7, d);
	EXPECT_EQ(9, Interlocked::compare_exchange_int64(d, 9, 8));
	EXPECT_EQ(7, d);

	long volatile l = -2;
	EXPECT_EQ(-2L, Interlocked::compare_exchange_int64(l, 2L, -2L));
	EXPECT_EQ(2L, l);
	EXPECT_EQ(3L, Interlocked::compare_exchange_int64(l, 3L, -2L));
	EXPECT_EQ(2L, l);
}

TEST(Interlocked, compare_exchange_ptr_both_outcomes)
{
	int a = 0;
	int b = 0;
	int c = 0;
	void* volatile d = &a;
	EXPECT_EQ(&a, Interlocked::compare_exchange_ptr(d, &b, &a));
	EXPECT_EQ(&b, d);
	EXPECT_EQ(&c, Interlocked::compare_exchange_ptr(d, &c, &a));
	EXPECT_EQ(&b, d);
}

TEST(Interlocked, exchanges_return_the_replaced_value)
{
	int volatile i = 1;
	EXPECT_EQ(1, Interlocked::exchange_int32(i, 2));
	EXPECT_EQ(2, i);
	long long volatile ll = 10;
	EXPECT_EQ(10, Interlocked::exchange_int64(ll, 20));
	EXPECT_EQ(20, ll);
	int x = 0;
	void* volatile p = nullptr;
	EXPECT_EQ(nullptr, Interlocked::exchange_ptr(p, &x));
	EXPECT_EQ(&x, p);
}

TEST(Interlocked, compare_exchange_128_reports_the_value_found)
{
	// 16-byte atomic instructions such as cmpxchg16b on x86-64 need an operand aligned to 16.
	alignas(16) Interlocked::Data128 volatile d { 1, 2 };
	const Interlocked::Data128 cmp { 1, 2 };
	const Interlocked::Data128 excg { 3, 4 };
	Interlocked::Data128 old { 0, 0 };

	Interlocked::compare_exchange_int128(old, d, excg, cmp);
	EXPECT_EQ(cmp, old);
	EXPECT_EQ(3u, d._lo);
	EXPECT_EQ(4u, d._hi);

	const Interlocked::Data128 other { 9, 9 };
	// Fails, since d is now {3, 4}; unlike the smaller forms this reports the value found.
	Interlocked::compare_exchange_int128(old, d, other, cmp);
	EXPECT_EQ(excg, old);
	EXPECT_EQ(3u, d._lo);
	EXPECT_EQ(4u, d._hi);

	Interlocked::exchange_int128(old, d, other);
	EXPECT_EQ(excg, old);
	EXPECT_EQ(9u, d._lo);
	EXPECT_EQ(9u, d._hi);
}

TEST(Interlocked, exchange_128_is_atomic_across_threads)
{
	// Each writer stores a pair whose halves agree; a torn read would not.
	alignas(16) Interlocked::Data128 volatile d { 0, 0 };
	std::vector<std::thread> threads;
	bool torn = false;
	for (int t = 1; t <= 4; ++t)
	{
		// t is copied because the loop changes it while the thread runs.
		threads.emplace_back([&, t] {
			Interlocked::Data128 old {};
			for (uint64_t i = 0; i < 20000; ++i)
			{
				const Interlocked::Data128 v { i * 4 + t, i * 4 + t };
				Interlocked::exchange_int128(old, d, v);
				if (old._lo != old._hi)
				{
					torn = true;
				}
			}
		});
	}
	for (auto& t : threads)
	{
		t.join();
	}
	EXPECT_FALSE(torn);
}

TEST(AtomicIntOp, add_and_add_mod_from_many_threads)
{
	long volatile counter = 0;
	long volatile ring = 0;
	std::vector<std::thread> threads;
	for (int t = 0; t < 8; ++t)
	{
		threads.emplace_back([&] {
			for (int i = 0; i < 10000; ++i)
			{
				brn::conc::AtomicIntOp::exec_new(counter, brn::conc::AioAdd<long>(1));
				// The ring steps through 0 to 6; the order of the threads does not matter, and
				// 80000 = 7 * 11428 + 4 leaves 4.
				brn::conc::AtomicIntOp::exec_new(ring, brn::conc::AioAddMod<long>(1, 7));
			}
		});
	}
	for (auto& t : threads)
	{
		t.join();
	}
	EXPECT_EQ(80000, counter);
	EXPECT_EQ(80000 % 7, ring);
}

TEST(AtomicIntOp, add_mod_is_the_signed_remainder)
{
	long volatile v = -5;
	long old = 0;
	long nw = 0;
	brn::conc::AtomicIntOp::exec(v, brn::conc::AioAddMod<long>(2, 4), old, nw);
	EXPECT_EQ(-5, old);
	// -5 + 2 = -3, and the C++ remainder keeps the sign of the dividend, so the result is -3 and
	// not 1.
	EXPECT_EQ(-3 % 4, nw);
}
