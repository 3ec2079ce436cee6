#include "fuzz/Targets.h"

#include "support/FuzzCases.h"

#include <gtest/gtest.h>

// Every reader of outside input in the plug-in framework, on damaged copies of the valid
// inputs its fuzz target starts from.
TEST(ReaderMutation, damaged_inputs_are_read_or_refused_cleanly)
{
	uint32_t seed = 1;
	for (plx_fuzz::Target const* target : { &plx_fuzz::bank_image, &plx_fuzz::bank_file, &plx_fuzz::program_record, &plx_fuzz::unit_text, &plx_fuzz::midi_record, &plx_fuzz::midi_settings, &plx_fuzz::settings_file, &plx_fuzz::vst2_midi_event,
		&plx_fuzz::vst2_set_chunk, &plx_fuzz::metap_settings, &plx_fuzz::mpc_param_text, &plx_fuzz::mod_param_text,
		&plx_fuzz::bundle_plist })
	{
		plx_test::run_mutation_cases(*target, seed++);
	}
}

// Readers that go through files for every case: fewer cases keep the suite quick.
TEST(ReaderMutation, damaged_files_are_read_or_refused_cleanly)
{
	uint32_t seed = 101;
	for (plx_fuzz::Target const* target : { &plx_fuzz::metap_bank, &plx_fuzz::varnix_quality })
	{
		plx_test::run_mutation_cases(*target, seed++, 400);
	}
}
