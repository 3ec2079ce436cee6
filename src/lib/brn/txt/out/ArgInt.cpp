/*
 * Prints an integer in three steps that share the members: the layout is measured, the digits are
 * stored by position, then the base class writes fill, sign and groups, calling back here for the
 * digits. The digit count has to be known before compute_digits, which uses it as its loop bound.
 */
#include "brn/txt/out/ArgInt.h"

#include "brn/txt/out/DevInterface.h"
#include "brn/txt/out/FmtInfo.h"

namespace brn::txt::out
{

ArgInt::ArgInt(DevInterface& output, FmtInfo const& fmt)
:	ArgNumBase(output, fmt)
{
}

void ArgInt::print(long long const& val)
{
	set_displayable(true);
	evaluate_format_and_size(val);
	compute_digits();
	if (is_displayable())
	{
		print_value();
	}
	else
	{
		print_not_displayable_value();
	}
}

void ArgInt::evaluate_format_and_size(long long const& val)
{
	FmtInfo const& fmt = use_fmt();
	_val = val;
	_base = fmt.get_base();
	_nbr_digits = (val == 0) ? 1 : log_int(val, _base) + 1;
	_sign = (val > 0) ? 1 : ((val < 0) ? -1 : 0);
	_nbr_sign_char = (fmt.get_sign_mode() != 0 || _sign < 0) ? 1 : 0;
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
	if (get_nbr_displayed_chars() > fmt.get_max_len())
	{
		set_displayable(false);
	}
	format_filler();
}

void ArgInt::compute_digits()
{
	// Remainders of the signed value, so the most negative one needs no negation.
	int64_t v = _val;
	// Units go to position 0: -42 in base 10 stores 2, then 4. The longest case, the most negative
	// value in base 2, takes exactly 64 digits.
	for (long i = 0; i < _nbr_digits; ++i)
	{
		int const rem = static_cast<int>(v % _base);
		_digit_arr[i] = (rem < 0) ? -rem : rem;
		v /= _base;
	}
}

void ArgInt::print_value()
{
	print_pre_fill_and_sign(_nbr_digits);
	// An offset of -1 makes the first position _nbr_digits - 1.
	print_positive_integer(_nbr_digits, -1);
	print_post_fill();
}

int ArgInt::log_int(long long const& val, int base)
{
	int nbr_div = 0;
	// Division truncates towards zero, so negative values end too. 1000 in base 10 takes four
	// divisions and gives 3; zero would give -1, hence its separate case in the caller.
	for (long long v = val; v != 0; v /= base)
	{
		++nbr_div;
	}
	return nbr_div - 1;
}

long ArgInt::get_nbr_displayed_chars() const
{
	return _nbr_sign_char + conv_nbr_digits_to_nbr_char(_nbr_digits);
}

void ArgInt::print_number_sign()
{
	if (_nbr_sign_char > 0)
	{
		use_output().print_char(_sign_char);
	}
}

void ArgInt::print_digit_sequence(long start, long count)
{
	for (long i = 0; i < count; ++i)
	{
		long const pos = start - i;
		int const digit = (pos >= 0 && pos < MAX_NBR_DIGITS) ? _digit_arr[pos] : 0;
		use_output().print_char(conv_digit_to_char(digit));
	}
}

}  // namespace brn::txt::out
