#pragma once

#include "fuzz/FuzzTarget.h"
#include "support/LogCapture.h"
#include "support/Mutator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace plx_test
{

// Runs a reader's fuzz target on its seeds, their first cuts and
// nbr_mutations damaged copies made from seed: the bounded, seeded part of
// fuzzing that the normal suite runs without clang. Each case gets an exactly
// sized buffer, so the address sanitizer sees any read past the input. A
// broken property is a failure naming the case.
inline void run_mutation_cases(plx_fuzz::Target const& target, uint32_t seed, int nbr_mutations = 2000)
{
	SCOPED_TRACE(target.name);
	plx_fuzz::set_fail_handler([](char const* what_0) { throw plx_fuzz::CheckFailed(what_0); });
	LogCapture log;  // the readers log every refusal
	const std::vector<plx_fuzz::Bytes> seeds = target.make_seeds();
	EXPECT_FALSE(seeds.empty());
	int nbr_failures = 0;
	Mutator mutator(seed);
	mutator.for_each_case(seeds, nbr_mutations, [&](plx_fuzz::Bytes const& data, std::string const& what)
	{
		if (nbr_failures >= 5)
		{
			return;
		}
		std::unique_ptr<uint8_t[]> buf(new uint8_t[data.size() + (data.empty() ? 1 : 0)]);
		if (!data.empty())
		{
			std::memcpy(buf.get(), data.data(), data.size());
		}
		try
		{
			target.run(buf.get(), data.size());
		}
		catch (plx_fuzz::CheckFailed const& e)
		{
			++nbr_failures;
			ADD_FAILURE() << e.what() << " (" << what << ")";
		}
		log.clear();
	});
	plx_fuzz::set_fail_handler(nullptr);
}

}  // namespace plx_test
