#include "brn/util/SingletonBase.h"

#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace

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
