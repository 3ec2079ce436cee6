/*
 * Builds polynomials from analog roots, corrects for the tangent warping of the bilinear
 * transform, and turns a low-pass pole into two band-pass sections. For the last,
 * lp_2_pb_all_pole_biq has lp_2_pb_polezero solve a quadratic, then describes each resulting pole
 * by its modulus and damping. Nothing is kept between calls; results go out through the arguments.
 */
#include "dsp/FilterSTransform.h"

#include "dsp/Filter2p.h"

#include <cmath>
#include <numbers>

namespace dsp
{

void FilterSTransform::real_roots_2_eq1(double eq[2], double root, double k)
{
	eq[0] = -root * k;
	eq[1] = k;
}

void FilterSTransform::real_roots_2_eq2(double eq[3], double r1, double r2, double k)
{
	eq[0] = r1 * r2 * k;
	eq[1] = (-r1 - r2) * k;
	eq[2] = k;
}

void FilterSTransform::cplx_roots_2_eq2(double eq[3], const std::complex<double>& root, double k)
{
	const double re = root.real();
	const double im = root.imag();
	eq[0] = (re * re + im * im) * k;
	eq[1] = -2 * re * k;
	eq[2] = k;
}

double FilterSTransform::bilinear_prewarp_freq(float fs, float f)
{
	return std::tan(f * std::numbers::pi / fs);
}

double FilterSTransform::bilinear_prewarp_mul(float fs, float f_ref, double f)
{
	return std::tan(f * std::numbers::pi / fs) * f_ref / (std::tan(f_ref * std::numbers::pi / fs) * f);
}

void FilterSTransform::bilinear_prewarp_biquad(float fs, float f_ref, double b[3], double a[3])
{
	// The root is the natural frequency relative to f_ref: a = {1, 1, 4} with f_ref 1000 gives
	// 2000. a[0] and a[2] must be nonzero and share a sign.
	const float f0 = float(f_ref * std::sqrt(a[2] / a[0]));
	const double m = bilinear_prewarp_mul(fs, f_ref, f0);
	const double m2 = m * m;
	b[1] *= m;
	a[1] *= m;
	b[2] *= m2;
	a[2] *= m2;
}

void FilterSTransform::lp_2_pb_polezero(std::complex<double>& out1, std::complex<double>& out2, const std::complex<double>& pz, float bw)
{
	const double c_re = bw * pz.real();
	const double c_im = bw * pz.imag();
	const double d_re = c_re * c_re - c_im * c_im - 4;
	const double d_im = 2 * c_re * c_im;

	// Square root by modulus and half angle.
	const double r = std::sqrt(std::sqrt(d_re * d_re + d_im * d_im));
	double theta;
	// NaN is sent through the division so that it propagates instead of ending as angle 0.
	if (std::fabs(d_re) >= 1e-9 || std::isnan(d_re))
	{
		theta = std::atan(d_im / d_re);
		if (d_re < 0)
		{
			// atan covers only the right half-plane. For -3 + 4i it gives -0.927; adding pi and
			// halving gives 1.107, the angle of the root 1 + 2i.
			theta += (theta < 0) ? std::numbers::pi : -std::numbers::pi;
		}
		theta *= 0.5;
	}
	else if (d_im > 0)
	{
		theta = std::numbers::pi / 4;
	}
	else if (d_im < 0)
	{
		theta = -std::numbers::pi / 4;
	}
	else
	{
		theta = 0;
	}
	const double root_re = r * std::cos(theta);
	const double root_im = r * std::sin(theta);

	out1 = std::complex<double>((c_re + root_re) / 2, (c_im + root_im) / 2);
	out2 = std::complex<double>((c_re - root_re) / 2, (c_im - root_im) / 2);
}

void FilterSTransform::lp_2_pb_all_pole_biq(Filter2p& f1, Filter2p& f2, const std::complex<double>& pole, float bw, float f_c)
{
	std::complex<double> p[2];
	lp_2_pb_polezero(p[0], p[1], pole, bw);
	Filter2p* const filt[2] = { &f1, &f2 };
	for (int i = 0; i < 2; ++i)
	{
		const double omega = std::abs(p[i]);
		Filter2p& f = *filt[i];
		f.set_type(Filter2p::Type_BAND_PASS);
		// Positive only for a pole with negative real part: modulus 1 and real part -0.1 give 5.
		const float q = float(omega / (-2 * p[i].real()));
		f.set_q(q);
		// The two poles multiply to 1, so moduli 1.25 and 0.8 around 1000 give cutoffs 800 and
		// 1250.
		f.set_freq(float(f_c / omega));
		f.set_reso(float(q * bw / omega));
	}
}

}  // namespace dsp
