#pragma once

#include <compare>
#include <cmath>
#include <cstdint>

namespace basic
{

// 32.32 fixed-point number: signed integer part in the high 32 bits, unsigned
// fraction in the low 32 bits. Sums, differences and shifts work on the whole
// 64-bit value, which keeps sample positions exact over long runs.
class FixedPoint
{
public:
	static constexpr double _frac_scale = 4294967296.0;  // 2^32

	constexpr FixedPoint() = default;
	constexpr FixedPoint(int32_t int_part, uint32_t frac_part)
	:	_val((static_cast<int64_t>(int_part) * (int64_t(1) << 32)) | frac_part)
	{
	}

	static constexpr FixedPoint from_raw(int64_t val)
	{
		FixedPoint fp;
		fp._val = val;
		return fp;
	}

	// Integer part from floor(x), fraction (x - floor(x)) * 2^32 truncated.
	static FixedPoint from_double(double x)
	{
		FixedPoint fp;
		fp.set_val(x);
		return fp;
	}

	constexpr void clear() { _val = 0; }

	constexpr int64_t get_raw() const { return _val; }
	constexpr void set_raw(int64_t val) { _val = val; }

	constexpr int32_t get_int_val() const { return static_cast<int32_t>(_val >> 32); }
	constexpr uint32_t get_frac_val() const { return static_cast<uint32_t>(_val); }
	constexpr void set_int_val(int32_t int_part)
	{
		_val = (static_cast<int64_t>(int_part) * (int64_t(1) << 32)) | get_frac_val();
	}
	constexpr void set_frac_val(uint32_t frac_part)
	{
		_val = (_val & ~int64_t(0xFFFFFFFF)) | frac_part;
	}

	// Values whose integer part does not fit in 32 bits wrap; a value that is
	// not finite gives 0.
	void set_val(double x)
	{
		if (! std::isfinite(x))
		{
			_val = 0;
			return;
		}
		const double fl = std::floor(x);
		const double frac = (x - fl) * _frac_scale;
		// A tiny negative x gives x - floor(x) = 1 after rounding: its exact
		// fraction is the largest one under 1.
		const uint32_t frac_part = (frac < _frac_scale) ? static_cast<uint32_t>(frac) : UINT32_MAX;
		_val = static_cast<int64_t>((static_cast<uint64_t>(wrap_int(fl)) << 32) | frac_part);
	}

	double get_val_dbl() const
	{
		return get_int_val() + get_frac_val() * (1.0 / _frac_scale);
	}

	// Single precision, as the oscillators' restart offset needs it.
	float get_val_flt() const
	{
		return float(get_int_val()) + float(get_frac_val()) * float(1.0 / _frac_scale);
	}

	constexpr FixedPoint& operator+=(FixedPoint other) { _val = wrap_add(_val, other._val); return *this; }
	constexpr FixedPoint& operator-=(FixedPoint other) { _val = wrap_add(_val, wrap_neg(other._val)); return *this; }
	constexpr FixedPoint& operator<<=(int nbr_bits) { _val = static_cast<int64_t>(static_cast<uint64_t>(_val) << nbr_bits); return *this; }
	// Arithmetic: the sign is kept.
	constexpr FixedPoint& operator>>=(int nbr_bits) { _val >>= nbr_bits; return *this; }

	constexpr FixedPoint operator-() const { return from_raw(wrap_neg(_val)); }

	friend constexpr FixedPoint operator+(FixedPoint a, FixedPoint b) { return a += b; }
	friend constexpr FixedPoint operator-(FixedPoint a, FixedPoint b) { return a -= b; }
	friend constexpr FixedPoint operator<<(FixedPoint a, int nbr_bits) { return a <<= nbr_bits; }
	friend constexpr FixedPoint operator>>(FixedPoint a, int nbr_bits) { return a >>= nbr_bits; }

	friend constexpr bool operator==(FixedPoint a, FixedPoint b) = default;
	friend constexpr std::strong_ordering operator<=>(FixedPoint a, FixedPoint b) = default;

private:
	// The whole number fl modulo 2^32, without a conversion out of range.
	static uint32_t wrap_int(double fl)
	{
		if (fl >= -2147483648.0 && fl < 2147483648.0)
		{
			return static_cast<uint32_t>(static_cast<int32_t>(fl));
		}
		double m = std::fmod(fl, _frac_scale);
		if (m < 0)
		{
			m += _frac_scale;
		}
		return static_cast<uint32_t>(m);
	}

	// Two's complement wrap-around, as the 64-bit registers do it.
	static constexpr int64_t wrap_add(int64_t a, int64_t b)
	{
		return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
	}
	static constexpr int64_t wrap_neg(int64_t a)
	{
		return static_cast<int64_t>(uint64_t(0) - static_cast<uint64_t>(a));
	}

	int64_t _val = 0;
};

}  // namespace basic
