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

	// True when content is a string with exactly this text. The reader takes
	// "=", "{" and "}" back as tokens even from between quotes, so the
	// writers check where such a string would stand.
	static bool is_text(ConfKeyContentInterface const& content, char const* text_0);

private:
	int do_write_to_string(std::string& str, Context& ctx) const override;
	ConfKeyContentInterface* do_clone() const override;

	std::string _text;
};

}  // namespace basic
