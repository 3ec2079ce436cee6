/*
 * Implements arithmetic on numbers held as a signed mantissa of 28-bit words and an exponent
 * counted in whole words. Addition, scaling and rounding gather the words into one 128-bit
 * integer, work on it and write it back, which may leave carry bits in the top word. normalise
 * then restores a non-zero top word below 2^28 and flushes values that are too small; compare and
 * the scaling code rely on that form. Division and integer powers are built from mul and recip.
 */
#include "brn/math/FloatMultiPrec.h"

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace brn::math
{

namespace
{

// The whole magnitude fits a 128-bit integer for up to four 28-bit words (with
// room for the carry bits of a top word), which keeps the shifts simple.
using U128 = unsigned __int128;

template <int N>
U128 get_mag(IntMultiPrec<N> const& mant)
{
	static_assert(N * IntMultiPrec<N>::WORD_BITS <= 112);
	U128 mag = 0;
	for (int i = N - 1; i >= 0; --i)
	{
		mag = (mag << IntMultiPrec<N>::WORD_BITS) + mant.get_word(i);
	}
	return mag;
}

// The top word takes whatever is left above the lower words.
template <int N>
void set_mag(IntMultiPrec<N>& mant, U128 mag)
{
	for (int i = 0; i < N - 1; ++i)
	{
		mant.set_word(i, uint32_t(mag & IntMultiPrec<N>::WORD_MASK));
		mag >>= IntMultiPrec<N>::WORD_BITS;
	}
	// Keeps 32 bits, so with four words the magnitude must stay below 2^116.
	mant.set_word(N - 1, uint32_t(mag));
}

// Index of the highest set bit; 0 gives -1, as countl_zero(0) is 64.
int get_lead_bit(U128 v)
{
	uint64_t const hi = uint64_t(v >> 64);
	if (hi != 0)
	{
		return 127 - std::countl_zero(hi);
	}
	return 63 - std::countl_zero(uint64_t(v));
}

// (v + 2^(n-1)) >> n, for n in [1, 127].
U128 shift_right_round(U128 v, int n)
{
	return (v + (U128(1) << (n - 1))) >> n;
}

// round(a * b / 2^shift) for a, b below 2^114, through a 256-bit product.
U128 mul_shift_round(U128 a, U128 b, int shift)
{
	U128 const a0 = uint64_t(a);
	U128 const a1 = a >> 64;
	U128 const b0 = uint64_t(b);
	U128 const b1 = b >> 64;
	U128 const p00 = a0 * b0;
	// Cannot overflow: a1 and b1 are below 2^50, so the two cross products sum to less than 2^115.
	U128 const mid = a0 * b1 + a1 * b0;
	U128 hi = a1 * b1 + (mid >> 64);
	U128 lo = p00 + (mid << 64);
	if (lo < p00)
	{
		++hi;
	}
	U128 const half = U128(1) << (shift - 1);
	U128 const lo_r = lo + half;
	if (lo_r < lo)
	{
		++hi;
	}
	return (hi << (128 - shift)) | (lo_r >> shift);
}

// C++ division truncates towards zero: -1 / 28 gives 0, corrected here to -1, so that the
// remaining bit position falls in [0, 27].
long floor_div(long a, long b)
{
	long q = a / b;
	if ((a % b != 0) && ((a < 0) != (b < 0)))
	{
		--q;
	}
	return q;
}

}  // namespace

template <int N>
FloatMultiPrec<N>::FloatMultiPrec(int val)
{
	using Int = IntMultiPrec<N>;
	// Widened before the negation because the magnitude of the lowest int does not fit an int.
	uint64_t mag = (val < 0) ? uint64_t(-int64_t(val)) : uint64_t(val);
	for (int i = 0; i < N; ++i)
	{
		_mant.set_word(i, uint32_t(mag & Int::WORD_MASK));
		mag >>= Int::WORD_BITS;
	}
	_mant.set_neg(val < 0);
	// With this exponent word 0 counts units. 5 starts as word 0 = 5 with exponent 3; three word
	// shifts make it top word 5 with exponent 0.
	_exp = N - 1;
	if (!_mant.is_zero())
	{
		while (_mant.get_word(N - 1) == 0)
		{
			for (int i = N - 1; i > 0; --i)
			{
				_mant.set_word(i, _mant.get_word(i - 1));
			}
			_mant.set_word(0, 0);
			--_exp;
		}
	}
}

template <int N>
void FloatMultiPrec<N>::from_dbl(double val)
{
	uint64_t const bits = std::bit_cast<uint64_t>(val);
	bool const neg_flag = (bits >> 63) != 0;
	int const field = int((bits >> 52) & 0x7FF);
	uint64_t const frac = bits & ((uint64_t(1) << 52) - 1);
	if (field == 0x7FF)
	{
		throw std::runtime_error("brn::math::FloatMultiPrec::from_dbl(): provided data is NaN");
	}
	_mant.clear();
	_exp = 0;
	uint64_t mant = 0;
	int lead = 0;
	int bin_exp = 0;
	if (field == 0)
	{
		if (frac == 0)
		{
			return;
		}
		mant = frac;
		lead = 63 - std::countl_zero(frac);
		bin_exp = lead - 1074;
	}
	else
	{
		mant = frac | (uint64_t(1) << 52);
		lead = 52;
		bin_exp = field - 1023;
	}
	constexpr int WB = IntMultiPrec<N>::WORD_BITS;
	long const exp = floor_div(bin_exp, WB);
	int const bit_in_top = int(bin_exp - exp * WB);
	// Puts the leading bit at bit_in_top of the top word. 0.5 has bin_exp -1, hence exp -1 and bit
	// 27, or 2^27 * 2^-28. The shift is at least 84 - 52 = 32, so no bit is lost.
	set_mag(_mant, U128(mant) << ((N - 1) * WB + bit_in_top - lead));
	_mant.set_neg(neg_flag);
	_exp = int(exp);
}

template <int N>
double FloatMultiPrec<N>::to_dbl() const
{
	if (is_zero())
	{
		return 0.0;
	}
	constexpr int WB = IntMultiPrec<N>::WORD_BITS;
	U128 const mag = get_mag(_mant);
	int const lead = get_lead_bit(mag);
	long const bin_exp = lead + long(WB) * _exp - (N - 1) * WB;
	double const sign = is_neg() ? -1.0 : 1.0;
	// 54 bits: the double's 53 and one more to round on.
	U128 const top54 = (lead >= 53) ? (mag >> (lead - 53)) : (mag << (53 - lead));
	if (bin_exp > 1023)
	{
		return sign * std::numeric_limits<double>::infinity();
	}
	if (bin_exp + 1023 < 1)
	{
		long const shift = -1022 - bin_exp;
		if (shift > 53)
		{
			return sign * 0.0;
		}
		// The shift and the halving turn top54 into units of 2^-1074. At bin_exp -1075 the shift
		// is 53 and the value still rounds up to one unit.
		uint64_t const sub = uint64_t(((top54 >> shift) + 1) >> 1);
		return sign * std::ldexp(double(sub), -1074);
	}
	// Rounding may carry to 2^53, which a double holds exactly; at the top of the range ldexp then
	// gives infinity.
	uint64_t const mant53 = uint64_t((top54 + 1) >> 1);
	return sign * std::ldexp(double(mant53), int(bin_exp - 52));
}

template <int N>
FloatMultiPrec<N>& FloatMultiPrec<N>::operator+=(FloatMultiPrec const& other)
{
	if (other.is_zero())
	{
		return *this;
	}
	if (is_zero())
	{
		*this = other;
		return *this;
	}
	long const diff = long(_exp) - other._exp;
	// N words apart, the smaller operand is below one unit of the last mantissa word.
	if (diff >= N)
	{
		return *this;
	}
	if (diff <= -N)
	{
		*this = other;
		return *this;
	}
	// Working on copies lets a value be added to itself.
	FloatMultiPrec hi = (diff >= 0) ? *this : other;
	FloatMultiPrec lo = (diff >= 0) ? other : *this;
	lo._mant.shift_right(int(IntMultiPrec<N>::WORD_BITS * (diff >= 0 ? diff : -diff)), true);
	U128 const mag_hi = get_mag(hi._mant);
	U128 const mag_lo = get_mag(lo._mant);
	U128 mag = 0;
	bool neg_flag = hi.is_neg();
	if (hi.is_neg() == lo.is_neg())
	{
		mag = mag_hi + mag_lo;
	}
	else if (mag_hi >= mag_lo)
	{
		mag = mag_hi - mag_lo;
	}
	else
	{
		// Reached only at equal exponents, where hi was chosen without comparing mantissas.
		mag = mag_lo - mag_hi;
		neg_flag = lo.is_neg();
	}
	set_mag(_mant, mag);
	_mant.set_neg(neg_flag);
	_exp = hi._exp;
	normalise();
	return *this;
}

template <int N>
FloatMultiPrec<N>& FloatMultiPrec<N>::operator-=(FloatMultiPrec const& other)
{
	FloatMultiPrec neg = other;
	neg.set_neg(!neg.is_neg());
	return *this += neg;
}

template <int N>
FloatMultiPrec<N>& FloatMultiPrec<N>::operator/=(FloatMultiPrec const& other)
{
	if (is_zero())
	{
		set_neg(is_neg() != other.is_neg());
		return *this;
	}
	FloatMultiPrec inv = other;
	inv.recip();
	mul(inv, true);
	return *this;
}

template <int N>
void FloatMultiPrec<N>::mul(FloatMultiPrec const& other, bool round_flag)
{
	if (is_zero() || other.is_zero())
	{
		_mant.clear();
		_exp = 0;
		return;
	}
	long const exp_sum = long(_exp) + other._exp;
	int const shift = _mant.mul_normalise(other._mant, round_flag);
	// 1 * 1 fills seven of the eight product words, so shift is 1 and the exponent stays 0; a
	// product filling all eight raises it by 1.
	long const exp = exp_sum - shift + 1;
	// Clamped just under MIN_EXP, so narrowing cannot wrap at the low end and normalise still sees
	// an underflow.
	_exp = (exp < MIN_EXP) ? MIN_EXP - 1 : int(exp);
	normalise();
}

template <int N>
void FloatMultiPrec<N>::recip()
{
	if (is_zero())
	{
		// Same error as any other infinity.
		FloatMultiPrec inf;
		inf.from_dbl(std::numeric_limits<double>::infinity());
	}
	FloatMultiPrec const a = *this;
	FloatMultiPrec x = a;
	// Exponent 0 keeps the double between 1 and 2^28 whatever the size of the value; the real
	// exponent is subtracted afterwards.
	x._exp = 0;
	x.from_dbl(1.0 / x.to_dbl());
	long const exp = long(x._exp) - a._exp;
	x._exp = (exp < MIN_EXP) ? MIN_EXP - 1 : int(exp);
	x.normalise();
	// Two Newton steps from the 53-bit estimate reach the full precision.
	for (int i = 0; i < 2; ++i)
	{
		// x * (2 - a * x) roughly squares the relative error, so 53 good bits become about 106
		// after one step.
		FloatMultiPrec ax = a;
		ax.mul(x, true);
		FloatMultiPrec corr(2);
		corr -= ax;
		x.mul(corr, true);
	}
	*this = x;
}

// Moves the leading bit within the top word and puts whole words into the exponent. For top word
// 2^27 and nbr 1, s is 28, step 1 and shift -27: the top word becomes 1 and the 27 lowest bits are
// rounded away, so scaling can be inexact.
template <int N>
void FloatMultiPrec<N>::scale2_int(int nbr)
{
	if (is_zero())
	{
		return;
	}
	constexpr int WB = IntMultiPrec<N>::WORD_BITS;
	int const q = 31 - std::countl_zero(_mant.get_word(N - 1));
	long const s = long(q) + nbr;
	long const step = floor_div(s, WB);
	int const shift = int(s - step * WB) - q;
	U128 mag = get_mag(_mant);
	if (shift > 0)
	{
		mag <<= shift;
	}
	else if (shift < 0)
	{
		mag = shift_right_round(mag, -shift);
	}
	set_mag(_mant, mag);
	long const exp = _exp + step;
	_exp = (exp < MIN_EXP) ? MIN_EXP - 1 : int(exp);
	normalise();
}

template <int N>
void FloatMultiPrec<N>::floor()
{
	if (is_zero())
	{
		return;
	}
	constexpr int WB = IntMultiPrec<N>::WORD_BITS;
	constexpr int NBR_BITS = N * WB;
	long const nbr_frac = long((N - 1) * WB) - long(WB) * _exp;
	if (nbr_frac <= 0)
	{
		return;
	}
	// The exponent is negative here, so the magnitude is below 1.
	if (nbr_frac > NBR_BITS - 1)
	{
		*this = is_neg() ? FloatMultiPrec(-1) : FloatMultiPrec();
		return;
	}
	U128 const frac_mask = (U128(1) << nbr_frac) - 1;
	U128 mag = get_mag(_mant);
	if (is_neg())
	{
		// Pushes a negative value's magnitude up to the next integer: -2.5 becomes -3, while -2
		// stays, since the mask alone never reaches a whole unit.
		mag += frac_mask;
	}
	mag &= ~frac_mask;
	set_mag(_mant, mag);
	normalise();
}

template <int N>
void FloatMultiPrec<N>::log2()
{
	if (is_zero() || is_neg())
	{
		throw std::runtime_error("brn::math::FloatMultiPrec::log2(): value is not positive");
	}
	constexpr int WB = IntMultiPrec<N>::WORD_BITS;
	constexpr int NBR_BITS = N * WB;
	int const int_part = get_bin_exp();
	U128 m = get_mag(_mant);
	int const lead = get_lead_bit(m);
	// Moves the leading bit to position 112. For 0.75, int_part is -1 and m is 1.5; the first
	// square, 2.25, sets the bit worth 1/2.
	m <<= NBR_BITS - lead;
	U128 const two = U128(1) << (NBR_BITS + 1);
	U128 frac = 0;
	// m is in [1, 2) with NBR_BITS fractional bits; squaring doubles the
	// logarithm, and a square of 2 or more yields the next bit.
	for (int bit = NBR_BITS - 1; bit >= 0; --bit)
	{
		m = mul_shift_round(m, m, NBR_BITS);
		if (m >= two)
		{
			frac |= U128(1) << bit;
			m = shift_right_round(m, 1);
		}
	}
	_mant.clear();
	set_mag(_mant, frac);
	// The top word now weighs 2^-28, which makes frac a count of 2^-112 units.
	_exp = -1;
	normalise();
	if (int_part != 0)
	{
		*this += FloatMultiPrec(int_part);
	}
}

template <int N>
void FloatMultiPrec<N>::round_to_bits(int nbr_bits)
{
	if (is_zero())
	{
		return;
	}
	U128 mag = get_mag(_mant);
	int const drop = get_lead_bit(mag) + 1 - nbr_bits;
	if (drop <= 0)
	{
		return;
	}
	// Rounding 1011 to three bits gives 1100. A carry out of the top word is left to normalise.
	mag = shift_right_round(mag, drop) << drop;
	set_mag(_mant, mag);
	normalise();
}

template <int N>
FloatMultiPrec<N> FloatMultiPrec<N>::pow_int(int base, int exp)
{
	FloatMultiPrec result(1);
	FloatMultiPrec sq(base);
	// Unsigned negation also handles the lowest int. Throughout the loop, result * sq^k equals
	// base^|exp|, up to rounding.
	unsigned int k = (exp < 0) ? 0u - unsigned(exp) : unsigned(exp);
	while (k != 0)
	{
		if ((k & 1) != 0)
		{
			result.mul(sq, true);
		}
		k >>= 1;
		if (k != 0)
		{
			sq.mul(sq, true);
		}
	}
	if (exp < 0)
	{
		result.recip();
	}
	return result;
}

template <int N>
int FloatMultiPrec<N>::compare(FloatMultiPrec const& a, FloatMultiPrec const& b)
{
	int const sa = a.is_zero() ? 0 : (a.is_neg() ? -1 : 1);
	int const sb = b.is_zero() ? 0 : (b.is_neg() ? -1 : 1);
	if (sa != sb)
	{
		return (sa < sb) ? -1 : 1;
	}
	if (sa == 0)
	{
		return 0;
	}
	int mag_cmp = 0;
	// Exponents decide first, which holds only for normalised operands.
	if (a._exp != b._exp)
	{
		mag_cmp = (a._exp < b._exp) ? -1 : 1;
	}
	else
	{
		for (int i = N - 1; i >= 0 && mag_cmp == 0; --i)
		{
			uint32_t const wa = a._mant.get_word(i);
			uint32_t const wb = b._mant.get_word(i);
			if (wa != wb)
			{
				mag_cmp = (wa < wb) ? -1 : 1;
			}
		}
	}
	// The sign reverses the order for negatives: -3 against -2 has mag_cmp 1 and yields -1.
	return sa * mag_cmp;
}

template <int N>
int FloatMultiPrec<N>::get_bin_exp() const
{
	constexpr int WB = IntMultiPrec<N>::WORD_BITS;
	return int(long(WB) * _exp + _mant.get_lead_bit() - (N - 1) * WB);
}

// Zero loses its sign and exponent. Otherwise whole words are shifted until the top word is in [1,
// 2^28); this ends because the mantissa is non-zero. The underflow test comes last, as the shifts
// change the exponent.
template <int N>
void FloatMultiPrec<N>::normalise()
{
	if (_mant.is_zero())
	{
		_mant.set_neg(false);
		_exp = 0;
		return;
	}
	for (;;)
	{
		uint32_t const top = _mant.get_word(N - 1);
		if (top >= IntMultiPrec<N>::WORD_BASE)
		{
			_mant.shift_right(IntMultiPrec<N>::WORD_BITS, true);
			++_exp;
		}
		else if (top == 0)
		{
			for (int i = N - 1; i > 0; --i)
			{
				_mant.set_word(i, _mant.get_word(i - 1));
			}
			_mant.set_word(0, 0);
			--_exp;
		}
		else
		{
			break;
		}
	}
	if (_exp < MIN_EXP)
	{
		_mant.clear();
		_exp = 0;
	}
}

// The template bodies live in this source file, so another word count needs its own instantiation
// here, and get_mag accepts at most four words.
template class FloatMultiPrec<4>;

}  // namespace brn::math
