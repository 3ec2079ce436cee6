/*
 * Checks the note bookkeeping of three keyboard classes, from the bare set of pressed notes to the
 * state that also tracks a current note. The KeyboardCore tests read the whole set back through
 * notes_on and compare it with expected lists, mostly built by range. The Keyboard test adds the
 * note count and the mono note, and the last test replays short sequences on a KeyboardState,
 * checking it after every step. As a query result, -1 means no note.
 */
#include "mppi/midi/Keyboard.h"
#include "mppi/midi/KeyboardCore.h"
#include "mppi/midi/KeyboardState.h"

#include <gtest/gtest.h>

#include <vector>

using namespace mppi;

namespace
{

std::vector<int> notes_on(KeyboardCore const& core)
{
	std::vector<int> notes;
	for (int n = 0; n < KeyboardCore::NBR_NOTES; ++n)
	{
		if (core.is_note_on(n))
		{
			notes.push_back(n);
		}
	}
	return notes;
}

// Both ends are included, and the list is empty when hi is below lo. The cluster test relies on
// that: for 0-127 it asks for range(0, -1) and range(128, 127) and so expects no note left.
std::vector<int> range(int lo, int hi)
{
	std::vector<int> v;
	for (int n = lo; n <= hi; ++n)
	{
		v.push_back(n);
	}
	return v;
}

}  // namespace

TEST(KeyboardCore, clusters_touch_exactly_their_notes)
{
	struct Case
	{
		int _lo;
		int _hi;
	};
	// The spans include a single note, both ends of the keyboard, the aligned group 8-15 and the
	// pair 7-8 that straddles a multiple of eight.
	const Case case_arr[] =
	{
		{ 5, 20 }, { 9, 14 }, { 6, 6 }, { 0, 127 }, { 8, 15 }, { 7, 8 }, { 120, 127 }, { 17, 110 }
	};
	for (Case const& c : case_arr)
	{
		KeyboardCore core;
		core.set_cluster_on(c._lo, c._hi);
		EXPECT_EQ(range(c._lo, c._hi), notes_on(core)) << c._lo << "-" << c._hi;

		KeyboardCore full;
		full.fill_all();
		full.set_cluster_off(c._lo, c._hi);
		std::vector<int> expected = range(0, c._lo - 1);
		const std::vector<int> above = range(c._hi + 1, 127);
		expected.insert(expected.end(), above.begin(), above.end());
		EXPECT_EQ(expected, notes_on(full)) << c._lo << "-" << c._hi;
	}
}

TEST(KeyboardCore, queries_and_out_of_range_notes)
{
	KeyboardCore core;
	EXPECT_EQ(-1, core.get_highest_note());
	EXPECT_EQ(-1, core.get_lowest_note());
	EXPECT_FALSE(core.has_pressed_key());
	core.set_note(8, true);
	// The search includes its starting note: from 9 it misses note 8, while from 8 it returns 8.
	EXPECT_EQ(-1, core.get_next_note_on_from(9));
	core.set_note(17, true);
	EXPECT_EQ(17, core.get_next_note_on_from(9));
	EXPECT_EQ(8, core.get_next_note_on_from(8));
	EXPECT_EQ(8, core.get_next_note_on_from(-5));
	EXPECT_EQ(-1, core.get_next_note_on_from(128));
	EXPECT_EQ(17, core.get_highest_note());
	EXPECT_EQ(8, core.get_lowest_note());
	EXPECT_TRUE(core.has_pressed_key());

	core.set_note(-1, true);
	core.set_note(128, true);
	EXPECT_FALSE(core.is_note_on(-1));
	EXPECT_FALSE(core.is_note_on(128));
	EXPECT_EQ((std::vector<int>{ 8, 17 }), notes_on(core));
	core.set_note(127, true);
	EXPECT_EQ(127, core.get_highest_note());
	core.reset();
	EXPECT_FALSE(core.has_pressed_key());
	core.set_cluster_on(130, 200);
	core.set_cluster_on(20, 10);
	EXPECT_FALSE(core.has_pressed_key());
}

TEST(Keyboard, counts_and_mono_note)
{
	Keyboard kbd;
	EXPECT_EQ(0, kbd.get_nbr_notes_on());
	EXPECT_EQ(-1, kbd.get_active_mono_note());
	kbd.all_notes_on();
	EXPECT_EQ(0, kbd.find_lowest_note_on());
	EXPECT_EQ(127, kbd.find_highest_note_on());
	EXPECT_EQ(128, kbd.get_nbr_notes_on());
	EXPECT_EQ(127, kbd.get_active_mono_note());
	// Removing the mono note 127 hands the role to the highest note left, 99; notes 0 to 99 make
	// the count 100.
	kbd.cluster_off(100, 127);
	EXPECT_EQ(99, kbd.get_active_mono_note());
	EXPECT_EQ(100, kbd.get_nbr_notes_on());
	EXPECT_EQ(100, kbd.count_notes_on());
	kbd.all_notes_off();
	EXPECT_EQ(0, kbd.get_nbr_notes_on());
	EXPECT_EQ(-1, kbd.get_active_mono_note());
	kbd.cluster_on(60, 71);
	EXPECT_EQ(12, kbd.get_nbr_notes_on());
	Keyboard copy(kbd);
	EXPECT_TRUE(copy.is_note_on(65));
	EXPECT_EQ(12, copy.get_nbr_notes_on());
}

TEST(KeyboardState, note_sequences)
{
	struct Step
	{
		char _op;   // + note on, - note off, 0 all notes off
		int _note;
		int _cur;
		int _mono;
		int _nbr;
	};
	const std::vector<std::vector<Step>> seq_arr =
	{
		{ { '+', 60, 60, 60, 1 }, { '+', 64, 64, 64, 2 }, { '-', 64, 60, 60, 1 }, { '-', 60, -1, -1, 0 } },
		// The highest note still on becomes current, not the one played before.
		{ { '+', 64, 64, 64, 1 }, { '+', 60, 60, 60, 2 }, { '-', 60, 64, 64, 1 } },
		{ { '+', 64, 64, 64, 1 }, { '+', 60, 60, 60, 2 }, { '+', 67, 67, 67, 3 }, { '-', 64, 67, 67, 2 } },
		// A repeated note-on moves only the mono note.
		{ { '+', 60, 60, 60, 1 }, { '+', 64, 64, 64, 2 }, { '+', 60, 64, 60, 2 } },
		// A note-off of a note that is not on moves only the mono note.
		{ { '+', 60, 60, 60, 1 }, { '+', 64, 64, 64, 2 }, { '+', 62, 62, 62, 3 }, { '-', 50, 62, 64, 3 } },
		{ { '+', 60, 60, 60, 1 }, { '+', 62, 62, 62, 2 }, { '0', 0, 62, -1, 0 } },
		{ { '+', 200, 60, -1, 0 }, { '-', -3, 60, -1, 0 } }
	};
	for (size_t s = 0; s < seq_arr.size(); ++s)
	{
		KeyboardState state;
		// The current note is 60 before any note is played, so the out-of-range notes in the last
		// sequence still expect 60.
		EXPECT_EQ(60, state.get_cur_note_on());
		for (Step const& step : seq_arr[s])
		{
			switch (step._op)
			{
			case '+': state.note_on(step._note); break;
			case '-': state.note_off(step._note); break;
			// All notes off clears the mono note but keeps the current one, 62 in the sixth
			// sequence, whereas releasing the last held note by note-off sets both to -1.
			default: state.all_notes_off(); break;
			}
			EXPECT_EQ(step._cur, state.get_cur_note_on()) << "sequence " << s << " " << step._op << step._note;
			EXPECT_EQ(step._mono, state.use_keyboard().get_active_mono_note()) << "sequence " << s << " " << step._op << step._note;
			EXPECT_EQ(step._nbr, state.use_keyboard().get_nbr_notes_on()) << "sequence " << s << " " << step._op << step._note;
		}
	}
}
