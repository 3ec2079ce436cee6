/*
 * Holds what the argument printers share: references to the device and the settings, which must
 * outlive the printer, and the fallback output.
 */
#include "brn/txt/out/ArgBase.h"

#include "brn/txt/out/DevInterface.h"
#include "brn/txt/out/FmtInfo.h"


namespace brn::txt::out
{

ArgBase::ArgBase(DevInterface& output, FmtInfo const& fmt)
:	_output(output)
,	_fmt(fmt)
{
}

DevInterface& ArgBase::use_output()
{
	return _output;
}

FmtInfo const& ArgBase::use_fmt() const
{
	return _fmt;
}

void ArgBase::set_displayable(bool flag)
{
	_displayable_flag = flag;
}

bool ArgBase::is_displayable() const
{
	return _displayable_flag;
}

void ArgBase::print_not_displayable_value()
{
	// With a maximum length of 5, a justified field gives #####, while mode 0 gives a single #. A
	// length of 0 prints nothing.
	if (_fmt.has_max_len() && _fmt.get_justify_mode() != 0)
	{
		for (long i = 0; i < _fmt.get_field_len(); ++i)
		{
			_output.print_char('#');
		}
	}
	else if (_fmt.get_max_len() != 0)
	{
		_output.print_char('#');
	}
}

char ArgBase::conv_digit_to_char(int digit) const
{
	// Digit characters are plain ASCII, so the case rule needs no locale call.
	if (digit < 10)
	{
		return static_cast<char>('0' + digit);
	}
	// Digit 11 gives b in case mode 2 and B otherwise.
	return static_cast<char>(((_fmt.get_case_mode() == 2) ? 'a' : 'A') + digit - 10);
}

}  // namespace brn::txt::out
