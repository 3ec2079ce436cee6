/*
 * Measures rendered sound for the tests: a WAV file is read into interleaved floats, mixed to mono
 * when needed, and passed as doubles to free functions that return one figure each. The spectral
 * measures share one path, a Hann window followed by an in-place radix-2 transform, so their
 * window lengths must be powers of two. The onset and click measures compare a short stretch at
 * the event with the sound around it, in dB. Integrated loudness works on the interleaved file
 * itself, filtering each channel apart before summing powers. The functions keep no state between
 * calls.
 */
#include "SoundMeasure.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace plx_test
{

namespace
{

// In place; inverse_flag: the inverse transform, scaled by 1 / n.
void fft(std::vector<std::complex<double>>& a, bool inverse_flag = false)
{
	// The size must be a power of two, since both the reordering and the passes below work by
	// halving and doubling.
	const size_t n = a.size();
	// Puts the input in bit-reversed order. j counts upwards with its bits mirrored: for n = 8 it
	// runs 4, 2, 6, 1, 5, 3, 7 as i goes from 1 to 7. Swapping only when i < j exchanges each pair
	// once; a second swap would undo the first.
	for (size_t i = 1, j = 0; i < n; ++i)
	{
		size_t bit = n >> 1;
		for (; j & bit; bit >>= 1)
		{
			j ^= bit;
		}
		j ^= bit;
		if (i < j)
		{
			std::swap(a[i], a[j]);
		}
	}
	// Each pass joins pairs of transforms of len / 2 points into one of len points, until one
	// spans the whole array. Only the sign of the angle tells the inverse from the forward
	// transform.
	for (size_t len = 2; len <= n; len <<= 1)
	{
		const double ang = (inverse_flag ? 2 : -2) * std::numbers::pi / double(len);
		const std::complex<double> wl(std::cos(ang), std::sin(ang));
		for (size_t i = 0; i < n; i += len)
		{
			std::complex<double> w(1);
			for (size_t k = 0; k < len / 2; ++k)
			{
				const std::complex<double> u = a[i + k];
				const std::complex<double> t = a[i + k + len / 2] * w;
				a[i + k] = u + t;
				a[i + k + len / 2] = u - t;
				w *= wl;
			}
		}
	}
	if (inverse_flag)
	{
		for (std::complex<double>& x : a)
		{
			x /= double(n);
		}
	}
}

// Offset of the true peak from bin k, from the log magnitudes around it.
double interpolate(std::vector<double> const& s, size_t k)
{
	// The first and last bins lack a neighbour on one side, so they get no correction.
	if (k == 0 || k + 1 >= s.size())
	{
		return 0;
	}
	// The tiny offset keeps the logarithm finite for an empty bin.
	const double a = std::log(s[k - 1] + 1e-30);
	const double b = std::log(s[k] + 1e-30);
	const double c = std::log(s[k + 1] + 1e-30);
	const double d = a - 2 * b + c;
	// Vertex of the parabola through the three log magnitudes, in bins. With a = -1, b = 0, c =
	// -0.5, d is -1.5 and the offset 0.17, towards the stronger neighbour. Without a downward
	// curve there is no peak to refine.
	return (d < 0) ? 0.5 * (a - c) / d : 0;
}

}  // namespace

std::vector<double> Wav::mono() const
{
	// A Wav without channels has 0 frames, so the division by _nbr_chn below is not reached.
	std::vector<double> m(size_t(frames()), 0.0);
	for (size_t i = 0; i < m.size(); ++i)
	{
		double s = 0;
		for (int c = 0; c < _nbr_chn; ++c)
		{
			s += _data[i * size_t(_nbr_chn) + size_t(c)];
		}
		m[i] = s / _nbr_chn;
	}
	return m;
}

Wav read_wav(std::string const& path)
{
	Wav w;
	SF_INFO info {};
	SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
	if (f == nullptr)
	{
		return w;
	}
	w._data.resize(size_t(info.frames) * size_t(info.channels));
	const sf_count_t got = sf_readf_float(f, w._data.data(), info.frames);
	sf_close(f);
	// Keeps only the frames actually read, which may be fewer than the header announces; a
	// negative count becomes 0.
	w._data.resize(size_t(std::max<sf_count_t>(got, 0)) * size_t(info.channels));
	w._rate = info.samplerate;
	w._nbr_chn = info.channels;
	return w;
}

double to_db(double x)
{
	// The floor turns silence into -240 dB instead of minus infinity, so differences of levels
	// stay finite.
	return 20 * std::log10(std::max(x, 1e-12));
}

double peak(std::vector<double> const& v, long beg, long end)
{
	double p = 0;
	for (long i = std::max(beg, 0L); i < std::min(end, long(v.size())); ++i)
	{
		p = std::max(p, std::fabs(v[size_t(i)]));
	}
	return p;
}

// The range is cut to the signal and the mean taken over what remains, so a range running past the
// end is not diluted. An empty range gives 0.
double rms(std::vector<double> const& v, long beg, long end)
{
	beg = std::max(beg, 0L);
	end = std::min(end, long(v.size()));
	if (end <= beg)
	{
		return 0;
	}
	double s = 0;
	for (long i = beg; i < end; ++i)
	{
		s += v[size_t(i)] * v[size_t(i)];
	}
	return std::sqrt(s / double(end - beg));
}

std::vector<double> spectrum(std::vector<double> const& v, long beg, long n)
{
	std::vector<std::complex<double>> a(static_cast<size_t>(n));
	for (long i = 0; i < n; ++i)
	{
		const long j = beg + i;
		// Frames outside the signal count as zero, so a window may start before it or run past its
		// end.
		const double x = (j >= 0 && j < long(v.size())) ? v[size_t(j)] : 0.0;
		// Magnitudes are not normalised: a sine of amplitude 1 centred on a bin reads about n / 4,
		// or 256 for n = 1024.
		const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(n));
		a[size_t(i)] = x * w;
	}
	fft(a);
	std::vector<double> s(size_t(n / 2 + 1));
	for (size_t k = 0; k < s.size(); ++k)
	{
		s[k] = std::abs(a[k]);
	}
	return s;
}

double peak_freq(std::vector<double> const& v, long beg, long n, int rate, double lo_hz, double hi_hz, double* mag)
{
	const std::vector<double> s = spectrum(v, beg, n);
	const double bin_hz = double(rate) / double(n);
	// Bin 0 is left out and the last bin too, so the peak has a neighbour on both sides for
	// interpolation. At 44100 Hz with n = 4096 a bin is 10.77 Hz wide, and 430 to 450 Hz searches
	// bins 39 to 42.
	const size_t lo = size_t(std::max(1.0, std::floor(lo_hz / bin_hz)));
	const size_t hi = std::min(s.size() - 2, size_t(std::ceil(hi_hz / bin_hz)));
	size_t best = lo;
	for (size_t k = lo; k <= hi; ++k)
	{
		if (s[k] > s[best])
		{
			best = k;
		}
	}
	if (mag != nullptr)
	{
		*mag = s[best];
	}
	return (double(best) + interpolate(s, best)) * bin_hz;
}

double loudness_db(std::vector<double> const& v, int rate)
{
	// Windows of 400 ms start every 50 ms. A signal shorter than one window leaves best at 0,
	// which reads as -240 dB.
	const long w = rate * 2 / 5;
	double best = 0;
	for (long b = 0; b + w <= long(v.size()); b += rate / 20)
	{
		best = std::max(best, rms(v, b, b + w));
	}
	return to_db(best);
}

double cents(double f, double ref)
{
	// Positive when f is sharp of ref; 880 against 440 Hz gives 1200, one octave.
	return 1200 * std::log2(f / ref);
}

double inharmonic_margin_db(std::vector<double> const& v, long beg, long n, int rate, double f0)
{
	const std::vector<double> s = spectrum(v, beg, n);
	const double bin_hz = double(rate) / double(n);
	// The Hann window's main lobe is 2 bins wide on each side; a little room
	// for detuned layers.
	const double guard_hz = 4 * bin_hz + f0 * 0.01;
	double harm = 0;
	double other = 0;
	for (size_t k = 1; k < s.size(); ++k)
	{
		const double f = double(k) * bin_hz;
		if (f < 20)
		{
			continue;
		}
		// A bin belongs to its nearest harmonic if it lies within the guard. Below f0 / 2 this
		// rounds to 0, so such a bin counts as inharmonic. The guard must stay well under f0 / 2,
		// or no bin between harmonics is left: n has to be long enough for the lowest note
		// measured.
		const double h = std::round(f / f0);
		if (h >= 1 && std::fabs(f - h * f0) <= guard_hz)
		{
			harm = std::max(harm, s[k]);
		}
		else
		{
			other = std::max(other, s[k]);
		}
	}
	return to_db(harm) - to_db(other);
}

double click_db(std::vector<double> const& v, long event, int rate)
{
	// The second difference is 0 on a straight line and large at a corner or jump. Frames without
	// both neighbours give 0, so the ends of the signal do not look like clicks.
	auto hf = [&v] (long i) {
		return (i >= 1 && i + 1 < long(v.size())) ? std::fabs(v[size_t(i + 1)] - 2 * v[size_t(i)] + v[size_t(i - 1)]) : 0.0;
	};
	const long half = rate / 500;  // 2 ms
	double at = 0;
	for (long i = event - half; i <= event + half; ++i)
	{
		at = std::max(at, hf(i));
	}
	// Level of a stretch: the median of its maxima over 5 ms, longer than a
	// period of the notes played, so that every stretch holds the sharpest
	// point of the wave.
	const long ms = rate / 1000;
	const long w = 5 * ms;
	auto median_level = [&] (long beg, long end) {
		std::vector<double> level_list;
		// Only whole stretches count, and a range holding none gives 0. The median keeps a single
		// outlying stretch from raising the level.
		for (long b = std::max(beg, 0L); b + w <= std::min(end, long(v.size())); b += w)
		{
			double m = 0;
			for (long i = b; i < b + w; ++i)
			{
				m = std::max(m, hf(i));
			}
			level_list.push_back(m);
		}
		if (level_list.empty())
		{
			return 0.0;
		}
		std::nth_element(level_list.begin(), level_list.begin() + long(level_list.size() / 2), level_list.end());
		return level_list[level_list.size() / 2];
	};
	// A new note may be brighter than what sounded before: the spike stands
	// over the louder of the two surroundings.
	const double before = median_level(event - 100 * ms, event - half);
	// Starts 4 ms after the event, clear of the 2 ms searched for the spike, so a click does not
	// raise the level it is compared with.
	const double after = median_level(event + 2 * half, event + 2 * half + 50 * ms);
	const double around = std::max(before, after);
	// With silence on both sides there is no level to compare with, and the result is 0.
	return (around > 0) ? to_db(at) - to_db(around) : 0.0;
}

namespace
{

// One section of the K-weighting, run in double precision.
class Biquad
{
public:
	// Coefficients are already divided by a0, and their order matters because the sections are
	// filled by brace initialisation.
	double _b0, _b1, _b2, _a1, _a2;
	double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;

	double run(double x)
	{
		// The older samples must shift before the newest are stored, or both delays would hold the
		// same value.
		const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
		_x2 = _x1;
		_x1 = x;
		_y2 = _y1;
		_y1 = y;
		return y;
	}
};

// The two sections of the K filter at any rate: a high shelf of +4 dB over
// 1.7 kHz and a high-pass at 38 Hz.
std::vector<double> k_weighted(std::vector<double> x, int rate)
{
	// The tangent warps the corner frequency so that it falls in the right place at any rate. The
	// shelf passes 0 Hz with gain 1 and rises to vh, about 1.585, at the top. Both filters are
	// made anew in each call, so channels do not share their memory.
	const double pi = std::numbers::pi;
	double k = std::tan(pi * 1681.974450955533 / rate);
	const double q1 = 0.7071752369554196;
	const double vh = std::pow(10.0, 3.999843853973347 / 20);
	const double vb = std::pow(vh, 0.4996667741545416);
	double a0 = 1 + k / q1 + k * k;
	Biquad shelf { (vh + vb * k / q1 + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q1 + k * k) / a0,
	               2 * (k * k - 1) / a0, (1 - k / q1 + k * k) / a0 };
	k = std::tan(pi * 38.13547087602444 / rate);
	const double q2 = 0.5003270373238773;
	a0 = 1 + k / q2 + k * k;
	Biquad hp { 1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q2 + k * k) / a0 };
	for (double& s : x)
	{
		s = hp.run(shelf.run(s));
	}
	return x;
}

}  // namespace

double high_band_level(std::vector<double> const& v, long beg, int rate, double lo_hz)
{
	constexpr long N = 64;
	const std::vector<double> s = spectrum(v, beg, N);
	double e = 0;
	for (size_t k = 0; k < s.size(); ++k)
	{
		// At 48000 Hz a bin of the 64 samples is 750 Hz wide, so a limit of 8000 Hz takes in bins
		// from 11 (8250 Hz) up.
		if (double(k) * rate / N >= lo_hz)
		{
			e += s[k] * s[k];
		}
	}
	return std::sqrt(e);
}

double onset_burst_db(std::vector<double> const& v, long onset, int rate)
{
	constexpr double LO_HZ = 8000;
	const long ms = rate / 1000;
	double body = high_band_level(v, onset + 20 * ms, rate, LO_HZ);
	// Steps of 16 overlap the 64-sample windows by three quarters, so a bright moment is not lost
	// at a window's edge.
	for (long b = onset + 5 * ms; b < onset + 60 * ms; b += 16)
	{
		body = std::max(body, high_band_level(v, b, rate, LO_HZ));
	}
	return to_db(high_band_level(v, onset, rate, LO_HZ)) - to_db(body);
}

double spectral_centroid(std::vector<double> const& v, long beg, long n, int rate)
{
	const std::vector<double> s = spectrum(v, beg, n);
	double sum = 0;
	double weighted = 0;
	for (size_t k = 0; k < s.size(); ++k)
	{
		sum += s[k];
		weighted += s[k] * double(k) * rate / double(n);
	}
	// Silence gives 0 rather than a division by zero.
	return (sum > 0) ? weighted / sum : 0;
}

double power_centroid(std::vector<double> const& v, long beg, long n, int rate)
{
	const std::vector<double> s = spectrum(v, beg, n);
	double sum = 0;
	double weighted = 0;
	for (size_t k = 0; k < s.size(); ++k)
	{
		// Magnitudes of 1 at 100 Hz and 0.1 at 1100 Hz give 110 Hz here, against 191 Hz weighted
		// by magnitude.
		const double p = s[k] * s[k];
		sum += p;
		weighted += p * double(k) * rate / double(n);
	}
	return (sum > 0) ? weighted / sum : 0;
}

std::vector<double> high_passed(std::vector<double> const& v, int rate, double lo_hz)
{
	// Pads with zeros up to the next power of two, as fft needs; the padding is dropped again at
	// the end.
	size_t n = 1;
	while (n < v.size())
	{
		n <<= 1;
	}
	std::vector<std::complex<double>> a(n);
	std::copy(v.begin(), v.end(), a.begin());
	fft(a);
	for (size_t k = 0; k < n; ++k)
	{
		// Bins above n / 2 mirror those below. Clearing both sides alike keeps the filtered signal
		// real.
		if (double(std::min(k, n - k)) * rate / double(n) < lo_hz)
		{
			a[k] = 0;
		}
	}
	fft(a, true);
	std::vector<double> h(v.size());
	for (size_t i = 0; i < h.size(); ++i)
	{
		h[i] = a[i].real();
	}
	return h;
}

double onset_tick_db(std::vector<double> const& high, long onset, int rate)
{
	const long ms = rate / 1000;
	const double strike = rms(high, onset, onset + 10 * ms);
	const double body = rms(high, onset + 20 * ms, onset + 60 * ms);
	// An onset in the first 20 ms uses only the frames that exist; at frame 0 this is 0 and the
	// body decides.
	const double before = rms(high, onset - 20 * ms, onset);
	return to_db(strike) - to_db(std::max(body, before));
}

double integrated_loudness(Wav const& w)
{
	const long frames = w.frames();
	std::vector<std::vector<double>> chn_list;
	for (int c = 0; c < w._nbr_chn; ++c)
	{
		std::vector<double> x(static_cast<size_t>(frames));
		for (long i = 0; i < frames; ++i)
		{
			x[size_t(i)] = w._data[size_t(i) * size_t(w._nbr_chn) + size_t(c)];
		}
		chn_list.push_back(k_weighted(std::move(x), w._rate));
	}
	const long block = w._rate * 2 / 5;
	const long hop = w._rate / 10;
	std::vector<double> power_list;
	for (long b = 0; b + block <= frames; b += hop)
	{
		double p = 0;
		for (std::vector<double> const& z : chn_list)
		{
			for (long i = b; i < b + block; ++i)
			{
				p += z[size_t(i)] * z[size_t(i)];
			}
		}
		power_list.push_back(p / double(block));
	}
	auto lufs = [] (double p) { return -0.691 + 10 * std::log10(std::max(p, 1e-30)); };
	auto gated_mean = [&] (double gate) {
		double sum = 0;
		long n = 0;
		for (double p : power_list)
		{
			if (lufs(p) > gate)
			{
				sum += p;
				++n;
			}
		}
		return (n > 0) ? sum / double(n) : 0.0;
	};
	// The first pass averages the blocks over -70 LUFS to set the relative gate, the second
	// averages what passes both gates. A first mean of -20 sets the gate at -30; one of -65 would
	// give -75, so -70 holds. If no block passes, the floor in lufs yields about -300.7.
	const double relative_gate = lufs(gated_mean(-70)) - 10;
	return lufs(gated_mean(std::max(relative_gate, -70.0)));
}

}  // namespace plx_test
