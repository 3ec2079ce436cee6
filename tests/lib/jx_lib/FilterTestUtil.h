#pragma once

#include "jx_lib/FilterModule.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace jx_test
{

constexpr double PI = 3.141592653589793;
constexpr float FS = 44100;

// Filters a sine of amplitude amp at f Hz through proc(dst, src, n), in
// blocks of 64 as the engine does, lets it settle, then measures the output's
// amplitude at f over a whole number of periods.
template <class P>
double measure_gain(P proc, double f, double fs = FS, float amp = 0.1f)
{
	const long settle = long(fs * 0.25);
	const long periods = std::max(8L, long(std::ceil(8192 * f / fs)));
	const long len = long(std::lround(double(periods) * fs / f));
	const long total = settle + len;
	std::vector<float> buf(static_cast<size_t>(total));
	for (long i = 0; i < total; ++i)
	{
		buf[i] = float(amp * std::sin(2 * PI * f * double(i) / fs));
	}
	for (long pos = 0; pos < total; pos += 64)
	{
		const long n = std::min(64L, total - pos);
		proc(buf.data() + pos, buf.data() + pos, n);
	}
	double c = 0;
	double s = 0;
	for (long i = settle; i < total; ++i)
	{
		const double ph = 2 * PI * f * double(i) / fs;
		c += buf[i] * std::cos(ph);
		s += buf[i] * std::sin(ph);
	}
	return 2 * std::hypot(c, s) / double(len) / amp;
}

inline double measure_gain(jx_lib::FilterModule& m, double f, double fs = FS, float amp = 0.1f)
{
	return measure_gain(
		[&m] (float* dst, const float* src, long n) { m.process_block(dst, src, n); },
		f, fs, amp
	);
}

// Prototype-domain frequency, in units of the cut-off, that the prewarped
// bilinear transform maps onto f.
inline double warp(double f, double fc, double fs = FS)
{
	return std::tan(PI * f / fs) / std::tan(PI * fc / fs);
}

// 100^x
inline double p100(double x)
{
	return std::exp(x * std::log(100.0));
}

inline double to_db(double g)
{
	return 20 * std::log10(g);
}

}  // namespace jx_test
