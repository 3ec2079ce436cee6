#pragma once

#include <string>
#include <vector>

namespace sample_maker
{

// One sample of the plug-in's own set: a name and a synthesis recipe.
struct SampleDesc
{
	std::string _file_name;
	int _nbr_chn;
	double _duration_s;
};

// The set, in the order written.
std::vector<SampleDesc> const& get_sample_set();

// Synthesises one sample as interleaved frames at rate, deterministic.
std::vector<float> synthesise(SampleDesc const& desc, int rate);

// Writes every sample of the set into folder (which must exist) as 16-bit
// WAV files through libsndfile, each to a temporary file renamed over the
// target. 0, or -1 with a message in err.
int write_sample_set(std::string const& folder, int rate, std::string& err);

}  // namespace sample_maker
