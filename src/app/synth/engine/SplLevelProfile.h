#pragma once

#include "synth/engine/SplSampleData.h"

#include <cstdint>

namespace dsp
{
class SplMipFileReader;
}

// How loud one loaded sample plays behind a low-pass, from its mip levels:
// level k holds what lies under the sample's rate / 2^(k + 1), so its mean
// square is the power a low-pass there lets through; the same over each of
// NBR_SPANS equal spans of the sample, for an oscillator that restarts at a
// place. Made once with the sample, on the loader's thread, or from its
// shipped levels on the main thread (SplLevelIndex); read anywhere
// afterwards. It is made of the exact sums of squares of each span of each
// level, which the files of shipped levels keep: made from those, it is the
// same to the bit as made from the levels.
class SplLevelProfile
{
public:
	static constexpr int NBR_LEVELS = SplSampleData::NBR_TABLES;
	static constexpr int NBR_SPANS = 64;
	typedef int64_t SumArr[NBR_LEVELS][NBR_SPANS];

	// The sums of squares of each level's samples over each span, as a file
	// of shipped levels keeps them.
	static void sum_squares(SplSampleData const& data, SumArr& sum_arr);
	void compute(SplSampleData const& data, double sample_freq);
	// From the sums of levels of len_arr samples.
	void set_sums(SumArr const& sum_arr, int64_t const len_arr[NBR_LEVELS], double sample_freq);
	// From the sums an open file of shipped levels keeps of channel chn:
	// 0, or the reader's code (Err_NO_SUMS for a file that keeps none), and
	// the profile is left as it was.
	int read_sums(dsp::SplMipFileReader& reader, int chn, double sample_freq);
	// No sample measured: the power is 0 everywhere.
	bool is_set() const { return _sample_freq > 0; }
	// Mean square (full scale 1) of what passes a low-pass at freq_hz while
	// the sample plays at its own rate, between the levels' band edges along
	// a line in decibels per octave: over the whole sample (pos < 0), or
	// over the span at pos (0 its start, 1 its end).
	double get_power_under(double freq_hz, double pos = -1) const;
	// The same played speed times its own rate, each band weighed as a
	// loudness meter weighs it there (+4 dB over 3 kHz, -6 dB at 38 Hz); freq_hz is where the low-pass stands in the played sound.
	double get_heard_power_under(double freq_hz, double speed, double pos = -1) const;
	// The loudness meter's weight of power at freq_hz.
	static double compute_heard_weight(double freq_hz);

private:
	double const* use_power_arr(double pos) const;
	double interpolate(const double power_arr[], double freq_hz) const;

	double _whole_arr[NBR_LEVELS] = {};
	// Level by level, span after span.
	double _span_arr[NBR_SPANS][NBR_LEVELS] = {};
	double _sample_freq = 0;
};
