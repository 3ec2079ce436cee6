#include "fuzz/Targets.h"

#include "support/FuzzCases.h"

#include <gtest/gtest.h>

// Every reader of outside input in the system layer, on damaged copies of the valid
// inputs its fuzz target starts from.
TEST(ReaderMutation, damaged_inputs_are_read_or_refused_cleanly)
{
	uint32_t seed = 1;
	for (plx_fuzz::Target const* target : { &plx_fuzz::key_file, &plx_fuzz::resource_block, &plx_fuzz::resource_head_table, &plx_fuzz::apic_byte_order, &plx_fuzz::dialog_output })
	{
		plx_test::run_mutation_cases(*target, seed++);
	}
}
