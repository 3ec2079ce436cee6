#pragma once

#include "brn/txt/out/ArgNumBase.h"

#include <cstdint>

namespace brn::txt::out
{

// Prints one signed 64-bit integer under its placeholder settings.
class ArgInt : public ArgNumBase
{
public:
	ArgInt(DevInterface& output, FmtInfo const& fmt);
	~ArgInt() override = default;

	void print(long long const& val);

	void evaluate_format_and_size(long long const& val);
	void compute_digits();
	void print_value();
	static int log_int(long long const& val, int base);

protected:
	long get_nbr_displayed_chars() const override;
	void print_number_sign() override;
	void print_digit_sequence(long start, long count) override;

private:
	static constexpr int MAX_NBR_DIGITS = 64;

	long _nbr_digits = 1;
	int _sign = 0;
	int _nbr_sign_char = 0;
	char _sign_char = ' ';
	int64_t _val = 0;
	int _base = 10;
	int _digit_arr[MAX_NBR_DIGITS];  // the first _nbr_digits are set by compute_digits
};

}  // namespace brn::txt::out
