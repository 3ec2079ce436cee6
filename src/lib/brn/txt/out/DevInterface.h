#pragma once

namespace brn::txt::out
{

// Character sink of the formatter. Argument printers only call print_char; the
// formatter's front brackets a whole text (or an appended piece) with
// print_begin and print_end.
class DevInterface
{
public:
	virtual ~DevInterface() = default;

	virtual void print_begin() = 0;
	virtual void print_char(char c) = 0;
	virtual void print_end() = 0;
};

}  // namespace brn::txt::out
