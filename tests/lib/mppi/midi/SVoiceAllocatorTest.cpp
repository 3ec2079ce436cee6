/*
 * Checks how a voice allocator and its algorithm choose the index of the voice to play next. The
 * search starts at the last voice chosen and walks up with a wrap until it finds an inactive one;
 * if none is free, the voice with the lowest activity is stolen. The allocator only picks an
 * index, so the caller has to mark the voice active before asking again. Voices must be linked to
 * their slots before the first allocation.
 */
#include "mppi/midi/SVoiceAllocAlgoStealLast.h"
#include "mppi/midi/SVoiceAllocator.h"
#include "mppi/midi/SVoiceEvalInterface.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace mppi;

namespace
{

// Plain public state stands in for a sounding voice, so a test can set activity and busyness
// directly.
class Voice : public SVoiceEvalInterface
{
public:
	bool is_active() const override { return _active_flag; }
	bool is_key_on() const override { return _key_flag; }

	bool _active_flag = false;
	bool _key_flag = false;
	float _activity = 0.0f;

private:
	float do_evaluate_activity() override { return _activity; }
};

class Allocator8 : public ::testing::Test
{
protected:
	Allocator8()
	{
		for (int i = 0; i < 8; ++i)
		{
			_alloc.set_voice(i, _voice_arr[size_t(i)]);
		}
	}

	// Allocates and marks the voice as sounding.
	int play()
	{
		// Allocation leaves the voice as it was. Without the active flag set below, the next call
		// would return the same index.
		const int v = _alloc.allocate_voice();
		EXPECT_GE(v, 0);
		EXPECT_LT(v, _alloc.get_polyphony());
		_voice_arr[size_t(v)]._active_flag = true;
		return v;
	}

	void set_activities(std::vector<float> const& act)
	{
		// Voices past the end of the list keep their state, so a list of four leaves 4 to 7 alone.
		for (size_t i = 0; i < act.size(); ++i)
		{
			_voice_arr[i]._active_flag = true;
			_voice_arr[i]._activity = act[i];
		}
	}

	std::array<Voice, 8> _voice_arr;
	SVoiceAllocAlgoStealLast _algo;
	// Declared after the voices and the algorithm it refers to, so it is built last and destroyed
	// first.
	SVoiceAllocator _alloc { 8, _algo };
};

}  // namespace

TEST_F(Allocator8, construction_links_the_algorithm)
{
	EXPECT_EQ(8, _alloc.get_max_polyphony());
	EXPECT_EQ(8, _alloc.get_polyphony());
	EXPECT_EQ(&_alloc, &_algo.use_allocator());
	EXPECT_EQ(&_voice_arr[3], &_alloc.use_voice(3));
}

TEST_F(Allocator8, free_voices_reuse_the_last_one_then_the_next)
{
	EXPECT_EQ(0, _alloc.allocate_voice());
	// Still free: voice 0 again.
	EXPECT_EQ(0, _alloc.allocate_voice());
	EXPECT_EQ(0, play());
	EXPECT_EQ(1, play());
	EXPECT_EQ(2, play());
	_voice_arr[1]._active_flag = false;
	// Last is 2 and busy: the walk goes up from there.
	EXPECT_EQ(3, play());
	for (int i = 4; i < 8; ++i)
	{
		EXPECT_EQ(i, play());
	}
	// Wraps round to the freed voice 1.
	EXPECT_EQ(1, play());
}

TEST_F(Allocator8, next_free_after_the_last)
{
	// Brings last to 2.
	set_activities({ 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f });
	_voice_arr[2]._active_flag = false;
	// Voice 2 is the only free one, so the walk ends there wherever it started.
	ASSERT_EQ(2, play());
	// Voices 0 to 3 active, last 2: voice 4.
	for (int i = 4; i < 8; ++i)
	{
		_voice_arr[size_t(i)]._active_flag = false;
	}
	EXPECT_EQ(4, play());
}

TEST_F(Allocator8, all_busy_steals_by_activity)
{
	_alloc.set_polyphony(4);
	struct Case { std::vector<float> act; int last; int voice; };
	// The lowest activity wins, and on a tie the lower index: 0.3 at voices 1 and 2 gives 1. In
	// the last case 998.9 is the only value under 999, so voice 0 is taken.
	const Case cases[] = {
		{ { 0.7f, 0.3f, 0.3f, 0.9f }, 0, 1 },
		{ { 0.7f, 0.5f, 0.2f, 0.9f }, 0, 2 },
		{ { 1.0f, 1.0f, 1.0f, 0.0f }, 0, 3 },
		// Nothing below 999: the previous voice again.
		{ { 999.0f, 1000.0f, 5000.0f, 999.0f }, 2, 2 },
		{ { 998.9f, 999.0f, 999.0f, 999.0f }, 2, 0 },
	};
	for (auto const& c : cases)
	{
		// Sets last by letting that voice be the only free one once.
		set_activities({ 1.0f, 1.0f, 1.0f, 1.0f });
		_voice_arr[size_t(c.last)]._active_flag = false;
		ASSERT_EQ(c.last, _alloc.allocate_voice());
		// Makes the voice that was just left free busy again, so the next call has to steal.
		set_activities(c.act);
		EXPECT_EQ(c.voice, _alloc.allocate_voice()) << c.act[0] << " " << c.act[1];
		// A stolen voice becomes the last one as well, just like a free one.
		EXPECT_EQ(c.voice, _algo.get_last_voice());
	}
}

TEST_F(Allocator8, lower_polyphony_wraps_the_last_index)
{
	for (int i = 0; i < 7; ++i)
	{
		play();
	}
	ASSERT_EQ(6, _algo.get_last_voice());
	for (auto& v : _voice_arr)
	{
		v._active_flag = false;
	}
	// The last index, 6, is now out of range and must be reduced before it is used as a starting
	// point.
	_alloc.set_polyphony(4);
	// 6 mod 4.
	EXPECT_EQ(2, play());
	EXPECT_EQ(3, play());
	EXPECT_EQ(0, play());
	EXPECT_EQ(1, play());
	// All four busy; voices above the polyphony are never looked at.
	set_activities({ 0.5f, 0.4f, 0.6f, 0.45f, 0.0f, 0.0f, 0.0f, 0.0f });
	EXPECT_EQ(1, _alloc.allocate_voice());

	_alloc.set_polyphony(1);
	for (int i = 0; i < 3; ++i)
	{
		// With one voice there is nothing else to pick, so it is returned even while it is busy.
		EXPECT_EQ(0, play());
	}
}

TEST(SVoiceAllocator, algorithm_set_later_and_voice_list_cleared)
{
	std::array<Voice, 2> voices;
	SVoiceAllocator alloc(2);
	SVoiceAllocAlgoStealLast algo;
	alloc.set_algo(algo);
	// Linking works both ways: set_algo also tells the algorithm which allocator it serves.
	EXPECT_EQ(&alloc, &algo.use_allocator());
	alloc.set_voice(0, voices[0]);
	alloc.set_voice(1, voices[1]);
	voices[0]._active_flag = true;
	EXPECT_EQ(1, alloc.allocate_voice());
	alloc.clear_voice_list();
	alloc.set_voice(0, voices[1]);
	alloc.set_voice(1, voices[0]);
	// The slots are swapped, so index 0 now means the idle voices[1]. The result is a position in
	// the list and not tied to a voice object.
	EXPECT_EQ(0, alloc.allocate_voice());
}
