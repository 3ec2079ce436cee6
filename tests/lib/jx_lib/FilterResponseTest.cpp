#include "jx_lib/FilterModule.h"

#include "FilterTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

using jx_lib::FilterModule;
using jx_test::p100;
using Cplx = std::complex<double>;

namespace
{

constexpr float RESO = 0.3f;
constexpr float FAT = 0.7f;

Cplx section(const double b[3], const double a[3], Cplx s)
{
	return (b[0] + s * (b[1] + s * b[2])) / (a[0] + s * (a[1] + s * a[2]));
}

// The cascade of second-order prototypes each "STD" type is designed as,
// with the resonance on the last section, and its level.
double expect_biquad(int shape, int n, double fc, double f)
{
	const double r = RESO;
	const Cplx s(0, jx_test::warp(f, fc));
	double b[3][3] = {};
	double a[3][3] = {};
	double level = 1;
	switch (shape)
	{
	case jx_lib::FilterShape_LOW_PASS:
	case jx_lib::FilterShape_HIGH_PASS:
		for (int k = 0; k < n; ++k)
		{
			b[k][shape == jx_lib::FilterShape_LOW_PASS ? 0 : 2] = 1;
			a[k][0] = 1;
			a[k][1] = 2 * std::cos((2 * k + 1) * jx_test::PI / (4 * n));
			a[k][2] = 1;
		}
		level = p100(0.25 * (FAT - 1) * r);
		break;
	case jx_lib::FilterShape_PEAK:
		for (int k = 0; k < n; ++k)
		{
			b[k][0] = b[k][1] = b[k][2] = 1;
			a[k][0] = a[k][2] = 1;
			a[k][1] = p100(-r / n);
		}
		level = p100((FAT - 1) * r);
		break;
	case jx_lib::FilterShape_NOTCH:
		b[0][0] = b[0][2] = 1;
		a[0][0] = a[0][2] = 1;
		a[0][1] = p100(-0.75 * r);
		break;
	default:
	{
		// Wide band (r < 0.5): corners h and 1/h, the lower one at 10 Hz or more.
		const double w = p100(1 - 2 * r);
		const double h = (w + std::sqrt(w * w + 4)) / 2;
		const double l = std::max(1 / h, 10 / fc);
		const double c = std::sqrt(l * h);
		const double bw = h - l;
		const double v = 1 / c;
		if (n > 1)
		{
			const double x = (n - 1) * (jx_test::PI / 2) / n;
			const Cplx bp = bw * Cplx(-std::cos(x), std::sin(x));
			const Cplx root = std::sqrt(bp * bp - 4.0);
			const Cplx z[2] = { (bp + root) / 2.0, (bp - root) / 2.0 };
			for (int k = 0; k < 2; ++k)
			{
				b[k][1] = bw * v;
				a[k][0] = 1;
				a[k][1] = -2 * v * z[k].real();
				a[k][2] = v * v * std::norm(z[k]);
			}
		}
		if ((n & 1) != 0)
		{
			b[n - 1][1] = bw * v;
			a[n - 1][0] = 1;
			a[n - 1][1] = bw * v;
			a[n - 1][2] = v * v;
		}
		level = p100((FAT + 0.5) * r * r);
		break;
	}
	}
	// The peak's stages carry its whole resonance (40 dB at most).
	if (shape != jx_lib::FilterShape_PEAK)
	{
		a[n - 1][1] *= p100(-r);
	}
	Cplx h = level;
	for (int k = 0; k < n; ++k)
	{
		h *= section(b[k], a[k], s);
	}
	return std::abs(h);
}

// One state-variable stage, linearised (a quiet signal keeps the band
// state's saturation at unity): two half-steps per sample on the same input,
// state (L, B) -> A (L, B) + b x with A = [1, f; -f, 1 - f q - f^2],
// b = (0, f); the output is the mean of the two half-steps' outputs C s + D x.
Cplx svf_stage(int shape, double fr, double q, double f)
{
	using M2 = std::array<Cplx, 4>;   // row-major 2x2
	const double a22 = 1 - fr * q - fr * fr;
	const M2 a = { 1, fr, -fr, a22 };
	const Cplx bv[2] = { 0, fr };
	Cplx c[2];
	Cplx d;
	switch (shape)
	{
	case jx_lib::FilterShape_LOW_PASS:  c[0] = 1;   c[1] = fr;            d = 0;      break;
	case jx_lib::FilterShape_HIGH_PASS: c[0] = -1;  c[1] = -(q + fr);     d = 1;      break;
	case jx_lib::FilterShape_BAND_PASS: c[0] = -fr; c[1] = a22;           d = fr;     break;
	case jx_lib::FilterShape_NOTCH:     c[0] = 0;   c[1] = -q;            d = 1;      break;
	default:                            c[0] = -fr; c[1] = a22 - q;       d = 1 + fr; break;
	}
	// Per sample: s' = A^2 s + (A + I) b x.
	const M2 m = { a[0] * a[0] + a[1] * a[2], a[0] * a[1] + a[1] * a[3],
	               a[2] * a[0] + a[3] * a[2], a[2] * a[1] + a[3] * a[3] };
	const Cplx nv[2] = { (a[0] + 1.0) * bv[0] + a[1] * bv[1], a[2] * bv[0] + (a[3] + 1.0) * bv[1] };
	const Cplx z = std::polar(1.0, 2 * jx_test::PI * f / jx_test::FS);
	// State before the sample: s = (z I - M)^-1 N x, then z^-1 (it is the
	// state left by the previous sample).
	const M2 zm = { z - m[0], -m[1], -m[2], z - m[3] };
	const Cplx det = zm[0] * zm[3] - zm[1] * zm[2];
	Cplx st[2] = { (zm[3] * nv[0] - zm[1] * nv[1]) / det, (-zm[2] * nv[0] + zm[0] * nv[1]) / det };
	const Cplx st1[2] = { a[0] * st[0] + a[1] * st[1] + bv[0], a[2] * st[0] + a[3] * st[1] + bv[1] };
	const Cplx y1 = c[0] * st[0] + c[1] * st[1] + d;
	const Cplx y2 = c[0] * st1[0] + c[1] * st1[1] + d;
	return (y1 + y2) * 0.5;
}

// The cascade of state-variable stages each "SVF" type runs, and its level.
double expect_svf(int shape, int n, double fc, double f)
{
	const double fr = 2 * std::sin(jx_test::PI * fc / (2.0 * jx_test::FS));
	Cplx h = 1;
	for (int k = 0; k < n; ++k)
	{
		double r = RESO;
		if (shape == jx_lib::FilterShape_NOTCH)
		{
			r = 0.75 * RESO;
		}
		else if (k > 0)
		{
			r = (shape == jx_lib::FilterShape_PEAK) ? std::clamp(r, 0.0, 0.75) : std::clamp(r, 0.1, 0.5);
		}
		const double t = std::pow(std::sin(r * jx_test::PI / 2), 0.333);
		const double q = std::min({ 2 * (1 - t), 2.0, 1.5 / fr - 0.625 * fr + 0.5 });
		h *= svf_stage(shape, fr, q, f);
	}
	double level = 1;
	if (shape == jx_lib::FilterShape_BAND_PASS)
	{
		level = n * std::exp(-n * (1 - FAT) * RESO * (2 - RESO));
	}
	else if (shape != jx_lib::FilterShape_NOTCH)
	{
		const double d = 0.4 / n;
		level = d / ((1 - FAT) * RESO * RESO + d);
	}
	return std::abs(h) * level;
}

double expect_shelf(int shape, double fc, double f)
{
	const Cplx s(0, jx_test::warp(f, fc));
	const Cplx h = (shape == jx_lib::FilterShape_HIGH_PASS)
		? (double(FAT) + s) / (1.0 + s)
		: (1.0 + double(FAT) * s) / (1.0 + s);
	return std::abs(h);
}

double expect_moog(double fc, double f)
{
	const double rm = (2 - RESO) * RESO;
	const double k = 4.05 * rm;
	const Cplx s(0, jx_test::warp(f, fc));
	return std::abs((1 + FAT * k) / (std::pow(1.0 + s, 4) + k));
}

double expect_comb(bool neg_flag, double fc, double f)
{
	const double fs = jx_test::FS;
	const double cf = std::min(neg_flag ? 2 * fc : fc, fs / 4);
	const double x = std::pow(std::sin(RESO * jx_test::PI / 2), 160 / cf);
	const double fb = neg_flag ? -x : x;
	const double g0 = std::sqrt(1 - x * x);
	const double g = g0 + (1 - g0) * FAT;
	// Delay fs / cf read through the four-point Lagrange interpolator.
	const double d = fs / cf + 1;
	const double d_int = std::ceil(d);
	const double mu = d_int - d;
	const double h[4] = {
		-mu * (mu - 1) * (mu - 2) / 6, (mu + 1) * (mu - 1) * (mu - 2) / 2,
		-mu * (mu + 1) * (mu - 2) / 2, mu * (mu + 1) * (mu - 1) / 6
	};
	Cplx z = 0;
	for (int k = 0; k < 4; ++k)
	{
		z += h[k] * std::polar(1.0, -2 * jx_test::PI * f / fs * (d_int - k));
	}
	const double w = jx_test::warp(f, 10);
	const double dc = w * w / std::abs(Cplx(1 - w * w, w / 0.75));
	return g / std::abs(1.0 - fb * z) * dc;
}

// Sidebands at f ± fc; at fc / 2 the lower one folds back onto f.
double expect_ring(double fc, double f)
{
	return (std::fabs(f - fc / 2) < 1e-9) ? std::fabs(1 - 1.5 * FAT) : 1 - FAT;
}

double expect(int type, double fc, double f)
{
	const int shape = FilterModule::get_shape_from_filter_type(type);
	const int n = jx_lib::limit_nbr_stages(shape, FilterModule::get_nbr_stages_from_filter_type(type));
	FilterModule m;
	switch (m.get_filter_breed_from_filter_type(type))
	{
	case FilterModule::FilterBreed_BIQUAD:
		return expect_biquad(shape, n, fc, f);
	case FilterModule::FilterBreed_SHELF:
		return expect_shelf(shape, fc, f);
	case FilterModule::FilterBreed_SVF:
		return expect_svf(shape, n, fc, f);
	case FilterModule::FilterBreed_MOOG:
		return expect_moog(fc, f);
	case FilterModule::FilterBreed_COMB:
		return expect_comb(shape == jx_lib::FilterBreedComb::Polarity_NEGATIVE, fc, f);
	default:
		return expect_ring(fc, f);
	}
}

}  // namespace

// Every type at three cut-offs, measured an octave below, at and an octave
// above the cut-off, against the formula it is designed from.
TEST(FilterResponse, EveryTypeFollowsItsDesignFormula)
{
	for (int type = 0; type < jx_lib::FilterType_NBR_ELT; ++type)
	{
		for (double fc : { 250.0, 1000.0, 4000.0 })
		{
			FilterModule m;
			m.set_type(type);
			m.set_freq(float(fc));
			m.set_reso(RESO);
			m.set_fatness(FAT);
			for (double f : { fc / 2, fc, fc * 2 })
			{
				m.clear_buffers();
				// Quiet enough for the saturation of the state-variable band
				// state to stay out of the way.
				const double g = jx_test::measure_gain(m, f, jx_test::FS, 1e-4f);
				const double g_exp = expect(type, fc, f);
				// Deep in a notch, where float coefficients set the depth: -60 dB.
				if (g_exp < 1e-2)
				{
					EXPECT_NEAR(g_exp, g, 1e-3) << "type " << type << " fc " << fc << " f " << f;
				}
				else
				{
					EXPECT_NEAR(jx_test::to_db(g_exp), jx_test::to_db(g), 0.1)
						<< "type " << type << " fc " << fc << " f " << f;
				}
			}
		}
	}
}
