#include "fuzz/Targets.h"

#include "support/FuzzCases.h"

#include <gtest/gtest.h>

// Damaged argument vectors, run in this process on paths inside a scratch
// folder: 0 or -1, and what is reported done is done.
TEST(ElevoxArgsMutation, damaged_argument_vectors_are_run_or_refused_cleanly)
{
	plx_test::run_mutation_cases(plx_fuzz::elevox_args, 61, 1000);
}

// Damaged request streams of a session: every whole request is cut as
// written, and only one longer than the reader's buffer breaks the stream.
TEST(ElevoxArgsMutation, damaged_request_streams_are_cut_or_refused_cleanly)
{
	plx_test::run_mutation_cases(plx_fuzz::elevox_request, 67, 1000);
}
