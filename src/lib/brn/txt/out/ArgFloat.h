#pragma once

#include "brn/math/FloatMultiPrecPrint.h"
#include "brn/txt/out/ArgNumBase.h"

namespace brn::txt::out
{

// Prints one floating-point value in fixed, scientific or automatic notation
// with the shortest digits that identify the double, rounded at the last
// printed digit. Throws std::runtime_error for NaN and infinities.
// Digit position p has the weight base^p: units at 0, first decimal at -1.
class ArgFloat : public ArgNumBase
{
public:
	ArgFloat(DevInterface& output, FmtInfo const& fmt);
	~ArgFloat() override = default;

	void print(long double const& val);

	void evaluate_format_and_size(long double const& val);
	void find_display_format();
	void format_exponent();
	long format_mantissa_integer_part();
	void print_value();
	void print_exponent();

	int compute_dig_at(int pos, bool& more_flag);
	int compute_dig_at(int pos);
	int get_exp() const;
	long get_decimal_trail_length();

protected:
	long get_nbr_displayed_chars() const override;
	void print_number_sign() override;
	void print_digit_sequence(long start, long count) override;

private:
	void load_generator(double val_abs);
	void restart_generator();
	void step_generator();
	void cache_digit();

	// Digits already produced, from the leading one down, so that the layout
	// walk and the output do not run the generator again.
	static constexpr int DIGIT_CACHE_SIZE = 64;

	math::FloatMultiPrecPrint<4> _gen;
	double _val_abs = 0;
	long _nbr_int_digits = 0;
	long _nbr_decimals = 0;
	int _sign = 0;
	int _nbr_sign_char = 0;
	long _point = 0;
	char _sign_char = ' ';
	long _exponent = 0;
	long _nbr_exp_digits = 0;
	int _nbr_exp_sign_char = 0;
	char _exp_char = 'e';
	char _exp_sign_char = '+';
	int _base = 10;
	int _gen_pos = 0;
	bool _gen_exhausted_flag = false;
	int _digit_cache_arr[DIGIT_CACHE_SIZE] = {};
	int _nbr_cached = 0;
	bool _cache_complete_flag = false;
	bool _sci_flag = false;
	bool _zero_flag = false;
};

}  // namespace brn::txt::out
