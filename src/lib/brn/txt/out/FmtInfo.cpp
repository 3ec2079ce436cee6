/*
 * Parses the option string of a placeholder into settings that the argument printers read through
 * the getters. parse_options walks the letters once, and a ParserState carries the position, the
 * next parameter and the error through the helpers. Numeric arguments may be written in the string
 * or taken from a parameter array. After an error the helpers return without storing their setting
 * and the walk stops.
 */
#include "brn/txt/out/FmtInfo.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace brn::txt::out
{

namespace
{

bool is_ascii_digit(char c)
{
	return c >= '0' && c <= '9';
}

}  // namespace

FmtInfo::ParserState::ParserState(char const* opt_ptr, long opt_len, long const* param_ptr, long nbr_param)
:	_opt_ptr(opt_ptr)
,	_opt_len(opt_len)
,	_param_ptr(param_ptr)
,	_nbr_param(nbr_param)
{
}

FmtInfo::FmtInfo()
:	_max_len(LONG_MAX)
{
}

// Returns 0, or -1 at the first malformed argument, with the options before it already applied.
// Options act from left to right, so the last of several conflicting ones wins.
int FmtInfo::parse_options(char const* opt_ptr, long opt_len, long const* param_ptr, long nbr_param)
{
	ParserState state(opt_ptr, opt_len, param_ptr, nbr_param);
	while (state._err == 0 && state._pos < state._opt_len)
	{
		char const c = state._opt_ptr[state._pos];
		++state._pos;
		// The letter's own case is an option for b, d and x: with X, 255 prints as FF, with x as
		// ff. For other letters it makes no difference.
		switch (std::tolower(static_cast<unsigned char>(c)))
		{
		case '+': _sign_mode = 2; break;
		case '-': _sign_mode = 1; break;
		case 'b':
			_base = 2;
			_case_mode = (c == 'b') ? 2 : 1;
			break;
		case 'c': _justify_mode = 2; break;
		case 'd':
			_base = 10;
			_case_mode = (c == 'd') ? 2 : 1;
			break;
		case 'e': parse_fp_disp_mode_option(state, FloatMode_SCI); break;
		case 'f': _float_mode = FloatMode_FIX; break;
		case 'g': parse_fp_disp_mode_option(state, FloatMode_AUTO); break;
		case 'k': _justify_mode = 3; break;
		case 'l': _justify_mode = 0; break;
		case 'm': parse_max_length_option(state); break;
		case 'o': _zero_trail_flag = false; break;
		case 'p': parse_nbr_decimals_option(state); break;
		case 'r': _justify_mode = 1; break;
		case 's': parse_group_size_option(state); break;
		case 't': _trunc_flag = true; break;
		case 'v': _zero_trail_flag = true; break;
		case 'w': parse_whitespace_option(state); break;
		case 'x':
			_base = 16;
			_case_mode = (c == 'x') ? 2 : 1;
			break;
		default:
			// Unknown letters, spaces and stray digits are skipped.
			break;
		}
	}
	return state._err;
}

long FmtInfo::get_max_len() const { return _max_len; }
bool FmtInfo::has_max_len() const { return _max_len != LONG_MAX; }
// Bounds the fill loops, however large the maximum length is.
long FmtInfo::get_field_len() const { return std::min(_max_len, MAX_FIELD_LEN); }
int FmtInfo::get_base() const { return _base; }
int FmtInfo::get_nbr_decimals() const { return _nbr_decimals; }
int FmtInfo::get_group_size() const { return _group_size; }
int FmtInfo::get_exp_size() const { return _exp_size; }
int FmtInfo::get_justify_mode() const { return _justify_mode; }
FmtInfo::FloatMode FmtInfo::get_float_mode() const { return _float_mode; }
int FmtInfo::get_case_mode() const { return _case_mode; }
int FmtInfo::get_sign_mode() const { return _sign_mode; }
char FmtInfo::get_whitespace() const { return _whitespace; }
bool FmtInfo::has_zero_trail() const { return _zero_trail_flag; }
bool FmtInfo::is_truncated() const { return _trunc_flag; }

// Reads a number written as digits, as ! for the next unused parameter, or as $ followed by a
// parameter's index, counted from 1. With parameters 8 and 3, m!p! sets a maximum length of 8 and
// 3 decimals, while m$2 sets a maximum length of 3.
long FmtInfo::parse_parameter(ParserState& state)
{
	if (state._err != 0)
	{
		return 0;
	}
	if (state._pos >= state._opt_len)
	{
		state._err = -1;
		return 0;
	}
	char const c = state._opt_ptr[state._pos];
	if (c == '!')
	{
		++state._pos;
		if (state._param_index >= state._nbr_param)
		{
			state._err = -1;
			return 0;
		}
		long const val = state._param_ptr[state._param_index];
		++state._param_index;
		return val;
	}
	if (c == '$')
	{
		++state._pos;
		// The index may itself be any of the three forms. Each level consumes a character, so the
		// recursion ends with the option string at the latest.
		long const index = parse_parameter(state);
		if (state._err != 0)
		{
			return 0;
		}
		if (index < 1 || index > state._nbr_param)
		{
			state._err = -1;
			return 0;
		}
		return state._param_ptr[index - 1];
	}
	if (is_ascii_digit(c))
	{
		return parse_number(state);
	}
	state._err = -1;
	return 0;
}

long FmtInfo::parse_number(ParserState& state)
{
	if (state._err != 0)
	{
		return 0;
	}
	if (state._pos >= state._opt_len || !is_ascii_digit(state._opt_ptr[state._pos]))
	{
		state._err = -1;
		return 0;
	}
	long val = 0;
	while (state._pos < state._opt_len && is_ascii_digit(state._opt_ptr[state._pos]))
	{
		// Refused before multiplying, so val * 10 + 9 cannot overflow. It also keeps a number
		// written in digits below LONG_MAX, the mark for no limit.
		if (val >= LONG_MAX / 10)
		{
			state._err = -1;
			return 0;
		}
		val = val * 10 + (state._opt_ptr[state._pos] - '0');
		++state._pos;
	}
	return val;
}

// Looks ahead without consuming anything, so that an option can have an optional argument.
bool FmtInfo::is_parameter(ParserState const& state) const
{
	if (state._pos >= state._opt_len)
	{
		return false;
	}
	char const c = state._opt_ptr[state._pos];
	return c == '!' || c == '$' || is_ascii_digit(c);
}

void FmtInfo::parse_max_length_option(ParserState& state)
{
	long const val = parse_parameter(state);
	if (state._err == 0)
	{
		// A negative length counts as 0, which lets nothing of a string through.
		_max_len = (val < 0) ? 0 : val;
	}
}

void FmtInfo::parse_nbr_decimals_option(ParserState& state)
{
	long const val = parse_parameter(state);
	if (state._err == 0)
	{
		_nbr_decimals = int(std::clamp(val, 0L, MAX_FIELD_LEN));
	}
}

void FmtInfo::parse_group_size_option(ParserState& state)
{
	long const val = parse_parameter(state);
	if (state._err == 0)
	{
		// The group also sets the step of the exponent: a huge one would
		// move every digit in front of the point.
		_group_size = int(std::clamp(val, 0L, MAX_FIELD_LEN));
	}
}

void FmtInfo::parse_whitespace_option(ParserState& state)
{
	if (state._pos >= state._opt_len)
	{
		state._err = -1;
		return;
	}
	// Taken as it is, even if it is an option letter or a digit: w0 selects a zero fill, which the
	// number printers place after the sign.
	_whitespace = state._opt_ptr[state._pos];
	++state._pos;
}

void FmtInfo::parse_fp_disp_mode_option(ParserState& state, FloatMode mode)
{
	// Without an argument the size goes back to 0, undoing an earlier one; the exponent then takes
	// just the digits it needs.
	int exp_size = 0;
	if (is_parameter(state))
	{
		long const val = parse_parameter(state);
		if (state._err != 0)
		{
			return;
		}
		exp_size = int(std::clamp(val, 0L, MAX_FIELD_LEN));
	}
	_exp_size = exp_size;
	_float_mode = mode;
}

}  // namespace brn::txt::out
