#include "SampleSet.h"

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace sample_maker
{

namespace
{

constexpr double PI = 3.141592653589793;
// C4 at A4 = 440 Hz. Tones are written at the rate at which a whole number
// of samples is one period of C4: key 60 plays them at their own rate, and
// the synced oscillators' restart at each period of the note lands where
// the tone already is, instead of cutting into it.
constexpr double ROOT_FREQ = 261.6255653005986;

// Tonal sources repeat one period that divides the file, so each loops cleanly.
std::vector<SampleDesc> const sample_set = {
	{ "sine_soft.wav", 1, 1.0 },
	{ "saw_bright.wav", 1, 1.0 },
	{ "organ_stereo.wav", 2, 1.0 },
	{ "bell_fm.wav", 1, 2.0 },
	{ "noise_white_stereo.wav", 2, 1.0 },
	{ "noise_breath.wav", 1, 1.5 },
	{ "saw_ramp.wav", 1, 1.0 },
};

// Small deterministic generator: the set is the same on every build.
class Lcg
{
public:
	explicit Lcg(uint32_t seed) : _state(seed) {}
	// Uniform in [-1, 1).
	double next()
	{
		_state = _state * 1664525u + 1013904223u;
		return double(_state >> 8) / double(1u << 23) - 1.0;
	}

private:
	uint32_t _state;
};

// Sum of harmonics k of f0 with amplitude amp(k), up to just under rate / 2.
template <class A>
double additive(double t, double f0, int rate, A amp)
{
	double v = 0;
	for (int k = 1; k * f0 < rate * 0.45; ++k)
	{
		v += amp(k) * std::sin(2 * PI * k * f0 * t);
	}
	return v;
}

void normalise(std::vector<float>& buf, double peak)
{
	double m = 0;
	for (float x : buf)
	{
		m = std::max(m, double(std::fabs(x)));
	}
	if (m > 0)
	{
		for (float& x : buf)
		{
			x = float(x * peak / m);
		}
	}
}

bool is_noise(SampleDesc const& desc)
{
	return desc._file_name.rfind("noise_", 0) == 0;
}

long tone_period(int rate)
{
	return long(double(rate) / ROOT_FREQ);
}

void make_tonal(SampleDesc const& desc, int rate, std::vector<float>& buf, long nbr_frames)
{
	const long period = tone_period(rate);
	rate = file_rate(desc, rate);
	const double f0 = double(rate) / double(period);
	const int nc = desc._nbr_chn;
	const bool periodic_flag = (desc._file_name != "bell_fm.wav");
	for (long i = 0; i < nbr_frames; ++i)
	{
		if (periodic_flag && i >= period)
		{
			for (int c = 0; c < nc; ++c)
			{
				buf[size_t(i * nc + c)] = buf[size_t((i - period) * nc + c)];
			}
			continue;
		}
		const double t = double(i) / rate;
		if (desc._file_name == "sine_soft.wav")
		{
			buf[size_t(i)] = float(std::sin(2 * PI * f0 * t) + 0.15 * std::sin(4 * PI * f0 * t));
		}
		else if (desc._file_name == "saw_bright.wav")
		{
			buf[size_t(i)] = float(additive(t, f0, rate, [](int k) { return 1.0 / k; }));
		}
		else if (desc._file_name == "saw_ramp.wav")
		{
			// The same saw rising, its edge half a period on: a synced
			// oscillator restarts at the start of the period, many times a
			// cycle an octave over high keys, and a restart off by a fraction
			// of a sample on the edge sounds lines between the harmonics.
			// The odd harmonics keep the falling saw's phase, so an octave
			// layer blends with a falling saw under it as that one would.
			buf[size_t(i)] = float(additive(t, f0, rate, [](int k) { return ((k % 2 != 0) ? 1.0 : -1.0) / k; }));
		}
		else if (desc._file_name == "organ_stereo.wav")
		{
			// Two drawbar settings, one per side.
			const double l = additive(t, f0, rate, [](int k) { return (k == 1 || k == 2 || k == 4) ? 1.0 / k : 0.0; });
			const double r = additive(t, f0, rate, [](int k) { return (k == 1 || k == 3 || k == 6) ? 1.0 / k : 0.0; });
			buf[size_t(2 * i)] = float(l);
			buf[size_t(2 * i + 1)] = float(r);
		}
		else
		{
			// Inharmonic FM bell with an exponential decay.
			const double env = std::exp(-3.0 * t);
			const double mod = 2.0 * env * std::sin(2 * PI * f0 * 1.4 * t);
			buf[size_t(i)] = float(env * std::sin(2 * PI * f0 * t + mod));
		}
	}
}

void make_noise(SampleDesc const& desc, int rate, std::vector<float>& buf, long nbr_frames)
{
	Lcg lcg(0x504C5856u);
	if (desc._nbr_chn == 2)
	{
		for (float& x : buf)
		{
			x = float(lcg.next());
		}
		return;
	}
	// Breath: noise through a two-pole resonator around 1.2 kHz, swelling
	// in and out.
	const double w = 2 * PI * 1200.0 / rate;
	const double r = 0.97;
	const double a1 = 2 * r * std::cos(w);
	const double a2 = -r * r;
	double y1 = 0;
	double y2 = 0;
	for (long i = 0; i < nbr_frames; ++i)
	{
		const double y = lcg.next() + a1 * y1 + a2 * y2;
		y2 = y1;
		y1 = y;
		const double env = std::sin(PI * double(i) / double(nbr_frames));
		buf[size_t(i)] = float(y * env);
	}
}

}  // namespace

std::vector<SampleDesc> const& get_sample_set()
{
	return sample_set;
}

int file_rate(SampleDesc const& desc, int rate)
{
	return is_noise(desc) ? rate : int(std::lround(double(tone_period(rate)) * ROOT_FREQ));
}

long file_frames(SampleDesc const& desc, int rate)
{
	const long nbr_frames = long(std::lround(desc._duration_s * file_rate(desc, rate)));
	if (is_noise(desc))
	{
		return nbr_frames;
	}
	const long period = tone_period(rate);
	return (nbr_frames + period - 1) / period * period;
}

std::vector<float> synthesise(SampleDesc const& desc, int rate)
{
	const long nbr_frames = file_frames(desc, rate);
	std::vector<float> buf(size_t(nbr_frames) * size_t(desc._nbr_chn), 0.0f);
	if (is_noise(desc))
	{
		make_noise(desc, rate, buf, nbr_frames);
	}
	else
	{
		make_tonal(desc, rate, buf, nbr_frames);
	}
	normalise(buf, 0.7);
	return buf;
}

int write_sample_set(std::string const& folder, int rate, std::string& err)
{
	for (SampleDesc const& desc : sample_set)
	{
		const std::vector<float> buf = synthesise(desc, rate);
		const std::string target = folder + "/" + desc._file_name;
		const std::string tmp = target + ".tmp";
		SF_INFO info {};
		info.samplerate = file_rate(desc, rate);
		info.channels = desc._nbr_chn;
		info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
		SNDFILE* f = sf_open(tmp.c_str(), SFM_WRITE, &info);
		if (f == nullptr)
		{
			err = tmp + ": " + sf_strerror(nullptr);
			return -1;
		}
		const sf_count_t nbr_frames = sf_count_t(buf.size()) / desc._nbr_chn;
		const sf_count_t written = sf_writef_float(f, buf.data(), nbr_frames);
		const int close_ret = sf_close(f);
		if (written != nbr_frames || close_ret != 0 || std::rename(tmp.c_str(), target.c_str()) != 0)
		{
			std::remove(tmp.c_str());
			err = target + ": could not be written";
			return -1;
		}
	}
	return 0;
}

}  // namespace sample_maker
