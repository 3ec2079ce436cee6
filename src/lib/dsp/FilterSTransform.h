#pragma once

#include <complex>

namespace dsp
{

class Filter2p;

// Analog prototype design helpers. Polynomials are double arrays in ascending
// powers of s unless stated otherwise. Control rate only.
class FilterSTransform
{
public:
	FilterSTransform() = delete;

	// k (s - root)
	static void real_roots_2_eq1(double eq[2], double root, double k);
	// k (s - r1) (s - r2)
	static void real_roots_2_eq2(double eq[3], double r1, double r2, double k);
	// k (s - root) (s - conj(root))
	static void cplx_roots_2_eq2(double eq[3], const std::complex<double>& root, double k);

	// tan(f pi / fs)
	static double bilinear_prewarp_freq(float fs, float f);
	// How far the transform's warping moves f relative to f_ref (1 at f_ref).
	static double bilinear_prewarp_mul(float fs, float f_ref, double f);
	// b and a in descending powers of s. Scales both so that the natural
	// frequency of a lands where an unwarped design would put it.
	static void bilinear_prewarp_biquad(float fs, float f_ref, double b[3], double a[3]);

	// Low-pass prototype pole or zero pz to the two band-pass ones for relative
	// bandwidth bw around 1: the roots of s^2 - bw pz s + 1, which are reciprocal.
	static void lp_2_pb_polezero(std::complex<double>& out1, std::complex<double>& out2, const std::complex<double>& pz, float bw);
	// One low-pass pole pair to two band-pass sections around f_c. Sets type,
	// cutoff, reso and q; the caller then calls update_eq() on each.
	static void lp_2_pb_all_pole_biq(Filter2p& f1, Filter2p& f2, const std::complex<double>& pole, float bw, float f_c);
};

}  // namespace dsp
