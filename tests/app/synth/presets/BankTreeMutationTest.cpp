#include "fuzz/Targets.h"

#include "support/FuzzCases.h"

#include <gtest/gtest.h>

// Damaged program chunks and bank files as the browser reads them: short,
// bounded information, or a bank marked not valid.
TEST(BankTreeMutation, damaged_program_chunks_give_bounded_author_and_notes)
{
	plx_test::run_mutation_cases(plx_fuzz::preset_info, 43);
}

TEST(BankTreeMutation, damaged_bank_files_are_listed_or_marked_not_valid)
{
	plx_test::run_mutation_cases(plx_fuzz::bank_tree, 44, 600);
}
