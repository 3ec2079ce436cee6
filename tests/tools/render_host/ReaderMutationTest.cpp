#include "fuzz/Targets.h"

#include "support/FuzzCases.h"

#include <gtest/gtest.h>

// Every reader of outside input in the render host, on damaged copies of the valid
// inputs its fuzz target starts from.
TEST(ReaderMutation, damaged_inputs_are_read_or_refused_cleanly)
{
	uint32_t seed = 1;
	for (plx_fuzz::Target const* target : { &plx_fuzz::score_smf, &plx_fuzz::score_text, &plx_fuzz::editor_script, &plx_fuzz::varnix_state })
	{
		plx_test::run_mutation_cases(*target, seed++);
	}
}
