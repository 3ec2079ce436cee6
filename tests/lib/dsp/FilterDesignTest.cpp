/*
 * Checks filter design numerically: an analog prototype is set, transformed to z, and the
 * magnitude of the resulting digital coefficients is compared with that of the prototype. Most
 * tests follow the same path, from setters through the transform or update call to get_z_eq, then
 * mag_z against mag_s or a known gain. The biquad and one-pole prototypes are normalised so that
 * the cutoff is s = j, which lets one coefficient set be reused at several cutoffs. The later
 * tests cover the polynomial, prewarping and band-pass helpers, partly by feeding their results
 * back into the filter classes.
 */
#include "dsp/BiquadS.h"
#include "dsp/Filter2p.h"
#include "dsp/FilterSTransform.h"
#include "dsp/OnePoleS.h"
#include "dsp/Shelf.h"

#include "DspTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

using dsp_test::mag_s;
using dsp_test::mag_z;

namespace
{

constexpr double FS = 44100;

// Coefficients are stored as floats: relative errors near 1e-6 per value,
// amplified by the sensitivity of poles close to z = 1 at low cutoffs.
constexpr double TOL = 2e-4;
constexpr double TOL_LOW_CUTOFF = 2e-3;

double tol_for(double fc)
{
	return (fc < 100) ? TOL_LOW_CUTOFF : TOL;
}

// Coefficients run in ascending powers of s, so index 0 rules DC and index 2 rules Nyquist. For
// the shelving mix that means 2 / 1 = 2 at DC and 0.5 / 0.8 = 0.625 at Nyquist.
struct Proto2
{
	const char* _name;
	float _b[3];
	float _a[3];
};

const Proto2 PROTOS_2[] = {
	{ "butterworth low-pass", { 1, 0, 0 }, { 1, 1.4142135f, 1 } },
	{ "high-pass q 3", { 0, 0, 1 }, { 1, 0.33333334f, 1 } },
	{ "band-pass", { 0, 0.5f, 0 }, { 1, 0.5f, 1 } },
	{ "resonator", { 1, 2, 1 }, { 1, 0.25f, 1 } },
	{ "shelving mix", { 2, 1.5f, 0.5f }, { 1, 1.2f, 0.8f } },
};

const double CUTOFFS[] = { 50, 440, 1000, 5000, 15000, 21000 };

double rel_err(double expected, double actual)
{
	// The floor of 1e-3 on the divisor keeps an expected gain of 0 usable, such as a low-pass at
	// Nyquist. An actual gain of 1e-7 then counts as an error of 1e-4 and passes TOL.
	return std::fabs(actual - expected) / std::max(std::fabs(expected), 1e-3);
}

}  // namespace

TEST(BiquadS, response_at_dc_cutoff_and_nyquist_is_the_prototypes)
{
	for (auto const& p : PROTOS_2)
	{
		for (double fc : CUTOFFS)
		{
			SCOPED_TRACE(std::string(p._name) + " at " + std::to_string(fc));
			dsp::BiquadS f;
			f.set_s_eq(p._b, p._a);
			f.set_sample_freq(float(FS));
			f.set_freq(float(fc));
			f.transform_s_to_z();
			float b[3], a[3];
			f.get_z_eq(b, a);
			EXPECT_EQ(1.f, a[0]);

			const double tol = tol_for(fc);
			// The bilinear transform maps z = 1 to s = 0 and z = -1 to infinite s, so the end
			// coefficients alone give the gains at DC and Nyquist.
			EXPECT_LT(rel_err(std::fabs(p._b[0] / p._a[0]), mag_z(b, a, 3, 0, FS)), tol);
			// At the cutoff s = j, where the constant and s^2 terms subtract. The resonator gives
			// |2j| / |0.25j| = 8.
			EXPECT_LT(rel_err(mag_s(p._b, p._a, 3, 1), mag_z(b, a, 3, fc, FS)), tol);
			EXPECT_LT(rel_err(std::fabs(p._b[2] / p._a[2]), mag_z(b, a, 3, FS / 2, FS)), tol);

			// Anywhere in between, the digital response is the prototype's at the
			// prewarped frequency.
			const double f_test = fc * 0.7;
			const double w = f.wrap_freq_blt(float(f_test));
			EXPECT_LT(rel_err(mag_s(p._b, p._a, 3, w), mag_z(b, a, 3, f_test, FS)), tol);
		}
	}
}

// Before the transform the z coefficients are a plain pass-through, although the s numerator
// already reads 1, 2, 1. The response stays flat after the transform only if the s denominator
// matches that numerator.
TEST(BiquadS, default_prototype_is_flat_and_the_constructor_does_not_transform)
{
	dsp::BiquadS f;
	float b[3], a[3];
	f.get_z_eq(b, a);
	EXPECT_EQ((std::vector<float> { 1, 0, 0 }), std::vector<float>(b, b + 3));
	f.get_s_eq(b, a);
	EXPECT_EQ((std::vector<float> { 1, 2, 1 }), std::vector<float>(b, b + 3));
	EXPECT_EQ(44100.f, f.get_sample_freq());
	EXPECT_EQ(1000.f, f.get_freq());

	f.transform_s_to_z();
	f.get_z_eq(b, a);
	for (double fr : { 0., 1000., 10000., 22050. })
	{
		EXPECT_NEAR(1, mag_z(b, a, 3, fr, FS), 1e-5);
	}
}

// The fast design works in single precision throughout, so very low cutoffs
// (large k, k^2 near 1e6) lose accuracy as well as very high ones.
TEST(BiquadS, fast_transform_agrees_at_moderate_cutoffs)
{
	for (double fc : { 200., 2000., 6000. })
	{
		dsp::BiquadS exact;
		exact.set_s_eq(PROTOS_2[0]._b, PROTOS_2[0]._a);
		exact.set_freq(float(fc));
		// The copy is taken before either transform, so both objects start from the same
		// prototype, cutoff and sample rate.
		dsp::BiquadS fast = exact;
		exact.transform_s_to_z();
		fast.transform_s_to_z_fast();
		float be[3], ae[3], bf[3], af[3];
		exact.get_z_eq(be, ae);
		fast.get_z_eq(bf, af);
		for (double fr : { 0., fc, 2 * fc })
		{
			EXPECT_NEAR(mag_z(be, ae, 3, fr, FS), mag_z(bf, af, 3, fr, FS), 2e-3) << fc << " at " << fr;
		}
		// The fast frequency warp is held to the bound only for the probes at 300 and 3000 Hz; the
		// 6 kHz cutoff would put the probe at 9 kHz.
		if (fc <= 2000)
		{
			EXPECT_NEAR(exact.wrap_freq_blt(float(fc * 1.5)), exact.wrap_freq_blt_fast(float(fc * 1.5)), 2e-3);
		}
		// Warped frequencies are relative to the cutoff, so the cutoff itself must come out as 1
		// in both forms.
		EXPECT_FLOAT_EQ(1.f, exact.wrap_freq_blt(float(fc)));
		EXPECT_FLOAT_EQ(1.f, exact.wrap_freq_blt_fast(float(fc)));
	}
}

TEST(BiquadS, processing_a_sine_follows_the_designed_gain)
{
	// A low-pass with Q 2 at 3 kHz: a 3 kHz sine comes out at twice its level.
	dsp::Filter2p f;
	f.set_type(dsp::Filter2p::Type_LOW_PASS);
	f.set_reso(2);
	f.set_freq(3000);
	f.update_eq();
	auto sig = dsp_test::make_sine(20000, 3000, FS, 0.5f);
	f.process_block(sig.data(), long(sig.size()));
	// The first 10000 samples are left out so that the filter's transient has died down; the
	// settled peak is 0.5 * 2 = 1. No sample rate is set, so the default has to equal FS.
	EXPECT_NEAR(1.0, dsp_test::peak(sig.data() + 10000, 10000), 2e-3);
}

// At s = j the low-pass and high-pass reduce to 1 / (1 / reso), and the other two to (reso / q) /
// (1 / q). With reso 2 and q 3 the latter is 0.667 / 0.333 = 2, so q cancels out.
TEST(Filter2p, gain_at_cutoff_is_reso_for_every_type)
{
	const float reso = 2;
	const float q = 3;
	for (int t = 0; t < dsp::Filter2p::Type_NBR_ELT; ++t)
	{
		for (double fc : CUTOFFS)
		{
			dsp::Filter2p f;
			f.set_type(dsp::Filter2p::Type(t));
			f.set_reso(reso);
			f.set_q(q);
			f.set_freq(float(fc));
			f.update_eq();
			float b[3], a[3];
			f.get_z_eq(b, a);
			EXPECT_NEAR(reso, mag_z(b, a, 3, fc, FS), reso * tol_for(fc)) << dsp::Filter2p::TYPE_NAME_0[t] << " " << fc;
		}
	}
}

TEST(Filter2p, prototypes_follow_the_type_table)
{
	struct Case
	{
		dsp::Filter2p::Type _type;
		std::vector<float> _b;
		std::vector<float> _a;
		const char* _name;
	};
	// Powers of two make 1 / r, r / q and 1 / q exact in float (0.5, 0.5 and 0.25), which is what
	// allows the exact comparisons below.
	const float r = 2, q = 4;
	const Case cases[] = {
		{ dsp::Filter2p::Type_LOW_PASS, { 1, 0, 0 }, { 1, 1 / r, 1 }, "Low-pass" },
		{ dsp::Filter2p::Type_HIGH_PASS, { 0, 0, 1 }, { 1, 1 / r, 1 }, "High-pass" },
		{ dsp::Filter2p::Type_RESONATOR, { 1, r / q, 1 }, { 1, 1 / q, 1 }, "Resonator" },
		{ dsp::Filter2p::Type_BAND_PASS, { 0, r / q, 0 }, { 1, 1 / q, 1 }, "Band-pass" },
	};
	for (auto const& c : cases)
	{
		dsp::Filter2p f;
		f.set_type(c._type);
		f.set_reso(r);
		f.set_q(q);
		f.update_eq();
		float b[3], a[3];
		f.get_s_eq(b, a);
		EXPECT_EQ(c._b, std::vector<float>(b, b + 3)) << c._name;
		EXPECT_EQ(c._a, std::vector<float>(a, a + 3)) << c._name;
		EXPECT_STREQ(c._name, dsp::Filter2p::TYPE_NAME_0[c._type]);
	}
}

// With reso 1 the resonator's middle coefficients are both 1 / q, so numerator and denominator
// cancel whatever q is. For q = 0.2 both are 5.
TEST(Filter2p, constructor_gives_a_flat_resonator_and_reso_1_stays_flat)
{
	dsp::Filter2p f;
	EXPECT_EQ(dsp::Filter2p::Type_RESONATOR, f.get_type());
	EXPECT_EQ(1.f, f.get_reso());
	EXPECT_EQ(1.f, f.get_q());
	for (float q : { 1.f, 0.2f, 7.f })
	{
		f.set_q(q);
		f.update_eq();
		float b[3], a[3];
		f.get_z_eq(b, a);
		for (double fr : { 0., 300., 1000., 4000., 22000. })
		{
			EXPECT_NEAR(1, mag_z(b, a, 3, fr, FS), 1e-5) << q << " " << fr;
		}
	}
}

TEST(Filter2p, unknown_type_resets_only_a0_and_a2)
{
	dsp::Filter2p f;
	const float b_in[3] = { 3, 4, 5 };
	const float a_in[3] = { 6, 7, 8 };
	f.set_s_eq(b_in, a_in);
	// A type outside the table leaves the numerator and a[1] as set_s_eq stored them, while a[0]
	// and a[2] still become 1: 6, 7, 8 turns into 1, 7, 1.
	f.set_type(dsp::Filter2p::Type(7));
	f.update_eq();
	float b[3], a[3];
	f.get_s_eq(b, a);
	EXPECT_EQ((std::vector<float> { 3, 4, 5 }), std::vector<float>(b, b + 3));
	EXPECT_EQ((std::vector<float> { 1, 7, 1 }), std::vector<float>(a, a + 3));
}

// The same three anchor points as for the biquad, with index 1 now ruling Nyquist. The third
// prototype goes from 0.5 at DC to 2 / 0.7 = 2.86 at Nyquist.
TEST(OnePoleS, response_at_dc_cutoff_and_nyquist_is_the_prototypes)
{
	struct Proto1 { float _b[2]; float _a[2]; };
	const Proto1 protos[] = {
		{ { 1, 0 }, { 1, 1 } },
		{ { 0, 1 }, { 1, 1 } },
		{ { 0.5f, 2 }, { 1, 0.7f } },
	};
	for (auto const& p : protos)
	{
		for (double fc : CUTOFFS)
		{
			dsp::OnePoleS f;
			f.set_s_eq(p._b, p._a);
			f.set_freq(float(fc));
			f.transform_s_to_z();
			float b[2], a[2];
			f.get_z_eq(b, a);
			const double tol = tol_for(fc);
			EXPECT_LT(rel_err(p._b[0] / p._a[0], mag_z(b, a, 2, 0, FS)), tol) << fc;
			EXPECT_LT(rel_err(mag_s(p._b, p._a, 2, 1), mag_z(b, a, 2, fc, FS)), tol) << fc;
			EXPECT_LT(rel_err(p._b[1] / p._a[1], mag_z(b, a, 2, FS / 2, FS)), tol) << fc;
		}
	}
}

TEST(Shelf, shelves_have_the_gain_at_the_right_end)
{
	dsp::Shelf lp;   // constructed as a one-pole low-pass
	float b[2], a[2];
	lp.get_z_eq(b, a);
	EXPECT_NEAR(1, mag_z(b, a, 2, 0, FS), 1e-6);
	EXPECT_NEAR(std::sqrt(0.5), mag_z(b, a, 2, 1000, FS), 1e-5);
	EXPECT_NEAR(0, mag_z(b, a, 2, FS / 2, FS), 1e-6);

	for (float g : { 0.f, 0.25f, 1.f, 4.f })
	{
		dsp::Shelf lo;
		lo.set_gain(g);
		lo.set_freq(200);
		lo.make_low_shelf();
		lo.get_z_eq(b, a);
		// The tolerance grows with gains above 1 but keeps an absolute floor: 4e-5 for a gain of
		// 4, and 1e-5 for a gain of 0, where a relative bound would be zero.
		EXPECT_NEAR(g, mag_z(b, a, 2, 0, FS), 1e-5 * std::max(g, 1.f)) << g;
		EXPECT_NEAR(1, mag_z(b, a, 2, FS / 2, FS), 1e-5) << g;

		dsp::Shelf hi;
		hi.set_gain(g);
		hi.set_freq(200);
		hi.make_high_shelf();
		hi.get_z_eq(b, a);
		EXPECT_NEAR(1, mag_z(b, a, 2, 0, FS), 1e-5) << g;
		EXPECT_NEAR(g, mag_z(b, a, 2, FS / 2, FS), 1e-5 * std::max(g, 1.f)) << g;
	}
}

TEST(Shelf, low_shelf_of_gain_0_blocks_dc_and_gain_1_is_the_identity)
{
	// No gain is set here, so the test also depends on a new Shelf having gain 0.
	dsp::Shelf dc;
	dc.set_freq(30);
	dc.make_low_shelf();
	float b[2], a[2];
	dc.get_z_eq(b, a);
	// The numerator's value at z = 1 is b[0] + b[1]. It must cancel exactly, since any remainder
	// would let a constant input leak through.
	EXPECT_EQ(0.f, b[0] + b[1]);

	std::vector<float> data(20000, 0.75f);
	dc.process_block(data.data(), data.data(), long(data.size()));
	EXPECT_LT(std::fabs(data.back()), 1e-4f);

	dsp::Shelf id;
	id.set_gain(1);
	id.make_low_shelf();
	id.get_z_eq(b, a);
	EXPECT_EQ(1.f, b[0]);
	// Equal numerator and denominator put the zero on top of the pole, which makes the section an
	// identity at any frequency.
	EXPECT_EQ(a[1], b[1]);
}

TEST(FilterSTransform, roots_to_polynomials)
{
	double e1[2];
	// The result is scale * (x - root) in ascending powers: 2 * (x + 3) gives 6, 2. Likewise 3 *
	// (x + 1)(x + 2) gives 6, 9, 3 below.
	dsp::FilterSTransform::real_roots_2_eq1(e1, -3, 2);
	EXPECT_EQ((std::vector<double> { 6, 2 }), std::vector<double>(e1, e1 + 2));

	double e2[3];
	dsp::FilterSTransform::real_roots_2_eq2(e2, -1, -2, 3);
	EXPECT_EQ((std::vector<double> { 6, 9, 3 }), std::vector<double>(e2, e2 + 3));

	// The root is paired with its conjugate: 2 * ((x + 0.5)^2 + 4) = 8.5 + 2x + 2x^2.
	dsp::FilterSTransform::cplx_roots_2_eq2(e2, std::complex<double>(-0.5, 2), 2);
	EXPECT_EQ((std::vector<double> { 8.5, 2, 2 }), std::vector<double>(e2, e2 + 3));
	// The conjugate pair are the polynomial's roots.
	const std::complex<double> r(-0.5, 2);
	EXPECT_NEAR(0, std::abs(dsp_test::poly(e2, 3, r)), 1e-12);
	EXPECT_NEAR(0, std::abs(dsp_test::poly(e2, 3, std::conj(r))), 1e-12);
}

TEST(FilterSTransform, prewarp_factors)
{
	EXPECT_NEAR(std::tan(1000 * dsp_test::PI / 44100), dsp::FilterSTransform::bilinear_prewarp_freq(44100, 1000), 1e-15);
	EXPECT_NEAR(1, dsp::FilterSTransform::bilinear_prewarp_mul(44100, 1000, 1000), 1e-12);
	double prev = 1;
	// The factor must keep rising up to 22 kHz, just under the Nyquist frequency of 22050 Hz.
	for (double f : { 2000., 5000., 10000., 20000., 22000. })
	{
		const double m = dsp::FilterSTransform::bilinear_prewarp_mul(44100, 1000, f);
		EXPECT_GT(m, prev) << f;
		prev = m;
	}
	EXPECT_LT(dsp::FilterSTransform::bilinear_prewarp_mul(44100, 1000, 500), 1);
}

TEST(FilterSTransform, prewarped_biquad_puts_its_pole_pair_back_in_place)
{
	// Butterworth low-pass at f0, described relative to a section transformed at
	// f_ref: in descending powers s^2 + sqrt(2) r s + r^2 with r = f0 / f_ref.
	const float f_ref = 1000;
	const float f0 = 12000;
	const double r = f0 / f_ref;
	double b[3] = { 0, 0, r * r };
	double a[3] = { 1, std::sqrt(2.) * r, r * r };

	auto response_at_f0 = [&](const double bd[3], const double ad[3])
	{
		dsp::BiquadS f;
		// The prewarping helper takes descending powers and BiquadS ascending ones, so the order
		// is reversed here.
		const float bs[3] = { float(bd[2]), float(bd[1]), float(bd[0]) };
		const float as[3] = { float(ad[2]), float(ad[1]), float(ad[0]) };
		f.set_s_eq(bs, as);
		f.set_freq(f_ref);
		f.transform_s_to_z();
		float bz[3], az[3];
		f.get_z_eq(bz, az);
		return mag_z(bz, az, 3, f0, FS);
	};

	// Unwarped, the warping moves the corner: the gain at f0 is off.
	EXPECT_GT(std::fabs(response_at_f0(b, a) - std::sqrt(0.5)), 0.05);
	dsp::FilterSTransform::bilinear_prewarp_biquad(float(FS), f_ref, b, a);
	EXPECT_NEAR(std::sqrt(0.5), response_at_f0(b, a), 1e-4);
}

// Each low-pass pole p yields the two roots of z^2 - bw p z + 1 = 0, whose product is 1. For p =
// -1 and bw = 1 they are (-1 -+ j sqrt(3)) / 2, with the negative imaginary part in z1.
TEST(FilterSTransform, lp_to_bp_roots_are_reciprocal_and_solve_the_quadratic)
{
	std::complex<double> z1, z2;
	dsp::FilterSTransform::lp_2_pb_polezero(z1, z2, -1, 1);
	EXPECT_NEAR(-0.5, z1.real(), 1e-12);
	EXPECT_NEAR(-std::sqrt(0.75), z1.imag(), 1e-12);
	EXPECT_NEAR(-0.5, z2.real(), 1e-12);
	EXPECT_NEAR(std::sqrt(0.75), z2.imag(), 1e-12);

	struct Case { std::complex<double> _p; float _bw; };
	// The radicand is (bw p)^2 - 4. For p = -3 it is 5, hence real roots near -0.38 and -2.62; for
	// p = sqrt(5) + j it is 2 sqrt(5) j, right between the half planes where the square root's
	// sign matters.
	const Case cases[] = {
		{ { -0.70710678, 0.70710678 }, 0.5f },
		{ { -0.5, 0.8660254 }, 2.f },
		{ { -0.3, -0.9 }, 0.1f },
		{ { -3, 0 }, 1.f },                     // real roots
		{ { std::sqrt(5.), 1 }, 1.f },          // radicand on the imaginary axis
		{ { -std::sqrt(5.), -1 }, 1.f },
	};
	for (auto const& c : cases)
	{
		dsp::FilterSTransform::lp_2_pb_polezero(z1, z2, c._p, c._bw);
		const std::complex<double> bp = double(c._bw) * c._p;
		EXPECT_NEAR(0, std::abs(z1 * z1 - bp * z1 + 1.0), 1e-7) << c._p;
		EXPECT_NEAR(0, std::abs(z2 * z2 - bp * z2 + 1.0), 1e-7) << c._p;
		EXPECT_NEAR(0, std::abs(z1 * z2 - 1.0), 1e-7) << c._p;
	}
}

TEST(FilterSTransform, band_pass_pair_is_the_image_of_the_low_pass)
{
	// A second-order Butterworth low-pass mapped to a band-pass around 1 kHz:
	// gain 1 at the centre, 1/sqrt(2) at the band edges.
	const std::complex<double> pole(-std::sqrt(0.5), std::sqrt(0.5));
	const float bw = 0.5f;
	const float f_c = 1000;
	dsp::Filter2p f1, f2;
	dsp::FilterSTransform::lp_2_pb_all_pole_biq(f1, f2, pole, bw, f_c);
	EXPECT_EQ(dsp::Filter2p::Type_BAND_PASS, f1.get_type());
	EXPECT_EQ(dsp::Filter2p::Type_BAND_PASS, f2.get_type());
	EXPECT_NEAR(double(f_c) * f_c, double(f1.get_freq()) * f2.get_freq(), 1e-2);
	EXPECT_FLOAT_EQ(f1.get_q(), f2.get_q());
	f1.update_eq();
	f2.update_eq();

	float b1[3], a1[3], b2[3], a2[3];
	f1.get_z_eq(b1, a1);
	f2.get_z_eq(b2, a2);
	// The two sections work in series, so their gains multiply.
	auto gain = [&](double f) { return mag_z(b1, a1, 3, f, FS) * mag_z(b2, a2, 3, f, FS); };
	EXPECT_NEAR(1, gain(f_c), 1e-2);
	// The edges are reciprocal around the centre and bw apart: for 0.5 they are 1.281 and 0.781,
	// or 1281 and 781 Hz.
	const double edge_hi = (bw + std::sqrt(bw * bw + 4.)) / 2;
	EXPECT_NEAR(std::sqrt(0.5), gain(f_c * edge_hi), 1e-2);
	EXPECT_NEAR(std::sqrt(0.5), gain(f_c / edge_hi), 1e-2);
}
