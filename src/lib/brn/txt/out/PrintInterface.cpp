/*
 * Turns a format and its arguments into characters, scanning the format twice with one state
 * machine. print() or cat() runs the first scan to find the highest placeholder number; each arg()
 * then fills the next table slot, and once the count matches that number the second scan emits the
 * text through print_char(). Within that scan write_arg() parses a placeholder's options and hands
 * the stored value to the printer for its type. print() starts afresh, while cat() can continue
 * the previous text.
 */
#include "brn/txt/out/PrintInterface.h"

#include "brn/txt/out/ArgFloat.h"
#include "brn/txt/out/ArgInt.h"
#include "brn/txt/out/ArgString.h"
#include "brn/txt/out/FmtInfo.h"

#include <cxxabi.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>

namespace brn::txt::out
{

namespace
{

bool is_decimal_digit(char c)
{
	return c >= '0' && c <= '9';
}

// Placeholder numbers stop growing once they are out of range, so long digit
// runs cannot overflow; any number above 64 rejects the format anyway.
constexpr int NUMBER_CAP = 100000;

}  // namespace

PrintInterface& PrintInterface::print(char const* format_0)
{
	clear_state();
	do_reset();
	_append_flag = false;
	print_common(format_0);
	return *this;
}

// Skips clear_state() so that _begun_flag survives: after a completed text the new one is
// appended, while after a reset it starts with print_begin(). Arguments collected for an
// unfinished format are dropped.
PrintInterface& PrintInterface::cat(char const* format_0)
{
	_append_flag = true;
	print_common(format_0);
	return *this;
}

void PrintInterface::print_common(char const* format_0)
{
	_format_0 = (format_0 != nullptr) ? format_0 : "";
	_nbr_args_given = 0;
	int const nbr_needed = find_higher_arg_in_format_string();
	// An unfinished placeholder or a number above 64 drops the format, and for cat() the text
	// gathered before it too. Later arg() calls then write nothing, since the format pointer is
	// null.
	if (nbr_needed < 0 || nbr_needed > MAX_NBR_ARGS)
	{
		reset();
		return;
	}
	_nbr_args_needed = nbr_needed;
	// A format without placeholders needs no arg() call and is written here.
	write_if_complete();
}

PrintInterface& PrintInterface::arg(int const& val, long p1, long p2, long p3, long p4)
{
	// Integers are widened to 64 bits because write_arg() reads the same size back whichever
	// overload stored them.
	int64_t const v = val;
	arg_generic(&v, sizeof(v), ArgInfo::Type_INT, p1, p2, p3, p4);
	return *this;
}

PrintInterface& PrintInterface::arg(unsigned int const& val, long p1, long p2, long p3, long p4)
{
	int64_t const v = int64_t(uint64_t(val));
	arg_generic(&v, sizeof(v), ArgInfo::Type_INT, p1, p2, p3, p4);
	return *this;
}

PrintInterface& PrintInterface::arg(long const& val, long p1, long p2, long p3, long p4)
{
	int64_t const v = val;
	arg_generic(&v, sizeof(v), ArgInfo::Type_INT, p1, p2, p3, p4);
	return *this;
}

PrintInterface& PrintInterface::arg(unsigned long const& val, long p1, long p2, long p3, long p4)
{
	int64_t const v = int64_t(uint64_t(val));
	arg_generic(&v, sizeof(v), ArgInfo::Type_INT, p1, p2, p3, p4);
	return *this;
}

PrintInterface& PrintInterface::arg(long long const& val, long p1, long p2, long p3, long p4)
{
	int64_t const v = val;
	arg_generic(&v, sizeof(v), ArgInfo::Type_INT, p1, p2, p3, p4);
	return *this;
}

PrintInterface& PrintInterface::arg(unsigned long long const& val, long p1, long p2, long p3, long p4)
{
	int64_t const v = int64_t(uint64_t(val));
	arg_generic(&v, sizeof(v), ArgInfo::Type_INT, p1, p2, p3, p4);
	return *this;
}

PrintInterface& PrintInterface::arg(void const* val, long p1, long p2, long p3, long p4)
{
	int64_t const v = int64_t(reinterpret_cast<uintptr_t>(val));
	arg_generic(&v, sizeof(v), ArgInfo::Type_INT, p1, p2, p3, p4);
	return *this;
}

PrintInterface& PrintInterface::arg(double const& val, long p1, long p2, long p3, long p4)
{
	long double const v = val;
	arg_generic(&v, sizeof(v), ArgInfo::Type_FLOAT, p1, p2, p3, p4);
	return *this;
}

PrintInterface& PrintInterface::arg(long double const& val, long p1, long p2, long p3, long p4)
{
	arg_generic(&val, sizeof(val), ArgInfo::Type_FLOAT, p1, p2, p3, p4);
	return *this;
}

PrintInterface& PrintInterface::arg(char const* const& val, long p1, long p2, long p3, long p4)
{
	char const* const v = (val != nullptr) ? val : "";
	arg_generic(&v, sizeof(v), ArgInfo::Type_STRING, p1, p2, p3, p4);
	return *this;
}

PrintInterface& PrintInterface::arg(std::type_info const& val, long p1, long p2, long p3, long p4)
{
	// Type information objects last until the program ends, so keeping the address is enough.
	std::type_info const* const v = &val;
	arg_generic(&v, sizeof(v), ArgInfo::Type_TYPE_NAME, p1, p2, p3, p4);
	return *this;
}

void PrintInterface::reset()
{
	clear_state();
	do_reset();
}

bool PrintInterface::is_truncated() const
{
	return do_is_truncated();
}

long PrintInterface::get_string_len() const
{
	return do_get_string_len();
}

void PrintInterface::arg_generic(void const* val_ptr, long val_len, ArgInfo::Type type, long p1, long p2, long p3, long p4)
{
	if (_nbr_args_given >= MAX_NBR_ARGS)
	{
		return;
	}
	ArgInfo& info = _arg_arr[_nbr_args_given];
	info._type = type;
	std::memcpy(info._data, val_ptr, std::min<size_t>(size_t(val_len), sizeof(info._data)));
	info._param_arr[0] = p1;
	info._param_arr[1] = p2;
	info._param_arr[2] = p3;
	info._param_arr[3] = p4;
	++_nbr_args_given;
	write_if_complete();
}

void PrintInterface::write_if_complete()
{
	// Testing for equality makes the text come out once: with two arguments needed, a third arg()
	// raises the count to 3 and writes nothing.
	if (_format_0 == nullptr || _nbr_args_given != _nbr_args_needed)
	{
		return;
	}
	if (!(_begun_flag && _append_flag))
	{
		print_begin();
		_begun_flag = true;
	}
	scan_format_string(true);
	print_end();
}

int PrintInterface::find_higher_arg_in_format_string()
{
	return scan_format_string(false);
}

// Runs the format through four states and returns the highest placeholder number, so "%3%" alone
// needs three arguments. Sharing the code between the counting and writing passes keeps them in
// agreement on what a placeholder is.
int PrintInterface::scan_format_string(bool write_flag)
{
	enum State
	{
		State_TEXT,
		State_PERCENT,
		State_NUMBER,
		State_OPTIONS
	};
	State state = State_TEXT;
	int highest = 0;
	int number = 0;
	long opt_start = 0;
	for (long pos = 0; _format_0[pos] != '\0'; ++pos)
	{
		char const c = _format_0[pos];
		switch (state)
		{
		case State_TEXT:
			if (c == '%')
			{
				state = State_PERCENT;
			}
			else if (write_flag)
			{
				print_char(c);
			}
			break;
		case State_PERCENT:
			if (is_decimal_digit(c))
			{
				number = c - '0';
				state = State_NUMBER;
			}
			else
			{
				// "%%" gives one percent sign, while a percent sign before another non-digit is
				// kept with it, so "5% off" prints unchanged.
				if (write_flag)
				{
					print_char('%');
					if (c != '%')
					{
						print_char(c);
					}
				}
				state = State_TEXT;
			}
			break;
		case State_NUMBER:
			if (is_decimal_digit(c))
			{
				number = (number >= NUMBER_CAP) ? NUMBER_CAP : number * 10 + (c - '0');
			}
			else
			{
				highest = std::max(highest, number);
				if (c == '%')
				{
					if (write_flag)
					{
						write_arg(number - 1, pos, 0);
					}
					state = State_TEXT;
				}
				else
				{
					// For "%1m2rw0x%" the options start at position 2 and the closing percent sign
					// is at 8, giving write_arg() a length of 6.
					opt_start = pos;
					state = State_OPTIONS;
				}
			}
			break;
		case State_OPTIONS:
			if (c == '%')
			{
				if (write_flag)
				{
					write_arg(number - 1, opt_start, pos - opt_start);
				}
				state = State_TEXT;
			}
			break;
		}
	}
	// A format that ends inside a placeholder, such as "50%", is reported as -1.
	return (state == State_TEXT) ? highest : -1;
}

void PrintInterface::write_arg(int index, long opt_pos, long opt_len)
{
	// Placeholder 0 names no argument.
	if (index < 0 || index >= _nbr_args_given || index >= MAX_NBR_ARGS)
	{
		return;
	}
	ArgInfo const& info = _arg_arr[index];
	FmtInfo fmt;
	// Options in error leave this placeholder empty; the text around it is still written.
	if (fmt.parse_options(_format_0 + opt_pos, opt_len, info._param_arr, NBR_PARAMS) != 0)
	{
		return;
	}
	switch (info._type)
	{
	case ArgInfo::Type_INT:
	{
		long long val = 0;
		std::memcpy(&val, info._data, sizeof(val));
		ArgInt printer(*this, fmt);
		printer.print(val);
		break;
	}
	case ArgInfo::Type_FLOAT:
	{
		long double val = 0;
		std::memcpy(&val, info._data, sizeof(val));
		ArgFloat printer(*this, fmt);
		printer.print(val);
		break;
	}
	case ArgInfo::Type_STRING:
	{
		char const* val = nullptr;
		std::memcpy(&val, info._data, sizeof(val));
		ArgString printer(*this, fmt);
		printer.print(val);
		break;
	}
	case ArgInfo::Type_TYPE_NAME:
	{
		std::type_info const* type_ptr = nullptr;
		std::memcpy(&type_ptr, info._data, sizeof(type_ptr));
		// The demangler reallocates whatever buffer it is given, so it gets
		// none and its own allocation is freed here.
		int status = 0;
		char* const demangled_ptr = abi::__cxa_demangle(type_ptr->name(), nullptr, nullptr, &status);
		// If demangling fails, the name is printed as type_info gives it.
		char const* const name_0 = (status == 0 && demangled_ptr != nullptr) ? demangled_ptr : type_ptr->name();
		ArgString printer(*this, fmt);
		printer.print(name_0);
		std::free(demangled_ptr);
		break;
	}
	}
}

void PrintInterface::clear_state()
{
	// The argument table needs no clearing: with a count of zero, its old records are not read.
	_format_0 = nullptr;
	_nbr_args_needed = 0;
	_nbr_args_given = 0;
	_append_flag = false;
	_begun_flag = false;
}

}  // namespace brn::txt::out
