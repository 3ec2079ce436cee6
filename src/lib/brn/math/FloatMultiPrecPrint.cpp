#include "brn/math/FloatMultiPrecPrint.h"

#include <cmath>

namespace brn::math
{

namespace
{

// log2 of the base does not depend on the value: computed once per base.
template <int N>
FloatMultiPrec<N> compute_log2(int base)
{
	FloatMultiPrec<N> val(base);
	val.log2();
	return val;
}

template <int N>
FloatMultiPrec<N> get_log2_base(int base)
{
	static FloatMultiPrec<N> const log2_2 = compute_log2<N>(2);
	static FloatMultiPrec<N> const log2_10 = compute_log2<N>(10);
	static FloatMultiPrec<N> const log2_16 = compute_log2<N>(16);
	switch (base)
	{
	case 2: return log2_2;
	case 10: return log2_10;
	case 16: return log2_16;
	default: return compute_log2<N>(base);
	}
}

}  // namespace

template <int N>
void FloatMultiPrecPrint<N>::prepare()
{
	using Float = FloatMultiPrec<N>;

	// Half the spacing of V's type at V, above and below.
	int const bin_exp = _val.get_bin_exp();
	Float half_up(1);
	half_up.scale2_int(bin_exp - _nbr_bits);
	Float half_down = half_up;
	Float pow2(1);
	pow2.scale2_int(bin_exp);
	if (Float::compare(_val, pow2) == 0)
	{
		half_down.scale2_int(-1);
	}
	_low = _val;
	_low -= half_down;
	_high = _val;
	_high += half_up;

	// k = ceil(log_base(H)): H <= base^k and base^(k-1) < H.
	Float x = _high;
	x.log2();
	x /= get_log2_base<N>(_base);
	x.set_neg(!x.is_neg());
	x.floor();
	x.set_neg(!x.is_neg());
	_exp = int(std::floor(x.to_dbl() + 0.5));
	_scale = Float::pow_int(_base, _exp);

	// The logarithms are not exact; when H is itself a power of the base the
	// ceiling could land one off, so check k against the powers directly.
	if (_scale < _high)
	{
		++_exp;
		_scale = Float::pow_int(_base, _exp);
	}
	else
	{
		Float const below = Float::pow_int(_base, _exp - 1);
		if (!(below < _high))
		{
			--_exp;
			_scale = below;
		}
	}
}

template <int N>
void FloatMultiPrecPrint<N>::start()
{
	_rem = _val;
	_rem /= _scale;
	_acc = FloatMultiPrec<N>();
	_div = FloatMultiPrec<N>(1);
	_nbr_digits = 0;
	_finished_flag = false;
	iterate_internal();
}

template <int N>
void FloatMultiPrecPrint<N>::iterate_internal()
{
	using Float = FloatMultiPrec<N>;

	++_nbr_digits;
	Float const base(_base);
	_rem.mul(base, true);
	Float dig_val = _rem;
	dig_val.floor();
	_digit = int(dig_val.to_dbl());

	_div.mul(base, true);
	_acc.mul(base, true);
	_acc += dig_val;

	// u: weight of this digit; D: the digits so far; D+: with this digit raised.
	Float unit = _scale;
	unit /= _div;
	Float dig_lo = _acc;
	dig_lo.mul(unit, true);
	Float dig_hi = dig_lo;
	dig_hi += unit;
	dig_hi.round_to_bits(_nbr_bits + 8);

	bool const low_flag = (_low < dig_lo);
	bool const high_flag = (dig_hi < _high);
	if (low_flag && !high_flag)
	{
		_finished_flag = true;
	}
	else if (high_flag && !low_flag)
	{
		++_digit;
		_finished_flag = true;
	}
	else if (low_flag && high_flag)
	{
		Float dist_hi = dig_hi;
		dist_hi -= _val;
		Float dist_lo = _val;
		dist_lo -= dig_lo;
		if (!(dist_lo < dist_hi))
		{
			++_digit;
		}
		_finished_flag = true;
	}
	else
	{
		_rem -= dig_val;
	}
}

template class FloatMultiPrecPrint<4>;

}  // namespace brn::math
