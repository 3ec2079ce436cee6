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

// Folder trees of banks, damaged banks, links that loop or lead nowhere, pipes
// and other files: the browser lists only regular bank files and unfolds each.
TEST(BankTreeMutation, generated_folder_trees_are_scanned_without_waiting)
{
	plx_test::run_mutation_cases(plx_fuzz::bank_folder, 45, 300);
}
