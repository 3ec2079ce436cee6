#include "brn/util/SingletonBase.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{

std::atomic<int> g_nbr_built { 0 };

class Counted : public brn::util::SingletonBase<Counted>
{
public:
	Counted()
	{
		++g_nbr_built;
		// Widen the window in which racing threads could build a second one.
		std::this_thread::yield();
	}
};

int g_nbr_tries = 0;

class FailsOnce : public brn::util::SingletonBase<FailsOnce>
{
public:
	FailsOnce()
	{
		if (++g_nbr_tries == 1)
		{
			throw std::runtime_error("first construction fails");
		}
	}
};

// Each says when it goes. Declared in the reverse order of their making below, so
// an order taken from the program's start-up would show.
template <char const* NAME>
class Noisy : public brn::util::SingletonBase<Noisy<NAME>>
{
public:
	~Noisy() override { std::fprintf(stderr, "~%s ", NAME); }
};
constexpr char INNER[] = "Inner";
constexpr char LATE[] = "Late";
constexpr char EARLY[] = "Early";
using Inner = Noisy<INNER>;
using Late = Noisy<LATE>;
using Early = Noisy<EARLY>;

// Uses another service while it is being made, as a run loop uses the event pool.
class Outer : public brn::util::SingletonBase<Outer>
{
public:
	Outer() { Inner::use_instance(); }
	~Outer() override { std::fprintf(stderr, "~Outer "); }
};

}  // namespace

TEST(SingletonBase, instances_are_deleted_at_exit_in_the_reverse_order_of_their_making)
{
	EXPECT_EXIT(
		{
			Early::use_instance();
			Late::use_instance();
			Outer::use_instance();
			std::exit(0);
		},
		testing::ExitedWithCode(0), "~Outer ~Inner ~Late ~Early");
	// The child was a fork of this process and ended by exit(): the tests
	// after this one still have their private home.
	EXPECT_TRUE(std::filesystem::is_directory(plx_test::get_run_root() + "/home"));
}

TEST(SingletonBase, racing_threads_share_one_instance_built_once)
{
	std::vector<std::thread> threads;
	std::vector<Counted*> seen(8, nullptr);
	std::atomic<bool> go { false };
	for (int t = 0; t < 8; ++t)
	{
		threads.emplace_back([&, t] {
			while (!go.load())
			{
			}
			seen[t] = &Counted::use_instance();
		});
	}
	go = true;
	for (auto& t : threads)
	{
		t.join();
	}
	EXPECT_EQ(1, g_nbr_built.load());
	for (auto* p : seen)
	{
		EXPECT_EQ(seen[0], p);
	}
}

TEST(SingletonBase, throwing_constructor_leaves_no_instance_and_is_retried)
{
	EXPECT_THROW(FailsOnce::use_instance(), std::runtime_error);
	EXPECT_EQ(1, g_nbr_tries);
	FailsOnce& inst = FailsOnce::use_instance();
	EXPECT_EQ(2, g_nbr_tries);
	EXPECT_EQ(&inst, &FailsOnce::use_instance());
	EXPECT_EQ(2, g_nbr_tries);
}
