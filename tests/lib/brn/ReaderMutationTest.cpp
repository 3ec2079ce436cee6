#include "fuzz/Targets.h"

#include "support/FuzzCases.h"

#include <gtest/gtest.h>

// Every reader of outside input in the base library, on damaged copies of the valid
// inputs its fuzz target starts from.
TEST(ReaderMutation, damaged_inputs_are_read_or_refused_cleanly)
{
	uint32_t seed = 1;
	for (plx_fuzz::Target const* target : { &plx_fuzz::utf8, &plx_fuzz::date_text, &plx_fuzz::binary_stream, &plx_fuzz::text_format, &plx_fuzz::file_url, &plx_fuzz::file_record, &plx_fuzz::sample_file, &plx_fuzz::resource_name, &plx_fuzz::simplify_path, &plx_fuzz::utf8_to_unicode })
	{
		plx_test::run_mutation_cases(*target, seed++);
	}
}
