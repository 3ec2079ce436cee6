#include "fuzz/Targets.h"

#include "support/FuzzCases.h"

#include <gtest/gtest.h>

// The sample side's readers of outside input (paths, program chunk blocks,
// sample files) on damaged copies of valid inputs.
TEST(SampleReaderMutation, damaged_inputs_are_read_or_refused_cleanly)
{
	plx_test::run_mutation_cases(plx_fuzz::sample_keys, 31);
	plx_test::run_mutation_cases(plx_fuzz::sample_bank, 32);
}

// Each case writes and reads a file: fewer cases.
TEST(SampleReaderMutation, damaged_sample_files_load_or_fail_cleanly)
{
	plx_test::run_mutation_cases(plx_fuzz::sample_load, 33, 600);
}

TEST(SampleReaderMutation, damaged_mip_level_files_read_or_are_refused_cleanly)
{
	plx_test::run_mutation_cases(plx_fuzz::sample_mips, 34, 600);
}

// Damaged sample entries and damaged shipped levels, as the level index
// reads them when a bank comes.
TEST(SampleReaderMutation, damaged_entries_and_levels_are_indexed_or_passed_by_cleanly)
{
	plx_test::run_mutation_cases(plx_fuzz::sample_level_index, 35, 600);
}
