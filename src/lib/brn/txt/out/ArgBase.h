#pragma once

namespace brn::txt::out
{

class DevInterface;
class FmtInfo;

// Common part of the argument printers: the device, the settings and the "#"
// fallback for values that do not fit their field.
class ArgBase
{
public:
	ArgBase(DevInterface& output, FmtInfo const& fmt);
	virtual ~ArgBase() = default;

	ArgBase(ArgBase const& other) = delete;
	ArgBase& operator=(ArgBase const& other) = delete;

	DevInterface& use_output();
	FmtInfo const& use_fmt() const;
	void set_displayable(bool flag);
	bool is_displayable() const;

	// A full field of "#" under justification keeps the field's width.
	void print_not_displayable_value();

protected:
	// Digit d as a character under the settings' case (upper unless case 2).
	char conv_digit_to_char(int digit) const;

private:
	DevInterface& _output;
	FmtInfo const& _fmt;
	bool _displayable_flag = true;
};

}  // namespace brn::txt::out
