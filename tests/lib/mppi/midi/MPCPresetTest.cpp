/*
 * Fills presets of several capacities from one list of three connections, by init() and by
 * assignment, and checks that both ways keep the same leading entries. It then checks that
 * restore() empties a preset without changing its capacity.
 */
#include "mppi/midi/MPCPreset.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace mppi;

namespace
{

// The entry with parameter -1 ends the list and is not counted, so three connections remain.
const MPCPresetEntry preset_three_arr[] = {
	{ 1, 4, 2, 0.25 }, { 3, 0, 7, -2.0 }, { 8, 12, 25, 4.0 }, { -1, 0, 0, 0.0 }
};

MPCPreset make_three(int capacity)
{
	MPCPreset preset(capacity);
	preset.init(MPCPresetConf::ConfData { preset_three_arr, "three" });
	return preset;
}

}  // namespace

// A preset holds only its connections, up to its capacity, whichever way it
// gets them; a copy into a smaller preset keeps the first ones and writes
// nothing past its room.
TEST(MPCPreset, entries_beyond_the_capacity_are_dropped_on_init_and_assignment)
{
	struct Case
	{
		int capacity;
		int expected_count;
	};
	// Capacity 2 keeps entries 0 and 1 of the three; 1216 has room to spare, so the count stays at
	// 3.
	for (Case const& c : { Case { 0, 0 }, Case { 1, 1 }, Case { 2, 2 }, Case { 3, 3 }, Case { 1216, 3 } })
	{
		SCOPED_TRACE(c.capacity);
		const MPCPreset source = make_three(1216);
		const MPCPreset direct = make_three(c.capacity);
		MPCPreset assigned(c.capacity);
		// Assignment copies entries but leaves the target its own capacity.
		assigned = source;
		for (MPCPreset const* preset : std::initializer_list<MPCPreset const*> { &direct, &assigned })
		{
			EXPECT_EQ(preset->get_capacity(), c.capacity);
			ASSERT_EQ(preset->get_count(), c.expected_count);
			for (int i = 0; i < c.expected_count; ++i)
			{
				EXPECT_EQ(preset->use_entry(i).param, preset_three_arr[i].param);
				EXPECT_EQ(preset->use_entry(i).src, preset_three_arr[i].src);
				EXPECT_EQ(preset->use_entry(i).curve, preset_three_arr[i].curve);
				EXPECT_EQ(preset->use_entry(i).sens, preset_three_arr[i].sens);
			}
		}
		EXPECT_TRUE(direct == assigned);
	}
}

TEST(MPCPreset, a_restored_preset_is_empty_and_equals_a_new_one_of_its_capacity)
{
	MPCPreset preset = make_three(16);
	preset.restore();
	EXPECT_EQ(preset.get_count(), 0);
	EXPECT_TRUE(preset == MPCPreset(16));
	// Two empty presets of different capacity are not equal.
	EXPECT_FALSE(preset == MPCPreset(15));
	MPCPreset copy(preset);
	EXPECT_TRUE(copy == preset);
}
