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

// The rate a sample's file is written at, for a set made for rate: tones
// take the rate at which a whole number of samples is one period of C4
// (key 60), so that they loop without a seam and sound at their key when
// played at their own rate; noises take rate.
int file_rate(SampleDesc const& desc, int rate);
// Frames of the sample's file: tones hold a whole number of periods.
long file_frames(SampleDesc const& desc, int rate);

// Synthesises one sample as interleaved frames at its file rate,
// deterministic.
std::vector<float> synthesise(SampleDesc const& desc, int rate);

// Writes every sample of the set into folder (which must exist) as 16-bit
// WAV files through libsndfile, each to a temporary file renamed over the
// target. 0, or -1 with a message in err.
int write_sample_set(std::string const& folder, int rate, std::string& err);

}  // namespace sample_maker
