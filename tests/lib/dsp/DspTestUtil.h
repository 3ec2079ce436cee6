#pragma once

#include "dsp/KernelIsa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <vector>

namespace dsp_test
{

constexpr double PI = 3.141592653589793;

// Reproducible white noise in [-amp, amp).
inline std::vector<float> make_noise(long nbr_spl, float amp = 1, uint32_t seed = 12345)
{
	std::vector<float> v(nbr_spl);
	for (auto& x : v)
	{
		seed = seed * 1664525u + 1013904223u;
		x = amp * (float(seed >> 8) / float(1 << 23) - 1);
	}
	return v;
}

inline std::vector<float> make_sine(long nbr_spl, double freq, double fs, float amp = 1)
{
	std::vector<float> v(nbr_spl);
	for (long i = 0; i < nbr_spl; ++i)
	{
		v[i] = float(amp * std::sin(2 * PI * freq * double(i) / fs));
	}
	return v;
}

inline float peak(const float* data, long nbr_spl)
{
	float p = 0;
	for (long i = 0; i < nbr_spl; ++i)
	{
		p = std::max(p, std::fabs(data[i]));
	}
	return p;
}

// Polynomial in ascending powers of z^-1 or s, evaluated at v.
template <class T>
std::complex<double> poly(const T* c, int nbr, std::complex<double> v)
{
	std::complex<double> r = 0;
	std::complex<double> p = 1;
	for (int i = 0; i < nbr; ++i)
	{
		r += double(c[i]) * p;
		p *= v;
	}
	return r;
}

// |H| of a digital section with nbr coefficients (a[0] taken as 1) at f Hz.
template <class T>
double mag_z(const T* b, const T* a, int nbr, double f, double fs)
{
	const std::complex<double> zi = std::polar(1.0, -2 * PI * f / fs);
	std::vector<double> a1(a, a + nbr);
	a1[0] = 1;
	return std::abs(poly(b, nbr, zi) / poly(a1.data(), nbr, zi));
}

// |H(j w)| of an analog prototype in ascending powers of s.
template <class T>
double mag_s(const T* b, const T* a, int nbr, double w)
{
	const std::complex<double> s(0, w);
	return std::abs(poly(b, nbr, s) / poly(a, nbr, s));
}

// Runs the same input through two copies of a processor, one in a single block
// and one in the given pieces (which may include empty ones), and expects the
// outputs to be identical.
template <class P>
void expect_split_invariant(const P& proto, const std::vector<float>& in,
	std::function<void(P&, float*, const float*, long)> fnc,
	const std::vector<long>& pieces = { 1, 7, 0, 3, 13, 6, 0, 5, 31 })
{
	P whole = proto;
	P split = proto;
	const long n = long(in.size());
	std::vector<float> out_w(n, 0.f);
	std::vector<float> out_s(n, 0.f);
	fnc(whole, out_w.data(), in.data(), n);
	long pos = 0;
	for (long len : pieces)
	{
		if (pos + len > n)
		{
			break;
		}
		fnc(split, out_s.data() + pos, in.data() + pos, len);
		pos += len;
	}
	fnc(split, out_s.data() + pos, in.data() + pos, n - pos);
	for (long i = 0; i < n; ++i)
	{
		ASSERT_EQ(out_w[i], out_s[i]) << "sample " << i;
	}
}

// Puts the library's choice of kernels back.
struct IsaRestore
{
	bool _avx2_flag = dsp::KernelIsa::is_avx2();
	~IsaRestore() { dsp::KernelIsa::use_avx2(_avx2_flag); }
};

// Each instruction set whose kernels this processor runs, the base set first.
inline std::vector<bool> isa_list()
{
	std::vector<bool> list { false };
#if defined(__x86_64__)
	if (__builtin_cpu_supports("avx2"))
	{
		list.push_back(true);
	}
#endif
	return list;
}

}  // namespace dsp_test
