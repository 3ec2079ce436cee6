/*
 * Lays out a floating-point value completely before writing its first character. print() has
 * evaluate_format_and_size choose the notation, round the value and fix the digit counts and fill;
 * print_value then writes from these members, so it must come second. The digits come from a
 * generator that runs from the leading one downwards, and compute_dig_at gives access by position
 * through a cache, restarting the generator when it has already gone too far.
 */
#include "brn/txt/out/ArgFloat.h"

#include "brn/txt/out/DevInterface.h"
#include "brn/txt/out/FmtInfo.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

namespace brn::txt::out
{

namespace
{

using Float = math::FloatMultiPrec<4>;

// Rounds towards minus infinity, where the language's division rounds towards zero: -4 by 3 gives
// -2, not -1.
long floor_div(long a, long b)
{
	long q = a / b;
	if ((a % b != 0) && ((a < 0) != (b < 0)))
	{
		--q;
	}
	return q;
}

// Layout positions are long but the digit lookup takes an int, so extreme ones saturate instead of
// wrapping.
int clamp_pos(long pos)
{
	return int(std::clamp(pos, long(INT_MIN), long(INT_MAX)));
}

// Powers of the base beyond this are far outside the range of double, so a
// rounding unit that small changes nothing and one that large never occurs.
constexpr long MAX_ROUND_POW = 1200;

}  // namespace

ArgFloat::ArgFloat(DevInterface& output, FmtInfo const& fmt)
:	ArgNumBase(output, fmt)
{
}

void ArgFloat::print(long double const& val)
{
	set_displayable(true);
	evaluate_format_and_size(val);
	if (is_displayable())
	{
		print_value();
	}
	else
	{
		print_not_displayable_value();
	}
}

void ArgFloat::evaluate_format_and_size(long double const& val)
{
	FmtInfo const& fmt = use_fmt();
	double const val_dbl = static_cast<double>(val);
	_sign = (val > 0) ? 1 : ((val < 0) ? -1 : 0);
	// Any sign mode other than 0 reserves a column, even for values that are not negative; mode 1
	// fills it with a space.
	_nbr_sign_char = (fmt.get_sign_mode() != 0 || _sign < 0) ? 1 : 0;
	_base = fmt.get_base();
	// Tested on the double: a long double below its range is printed as zero.
	_zero_flag = (val_dbl == 0);
	if (!_zero_flag)
	{
		load_generator(std::fabs(val_dbl));
	}

	// The first pass finds the last printed position, which rounding needs. Rounding may carry
	// into a new leading digit, and then the second pass redoes the layout without rounding again.
	// For 9.99 with one decimal, 0.05 is added to give 10.04; the leading position moves from 0 to
	// 1, so the integer part needs two digits.
	for (int pass = 0; pass < 2; ++pass)
	{
		find_display_format();
		format_exponent();
		long const min_len = format_mantissa_integer_part();
		if (is_displayable())
		{
			_nbr_decimals = fmt.get_nbr_decimals();
			if (_nbr_decimals > 0)
			{
				// Decimals give way to the maximum length, the 1 being the point. For 123.4567
				// with four decimals in 6 characters, 6 - 3 - 1 leaves two.
				_nbr_decimals = std::max(0L, std::min(_nbr_decimals, fmt.get_max_len() - min_len - 1));
			}
		}
		if (_zero_flag || fmt.is_truncated() || pass == 1)
		{
			break;
		}

		// Add half a unit of the last printed digit; the digits are then cut.
		long const round_pow = _exponent - _nbr_decimals;
		if (round_pow < -MAX_ROUND_POW || round_pow > MAX_ROUND_POW)
		{
			break;
		}
		int const lead_old = get_exp();
		Float half = Float::pow_int(_base, int(round_pow));
		half.scale2_int(-1);
		Float sum;
		sum.from_dbl(_val_abs);
		sum += half;
		double const rounded = sum.to_dbl();
		if (std::isfinite(rounded))
		{
			load_generator(rounded);
		}
		else
		{
			// Rounding up past the largest double: keep the sum at double
			// precision instead of turning the value into an infinity.
			sum.round_to_bits(53);
			_gen.use_val() = sum;
			_gen.set_nbr_bits(53);
			// load_generator normally resets the cache; here it must be done by hand, because
			// restart_generator keeps the cached digits and they belong to the value before
			// rounding.
			_nbr_cached = 0;
			_cache_complete_flag = false;
			_gen.prepare();
			restart_generator();
		}
		// The layout depends on the value only through its leading position, so it still holds if
		// that did not move.
		if (get_exp() == lead_old)
		{
			break;
		}
	}

	// Has to precede format_filler, which counts the point and the decimals. 2.500 becomes 2.5,
	// and 2.000 becomes 2 without its point.
	if (!fmt.has_zero_trail())
	{
		if (_zero_flag)
		{
			_nbr_decimals = 0;
		}
		else
		{
			_nbr_decimals = get_decimal_trail_length();
		}
		if (_nbr_decimals == 0)
		{
			_point = 0;
		}
	}
	format_filler();
}

void ArgFloat::find_display_format()
{
	FmtInfo const& fmt = use_fmt();
	switch (fmt.get_float_mode())
	{
	case FmtInfo::FloatMode_FIX:
		_sci_flag = false;
		break;
	case FmtInfo::FloatMode_SCI:
		_sci_flag = true;
		break;
	default:
	{
		int const lead = get_exp();
		// Scientific beyond ten integer digits, or when the leading digit lies below the last
		// requested decimal. With four decimals, 0.0001 stays fixed and 0.00001 does not.
		_sci_flag = !_zero_flag && (lead > 9 || lead < -fmt.get_nbr_decimals());
		break;
	}
	}
}

void ArgFloat::format_exponent()
{
	FmtInfo const& fmt = use_fmt();
	_exp_char = 'e';
	_exp_sign_char = '+';
	_exponent = 0;
	_nbr_exp_digits = 0;
	_nbr_exp_sign_char = 0;
	if (!_sci_flag)
	{
		return;
	}
	// A group size of 3 gives engineering notation.
	long const group = std::max(fmt.get_group_size(), 1);
	// Rounds the exponent down to a multiple of the group, so the integer part is never empty.
	// With a group of 3, 12345 has its leading digit at 4 and gets exponent 3 (12.345e3); 0.00012
	// has it at -4 and gets -6 (120e-6).
	_exponent = group * floor_div(get_exp(), group);
	_nbr_exp_sign_char = (_exponent < 0 || fmt.get_sign_mode() != 0) ? 1 : 0;
	if (_exponent < 0)
	{
		_exp_sign_char = '-';
	}
	// Counted in the number's own base. Starting at 1 gives a zero exponent its digit.
	long nbr_digits = 1;
	for (long v = std::abs(_exponent) / _base; v != 0; v /= _base)
	{
		++nbr_digits;
	}
	// The requested size is a minimum: a longer exponent is never cut.
	_nbr_exp_digits = std::max(long(fmt.get_exp_size()), nbr_digits);
	if (fmt.get_case_mode() == 1)
	{
		_exp_char = 'E';
	}
}

long ArgFloat::format_mantissa_integer_part()
{
	FmtInfo const& fmt = use_fmt();
	if (_sign < 0)
	{
		_sign_char = '-';
	}
	else if (fmt.get_sign_mode() == 2)
	{
		_sign_char = '+';
	}
	else
	{
		_sign_char = ' ';
	}
	int const lead = get_exp();
	if (_sci_flag)
	{
		// From 1 to the group size: 12345 with exponent 3 gives 4 - 3 + 1 = 2.
		_nbr_int_digits = lead - _exponent + 1;
	}
	else
	{
		// Values below one show a single zero before the point.
		_nbr_int_digits = (lead < 0) ? 1 : lead + 1;
	}
	_point = (fmt.get_nbr_decimals() >= 1) ? 1 : 0;
	// Length without point and decimals. Decimals can be dropped, so the value is not displayable
	// only when this part alone is too long.
	long min_len = _nbr_sign_char + conv_nbr_digits_to_nbr_char(_nbr_int_digits);
	if (_sci_flag)
	{
		min_len += _nbr_exp_sign_char + 1 + _nbr_exp_digits;
	}
	if (min_len > fmt.get_max_len())
	{
		set_displayable(false);
	}
	return min_len;
}

void ArgFloat::print_value()
{
	DevInterface& out = use_output();
	print_pre_fill_and_sign(_nbr_int_digits);
	// The offset puts the first digit at the leading position: for 12345 with exponent 3, 2 + 3 -
	// 1 = 4. The decimals then go on from position 2.
	print_positive_integer(_nbr_int_digits, _exponent - 1);
	if (_point != 0)
	{
		out.print_char('.');
		print_digit_sequence(_exponent - 1, _nbr_decimals);
	}
	if (_sci_flag)
	{
		out.print_char(_exp_char);
		if (_nbr_exp_sign_char != 0)
		{
			out.print_char(_exp_sign_char);
		}
		print_exponent();
	}
	print_post_fill();
}

void ArgFloat::print_exponent()
{
	// Digits least significant first; positions beyond them are zero padding,
	// so any exponent size prints without a power of the base.
	int digit_arr[64] = {};
	int nbr_digits = 0;
	for (long v = std::abs(_exponent); v != 0 && nbr_digits < 64; v /= _base)
	{
		digit_arr[nbr_digits] = int(v % _base);
		++nbr_digits;
	}
	for (long i = _nbr_exp_digits - 1; i >= 0; --i)
	{
		int const digit = (i < nbr_digits) ? digit_arr[i] : 0;
		use_output().print_char(conv_digit_to_char(digit));
	}
}

// Returns the digit of weight base^pos, or 0 outside the produced digits. more_flag turns false
// when pos lies past the last digit, which lets a caller stop looking for decimals; above the
// leading digit it stays true.
int ArgFloat::compute_dig_at(int pos, bool& more_flag)
{
	more_flag = true;
	if (_zero_flag)
	{
		more_flag = false;
		return 0;
	}
	int const lead = get_exp();
	if (pos > lead)
	{
		return 0;
	}
	long const index = long(lead) - pos;
	if (index < _nbr_cached)
	{
		return _digit_cache_arr[index];
	}
	if (_cache_complete_flag)
	{
		more_flag = false;
		return 0;
	}
	// The generator only moves down, so a position above the current one needs a fresh start.
	if (pos > _gen_pos)
	{
		restart_generator();
	}
	while (_gen_pos > pos)
	{
		if (_gen.is_finished())
		{
			_gen_exhausted_flag = true;
		}
		else
		{
			step_generator();
		}
		// Moves on even when no digit is left, so the loop ends and the remaining positions read
		// as zeros.
		--_gen_pos;
	}
	if (_gen_exhausted_flag)
	{
		more_flag = false;
		return 0;
	}
	return _gen.get_digit();
}

int ArgFloat::compute_dig_at(int pos)
{
	bool more_flag = true;
	return compute_dig_at(pos, more_flag);
}

int ArgFloat::get_exp() const
{
	// Zero has no leading digit and is laid out as if it were at the units.
	return _zero_flag ? 0 : _gen.get_exp() - 1;
}

long ArgFloat::get_decimal_trail_length()
{
	long len = 0;
	for (long i = 1; i <= _nbr_decimals; ++i)
	{
		bool more_flag = true;
		int const digit = compute_dig_at(clamp_pos(_exponent - i), more_flag);
		if (!more_flag)
		{
			break;
		}
		if (digit != 0)
		{
			len = i;
		}
	}
	return len;
}

long ArgFloat::get_nbr_displayed_chars() const
{
	long nbr = _nbr_sign_char + conv_nbr_digits_to_nbr_char(_nbr_int_digits) + _point + _nbr_decimals;
	if (_sci_flag)
	{
		nbr += _nbr_exp_sign_char + 1 + _nbr_exp_digits;
	}
	return nbr;
}

void ArgFloat::print_number_sign()
{
	if (_nbr_sign_char > 0)
	{
		use_output().print_char(_sign_char);
	}
}

void ArgFloat::print_digit_sequence(long start, long count)
{
	for (long i = 0; i < count; ++i)
	{
		use_output().print_char(conv_digit_to_char(compute_dig_at(clamp_pos(start - i))));
	}
}

void ArgFloat::load_generator(double val_abs)
{
	_nbr_cached = 0;
	_cache_complete_flag = false;
	_val_abs = val_abs;
	_gen.set_base(_base);
	_gen.use_val().from_dbl(val_abs);
	int nbr_bits = 53;
	if (val_abs < DBL_MIN)
	{
		// Subnormal: only the fraction field's own bits are significant.
		uint64_t const frac = std::bit_cast<uint64_t>(val_abs) & ((uint64_t(1) << 52) - 1);
		// A fraction field of 5, binary 101, gives 3 bits.
		nbr_bits = std::bit_width(frac);
	}
	_gen.set_nbr_bits(nbr_bits);
	_gen.prepare();
	restart_generator();
}

// Goes back to the leading digit. Digits already cached remain valid, since the value is the same.
void ArgFloat::restart_generator()
{
	_gen.start();
	_gen_pos = get_exp();
	_gen_exhausted_flag = false;
	cache_digit();
}

void ArgFloat::step_generator()
{
	_gen.iterate_internal();
	cache_digit();
}

void ArgFloat::cache_digit()
{
	int const index = _gen.get_nbr_digits() - 1;
	// Appends only the digit next in line, so the cache has no gaps and a rerun does not store a
	// digit twice. Digits beyond its size always come from the generator, and the cache is then
	// never marked complete.
	if (index == _nbr_cached && index < DIGIT_CACHE_SIZE)
	{
		_digit_cache_arr[index] = _gen.get_digit();
		++_nbr_cached;
		_cache_complete_flag = _gen.is_finished();
	}
}

}  // namespace brn::txt::out
