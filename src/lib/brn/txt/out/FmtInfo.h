#pragma once

namespace brn::txt::out
{

// Display settings of one placeholder, parsed from its option letters
// ("%1m2rw0x%": m2, r, w0, x). Parameters in the options may be literal numbers,
// "!" (the argument's next parameter) or "$n" (its parameter n).
class FmtInfo
{
public:
	enum FloatMode
	{
		FloatMode_AUTO = 0,
		FloatMode_FIX,
		FloatMode_SCI
	};

	class ParserState
	{
	public:
		ParserState(char const* opt_ptr, long opt_len, long const* param_ptr, long nbr_param);

		char const* _opt_ptr;
		long _opt_len;
		long const* _param_ptr;
		long _nbr_param;
		int _err = 0;
		int _param_index = 0;
		long _pos = 0;
	};

	// Longest field, most decimals and most exponent digits written: every
	// digit of a double, written out in full, fits; wider padding or more
	// digits would only cost time.
	static constexpr long MAX_FIELD_LEN = 2048;

	FmtInfo();
	virtual ~FmtInfo() = default;

	// Returns 0, or -1 when the options are in error (settings read before the
	// error stay applied).
	int parse_options(char const* opt_ptr, long opt_len, long const* param_ptr, long nbr_param);

	long get_max_len() const;
	bool has_max_len() const;
	// The maximum length as a padding width, bounded by MAX_FIELD_LEN.
	long get_field_len() const;
	int get_base() const;
	int get_nbr_decimals() const;
	int get_group_size() const;
	int get_exp_size() const;
	int get_justify_mode() const;
	FloatMode get_float_mode() const;
	int get_case_mode() const;
	int get_sign_mode() const;
	char get_whitespace() const;
	bool has_zero_trail() const;
	bool is_truncated() const;

	long parse_parameter(ParserState& state);
	long parse_number(ParserState& state);
	bool is_parameter(ParserState const& state) const;
	void parse_max_length_option(ParserState& state);
	void parse_nbr_decimals_option(ParserState& state);
	void parse_group_size_option(ParserState& state);
	void parse_whitespace_option(ParserState& state);
	void parse_fp_disp_mode_option(ParserState& state, FloatMode mode);

private:
	long _max_len;
	int _base = 10;
	int _nbr_decimals = 6;
	int _group_size = 0;
	int _exp_size = 0;
	int _justify_mode = 0;
	FloatMode _float_mode = FloatMode_AUTO;
	int _case_mode = 0;
	int _sign_mode = 0;
	char _whitespace = ' ';
	bool _zero_trail_flag = false;
	bool _trunc_flag = false;
};

}  // namespace brn::txt::out
