#pragma once

#include "basic/ConfKeyContentInterface.h"

#include <string>

namespace basic
{

class ConfKeyContentString : public ConfKeyContentInterface
{
public:
	ConfKeyContentString() = default;
	explicit ConfKeyContentString(std::string const& text) : _text(text) {}
	ConfKeyContentString(ConfKeyContentString const& other) = default;
	~ConfKeyContentString() override = default;

	std::string const& get_text() const { return _text; }
	void set_text(std::string const& text) { _text = text; }

private:
	int do_write_to_string(std::string& str, Context& ctx) const override;
	ConfKeyContentInterface* do_clone() const override;

	std::string _text;
};

}  // namespace basic
