/*
 * Turns digit counts into characters, fill and groups for both number printers. format_filler
 * needs the final displayed length from the derived class and must run before the printing
 * methods, which read the fill it stores. Signs and digits are written through the derived class's
 * virtual methods.
 */
#include "brn/txt/out/ArgNumBase.h"

#include "brn/txt/out/DevInterface.h"
#include "brn/txt/out/FmtInfo.h"

#include <algorithm>

namespace brn::txt::out
{

ArgNumBase::ArgNumBase(DevInterface& output, FmtInfo const& fmt)
:	ArgBase(output, fmt)
{
}

long ArgNumBase::conv_nbr_digits_to_nbr_char(long nbr_digits) const
{
	long const group = use_fmt().get_group_size();
	if (group >= 1)
	{
		// One separator between groups: 7 digits by 3 take 7 + 6 / 3 = 9 characters, as in 1 234
		// 567.
		return nbr_digits + (nbr_digits - 1) / group;
	}
	return nbr_digits;
}

long ArgNumBase::conv_nbr_char_to_nbr_digits(long nbr_char) const
{
	long const group = use_fmt().get_group_size();
	if (group >= 1)
	{
		// The inverse: 9 characters by 3 give 9 % 4 + (9 / 4) * 3 = 7 digits.
		return nbr_char % (group + 1) + (nbr_char / (group + 1)) * group;
	}
	return nbr_char;
}

void ArgNumBase::format_filler()
{
	_fill_before = 0;
	_fill_after = 0;
	_fill_char_before = ' ';
	FmtInfo const& fmt = use_fmt();
	if (!fmt.has_max_len())
	{
		return;
	}
	// Negative for a number too long for its field; the fill loops then print nothing.
	long const room = fmt.get_field_len() - get_nbr_displayed_chars();
	switch (fmt.get_justify_mode())
	{
	case 1:
		_fill_before = room;
		_fill_char_before = fmt.get_whitespace();
		break;
	case 2:
		// An odd space goes after the number: 5 splits into 2 and 3.
		_fill_before = room / 2;
		_fill_after = room - _fill_before;
		break;
	case 3:
		_fill_after = room;
		break;
	default:
		break;
	}
}

void ArgNumBase::print_pre_fill(long nbr_digits)
{
	FmtInfo const& fmt = use_fmt();
	long const group = fmt.get_group_size();
	DevInterface& out = use_output();
	if (group > 0 && _fill_char_before == '0' && fmt.get_justify_mode() == 1)
	{
		// Zeros continue the digit grouping to the left, so "00 001 234" reads
		// as one number.
		long const int_len = conv_nbr_digits_to_nbr_char(nbr_digits);
		// p counts columns from the right end of the integer part. For 1 234 with a fill of 4, p
		// runs from 8 to 5 and column 7 is a separator, giving 0 001 234.
		for (long p = int_len + _fill_before - 1; p >= int_len; --p)
		{
			out.print_char((p % (group + 1) == group) ? ' ' : '0');
		}
		return;
	}
	for (long i = 0; i < _fill_before; ++i)
	{
		out.print_char(_fill_char_before);
	}
}

void ArgNumBase::print_pre_fill_and_sign(long nbr_digits)
{
	// A zero fill goes between sign and digits (-0042), any other before the sign.
	if (_fill_char_before == '0')
	{
		print_number_sign();
		print_pre_fill(nbr_digits);
	}
	else
	{
		print_pre_fill(nbr_digits);
		print_number_sign();
	}
}

void ArgNumBase::print_positive_integer(long nbr_digits, long offset)
{
	long const group = use_fmt().get_group_size();
	if (group < 1)
	{
		print_digit_sequence(nbr_digits + offset, nbr_digits);
		return;
	}
	// Rounded up, so only the first group can be short: 7 digits by 3 print as 1, 3 and 3.
	long const nbr_groups = (nbr_digits + group - 1) / group;
	for (long i = 0; i < nbr_groups; ++i)
	{
		long const bottom = (nbr_groups - i - 1) * group;
		long const top = std::min(nbr_digits, (nbr_groups - i) * group);
		if (i > 0)
		{
			use_output().print_char(' ');
		}
		print_digit_sequence(top + offset, top - bottom);
	}
}

void ArgNumBase::print_post_fill()
{
	for (long i = 0; i < _fill_after; ++i)
	{
		use_output().print_char(_fill_char_after);
	}
}

}  // namespace brn::txt::out
