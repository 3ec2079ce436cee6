#include "fuzz/Targets.h"

#include "support/FuzzCases.h"

#include <gtest/gtest.h>

// Every reader of outside input in the installer's drawing and text, on damaged copies of the valid
// inputs its fuzz target starts from.
TEST(ReaderMutation, damaged_inputs_are_read_or_refused_cleanly)
{
	uint32_t seed = 1;
	for (plx_fuzz::Target const* target : { &plx_fuzz::png, &plx_fuzz::opentype_gsub, &plx_fuzz::opentype_kern, &plx_fuzz::x_pointer_event, &plx_fuzz::input_script })
	{
		plx_test::run_mutation_cases(*target, seed++);
	}
}

// Whole font files go through FreeType and a file each: fewer cases.
TEST(ReaderMutation, damaged_font_files_are_read_or_refused_cleanly)
{
	plx_test::run_mutation_cases(plx_fuzz::font_file, 21, 150);
}
