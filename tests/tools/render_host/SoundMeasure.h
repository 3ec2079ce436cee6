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

// Energy above lo_hz (RMS of the Hann-windowed spectrum's bins there) of
// the 64 samples from beg.
double high_band_level(std::vector<double> const& v, long beg, int rate, double lo_hz);

// How far the energy above 8 kHz of a note's first 64 samples stands over
// its body, in dB: over the brightest 64 samples between 5 and 60 ms on, or
// the 64 samples 20 ms on (a pluck or bell whose body is bright), whichever
// is higher. A click at the onset stands out of both.
double onset_burst_db(std::vector<double> const& v, long onset, int rate);

// Spectral centroid in Hz of the Hann-windowed spectrum of n frames from beg
// (n a power of two).
double spectral_centroid(std::vector<double> const& v, long beg, long n, int rate);

// The same weighted by power, as the ear weighs a spectrum: content far
// under the strongest partials, which the magnitudes still count, hardly
// moves it.
double power_centroid(std::vector<double> const& v, long beg, long n, int rate);

// The signal with everything under lo_hz taken out, exactly: the bins of one
// spectrum of all of it. A short window's spectrum lets a note's low
// partials leak into its upper bins, over what sounds there.
std::vector<double> high_passed(std::vector<double> const& v, int rate, double lo_hz);

// How far the energy of a high-passed signal over a note's first 10 ms
// stands over the louder of what the note holds from 20 to 60 ms on and
// what sounded in the 20 ms before it, in dB.
double onset_tick_db(std::vector<double> const& high, long onset, int rate);

// Integrated loudness in LUFS: K-weighted, summed over the channels, over
// blocks of 400 ms every 100 ms, gated at -70 LUFS and 10 LU under the
// mean of what passed.
double integrated_loudness(Wav const& w);

}  // namespace plx_test
