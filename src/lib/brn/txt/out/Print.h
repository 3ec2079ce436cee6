/*
 * Gives PrintInterface a growing string as its device: the base decides when characters arrive,
 * and readers get a reference to the string that later texts and resets change.
 */
#pragma once

#include "brn/txt/out/PrintInterface.h"

#include <string>

namespace brn::txt::out
{

// Formatter that collects its text in a std::string.
class Print : public PrintInterface
{
public:
	Print() = default;
	~Print() override = default;

	void print_begin() override;
	void print_char(char c) override;
	void print_end() override;

	operator std::string const&() const;
	std::string const& get_str() const;

private:
	void do_reset() override;
	bool do_is_truncated() const override;
	long do_get_string_len() const override;

	std::string _str;
};

}  // namespace brn::txt::out
