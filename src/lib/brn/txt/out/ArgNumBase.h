#pragma once

#include "brn/txt/out/ArgBase.h"

namespace brn::txt::out
{

// Justification fill, sign placement and digit grouping shared by the integer
// and floating-point printers. Digit positions are given by the derived class:
// print_digit_sequence(start, count) writes count digits from start downwards.
class ArgNumBase : public ArgBase
{
public:
	ArgNumBase(DevInterface& output, FmtInfo const& fmt);
	~ArgNumBase() override = default;

	long conv_nbr_digits_to_nbr_char(long nbr_digits) const;
	long conv_nbr_char_to_nbr_digits(long nbr_char) const;

	void format_filler();
	void print_pre_fill(long nbr_digits);
	void print_pre_fill_and_sign(long nbr_digits);
	void print_positive_integer(long nbr_digits, long offset);
	void print_post_fill();

protected:
	virtual long get_nbr_displayed_chars() const = 0;
	virtual void print_number_sign() = 0;
	virtual void print_digit_sequence(long start, long count) = 0;

private:
	long _fill_before = 0;
	long _fill_after = 0;
	char _fill_char_before = ' ';
	char _fill_char_after = ' ';
};

}  // namespace brn::txt::out
