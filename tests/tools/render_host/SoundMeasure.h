#pragma once

// Measurements of rendered sound: levels, spectra, pitch and clicks. Plain
// functions over interleaved float frames, as a WAV file gives them.

#include <string>
#include <vector>

namespace plx_test
{

class Wav
{
public:
	int _rate = 0;
	int _nbr_chn = 0;
	// Interleaved.
	std::vector<float> _data;

	long frames() const { return (_nbr_chn > 0) ? long(_data.size()) / _nbr_chn : 0; }
	// The channels summed into one, halved for stereo.
	std::vector<double> mono() const;
};

// Empty (_nbr_chn 0) when it cannot be read.
Wav read_wav(std::string const& path);

double to_db(double x);
// Largest magnitude, frames beg to end.
double peak(std::vector<double> const& v, long beg, long end);
double rms(std::vector<double> const& v, long beg, long end);

// Magnitudes of the Hann-windowed spectrum of n frames from beg (n a power
// of two), bins 0 to n / 2.
std::vector<double> spectrum(std::vector<double> const& v, long beg, long n);

// Frequency of the strongest peak between lo_hz and hi_hz, interpolated
// between bins; its magnitude into mag when given.
double peak_freq(std::vector<double> const& v, long beg, long n, int rate, double lo_hz, double hi_hz,
                 double* mag = nullptr);

double cents(double f, double ref);

// How far the strongest component that is no harmonic of f0 stays under the
// strongest harmonic, in dB (positive: under).
double inharmonic_margin_db(std::vector<double> const& v, long beg, long n, int rate, double f0);

// Loudest RMS level over windows of 400 ms, in dB.
double loudness_db(std::vector<double> const& v, int rate);

// The high-frequency content (second difference) around an event frame, in
// dB over its median level in the 100 ms before the event or in the 50 ms
// after it, whichever is higher: a click stands out of both.
double click_db(std::vector<double> const& v, long event, int rate);

}  // namespace plx_test
