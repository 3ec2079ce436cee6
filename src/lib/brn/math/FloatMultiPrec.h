#pragma once

#include "brn/math/IntMultiPrec.h"

namespace brn::math
{

// Binary floating-point value of N 28-bit words: (w3 + w2/B + w1/B^2 + w0/B^3) * B^exp,
// B = 2^28. Normalised values have w3 != 0, so the precision is 85 to 112 bits
// for N = 4. Exponents below MIN_EXP flush the value to zero.
template <int N>
class FloatMultiPrec
{
public:
	static constexpr int MIN_EXP = -76695843;

	FloatMultiPrec() = default;
	explicit FloatMultiPrec(int val);
	FloatMultiPrec(FloatMultiPrec const& other) = default;
	FloatMultiPrec& operator=(FloatMultiPrec const& other) = default;
	virtual ~FloatMultiPrec() = default;

	// Exact. Throws std::runtime_error for NaN and infinities.
	void from_dbl(double val);
	// Nearest double, ties away from zero.
	double to_dbl() const;

	FloatMultiPrec& operator+=(FloatMultiPrec const& other);
	FloatMultiPrec& operator-=(FloatMultiPrec const& other);
	FloatMultiPrec& operator/=(FloatMultiPrec const& other);

	// this = this * other, the mantissa product rounded on request.
	void mul(FloatMultiPrec const& other, bool round_flag);
	void recip();
	void scale2_int(int nbr);
	void floor();
	void log2();
	// Rounds the mantissa half up to the given number of significant bits.
	void round_to_bits(int nbr_bits);

	// base^exp by repeated squaring, every product rounded; the reciprocal for
	// a negative exp.
	static FloatMultiPrec pow_int(int base, int exp);
	// -1, 0 or 1 as a is below, equal to or above b.
	static int compare(FloatMultiPrec const& a, FloatMultiPrec const& b);

	bool is_zero() const { return _mant.is_zero(); }
	bool is_neg() const { return _mant.is_neg(); }
	void set_neg(bool flag) { _mant.set_neg(flag); }
	int get_exp() const { return _exp; }
	void set_exp(int exp) { _exp = exp; }
	IntMultiPrec<N>& use_mant() { return _mant; }
	IntMultiPrec<N> const& use_mant() const { return _mant; }

	// Binary exponent of the leading bit: the value lies in [2^e, 2^(e+1)).
	int get_bin_exp() const;

private:
	void normalise();
	void add_magnitude(FloatMultiPrec const& other);

	IntMultiPrec<N> _mant;
	int _exp = 0;
};

template <int N>
bool operator<(FloatMultiPrec<N> const& a, FloatMultiPrec<N> const& b)
{
	return FloatMultiPrec<N>::compare(a, b) < 0;
}

}  // namespace brn::math
