#include "fuzz/Targets.h"

#include "support/FuzzCases.h"

#include <gtest/gtest.h>

// Program chunk blocks and plug-in states from files and hosts, damaged:
// read within bounds or refused without a change.
TEST(PresetChunkMutation, damaged_blocks_decode_within_bounds)
{
	plx_test::run_mutation_cases(plx_fuzz::preset_chunk, 41);
}

TEST(StateChunkMutation, damaged_states_apply_whole_or_not_at_all)
{
	plx_test::run_mutation_cases(plx_fuzz::state_chunk, 42, 600);
}
