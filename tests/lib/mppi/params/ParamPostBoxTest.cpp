/*
 * Checks a mailbox that carries parameter values from posting threads to a collecting one. Only
 * the newest value and priority of a parameter are expected to arrive, once, and collecting leaves
 * the box empty. The last test runs several producers against a collector and compares the final
 * values after joining them.
 */
#include "mppi/params/ParamPostBox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <tuple>
#include <vector>

using mppi::ParamPostBox;

namespace
{

typedef std::map<int, std::pair<float, int>> Seen;

Seen collect_all(ParamPostBox& box)
{
	Seen seen;
	box.collect([&seen] (int index, float val, int prio) {
		// The map alone would hide a repeated index by overwriting its entry, so the repeat is
		// caught here.
		EXPECT_EQ(seen.count(index), 0u) << "parameter " << index << " collected twice";
		seen[index] = { val, prio };
	});
	return seen;
}

}  // namespace

TEST(ParamPostBox, keeps_the_newest_value_once_and_ignores_bad_indices)
{
	ParamPostBox box(8);
	EXPECT_TRUE(collect_all(box).empty());

	box.post(3, 0.25f, 1);
	box.post(3, 0.75f, 2);
	box.post(7, 1.f, 0);
	box.post(-1, 0.5f, 0);
	box.post(8, 0.5f, 0);
	const Seen seen = collect_all(box);
	EXPECT_EQ(seen, (Seen { { 3, { 0.75f, 2 } }, { 7, { 1.f, 0 } } }));
	EXPECT_TRUE(collect_all(box).empty());
}

TEST(ParamPostBox, a_value_shown_at_once_replaces_an_older_post)
{
	ParamPostBox box(4);
	box.post(2, 0.1f, 0);
	box.overwrite(2, 0.9f, 3);
	box.overwrite(1, 0.4f, 0);
	// Parameter 1 was never posted: showing it at once queues nothing.
	EXPECT_EQ(collect_all(box), (Seen { { 2, { 0.9f, 3 } } }));
}

TEST(ParamPostBox, empty_box_takes_nothing)
{
	ParamPostBox box(0);
	box.post(0, 1.f, 0);
	EXPECT_TRUE(collect_all(box).empty());
}

// Several threads post rising values on their own parameters while the
// collecting thread collects: no value goes backwards, and after the last post
// every parameter's last value arrives.
TEST(ParamPostBox, producers_on_many_threads_never_lose_the_last_value)
{
	constexpr int NBR_THREADS = 3;
	constexpr int PARAM_PER_THREAD = 5;
	constexpr int NBR_STEPS = 2000;
	ParamPostBox box(NBR_THREADS * PARAM_PER_THREAD);
	// Starts below the first posted value, 0, so the first arrival passes the check for rising
	// values.
	std::vector<float> last(NBR_THREADS * PARAM_PER_THREAD, -1.f);
	std::atomic<int> running { NBR_THREADS };

	auto check = [&last] (int index, float val, int /*prio*/) {
		EXPECT_GE(val, last[size_t(index)]) << "parameter " << index;
		last[size_t(index)] = val;
	};

	std::vector<std::thread> producers;
	for (int t = 0; t < NBR_THREADS; ++t)
	{
		producers.emplace_back([&box, &running, t] () {
			for (int step = 0; step < NBR_STEPS; ++step)
			{
				// Each thread has its own five indices, so a parameter has a single producer and
				// its values rise by 5. Thread 1 at step 7 posts 7 to index 1 x 5 + 2 = 7.
				const int index = t * PARAM_PER_THREAD + step % PARAM_PER_THREAD;
				box.post(index, float(step), t);
			}
			running.fetch_sub(1);
		});
	}
	while (running.load() > 0)
	{
		box.collect(check);
	}
	for (auto& thread : producers)
	{
		thread.join();
	}
	// Picks up what was posted after the loop's last collect; the joins guarantee that no post is
	// still to come.
	box.collect(check);
	for (int index = 0; index < NBR_THREADS * PARAM_PER_THREAD; ++index)
	{
		// Index 7 has remainder 2, so its last post came at step 2000 - 5 + 2 = 1997.
		EXPECT_EQ(last[size_t(index)], float(NBR_STEPS - PARAM_PER_THREAD + index % PARAM_PER_THREAD))
			<< "parameter " << index;
	}
}
