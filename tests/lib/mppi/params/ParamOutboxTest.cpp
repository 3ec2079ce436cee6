#include "mppi/params/ParamOutbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <utility>

using mppi::ParamOutbox;

namespace
{

typedef std::map<int, std::pair<float, int>> Seen;

Seen collect_all(ParamOutbox& box)
{
	Seen seen;
	box.collect([&seen] (int index, float val, int prio) { seen[index] = { val, prio }; });
	return seen;
}

void on_other_thread(void (*fnc)(ParamOutbox&), ParamOutbox& box)
{
	std::thread other(fnc, std::ref(box));
	other.join();
}

}  // namespace

// What a post does in each state of the box, and what the editor collects.
TEST(ParamOutbox, takes_posts_only_while_an_editor_keeps_it_open_and_starts_each_opening_empty)
{
	ParamOutbox box;
	EXPECT_FALSE(box.is_open());
	EXPECT_EQ(0, box.get_nbr_param());
	box.post(1, 0.5f, 0);
	box.overwrite(1, 0.5f, 0);
	EXPECT_TRUE(collect_all(box).empty());

	box.open(4);
	EXPECT_EQ(4, box.get_nbr_param());
	on_other_thread([] (ParamOutbox& b) {
		b.post(1, 0.25f, 3);
		b.post(1, 0.75f, 5);
		b.post(-1, 0.5f, 0);
		b.post(4, 0.5f, 0);
	}, box);
	EXPECT_EQ((Seen { { 1, { 0.75f, 5 } } }), collect_all(box));
	EXPECT_TRUE(collect_all(box).empty());

	// What waited while the box was shut is not shown to the next editor.
	on_other_thread([] (ParamOutbox& b) { b.post(2, 0.25f, 0); }, box);
	box.close();
	on_other_thread([] (ParamOutbox& b) { b.post(3, 0.25f, 0); }, box);
	box.open(8);
	EXPECT_EQ(4, box.get_nbr_param());
	EXPECT_TRUE(collect_all(box).empty());
}

TEST(ParamOutbox, only_the_thread_that_opened_it_is_the_editor_thread_and_only_while_open)
{
	ParamOutbox box;
	EXPECT_FALSE(box.is_editor_thread());
	box.open(2);
	EXPECT_TRUE(box.is_editor_thread());
	std::atomic<bool> other_flag { true };
	std::thread other([&box, &other_flag] { other_flag = box.is_editor_thread(); });
	other.join();
	EXPECT_FALSE(other_flag);
	box.close();
	EXPECT_FALSE(box.is_editor_thread());
}

// A value the editor shows itself is not undone by an older one still waiting.
TEST(ParamOutbox, a_value_the_editor_shows_itself_wins_over_an_older_post)
{
	ParamOutbox box;
	box.open(2);
	on_other_thread([] (ParamOutbox& b) { b.post(0, 0.25f, 1); }, box);
	box.overwrite(0, 0.5f, 2);
	EXPECT_EQ((Seen { { 0, { 0.5f, 2 } } }), collect_all(box));
}

// The editor opens, drains and closes the box again and again while another
// thread keeps posting: the poster never waits, every value collected is one
// posted for its own parameter, and the box works on afterwards.
TEST(ParamOutbox, posts_from_another_thread_while_the_editor_opens_and_closes_it)
{
	constexpr int N = 20000;
	ParamOutbox box;
	box.open(4);
	std::atomic<bool> done { false };
	std::thread audio([&box, &done] {
		for (int i = 1; i <= N; ++i)
		{
			box.post(i & 3, float(i), 0);
			box.is_editor_thread();
		}
		done.store(true);
	});
	int nbr_wrong = 0;
	auto check = [&nbr_wrong] (Seen const& seen) {
		for (auto const& entry : seen)
		{
			int const i = int(entry.second.first);
			nbr_wrong += (i < 1 || i > N || (i & 3) != entry.first) ? 1 : 0;
		}
	};
	while (!done.load())
	{
		check(collect_all(box));
		box.close();
		box.open(4);
		std::this_thread::yield();
	}
	audio.join();
	check(collect_all(box));
	EXPECT_EQ(0, nbr_wrong);
	box.post(2, 1.f, 0);
	EXPECT_EQ((Seen { { 2, { 1.f, 0 } } }), collect_all(box));
}
