/*
 * Holds one text value, written through the shared string writer and copied by clone().
 */
#include "basic/ConfKeyContentString.h"

namespace basic
{

int ConfKeyContentString::do_write_to_string(std::string& str, Context& ctx) const
{
	return write_string_to_string(str, ctx, _text);
}

bool ConfKeyContentString::is_text(ConfKeyContentInterface const& content, char const* text_0)
{
	// A list gives a null pointer here and so matches no text.
	auto const* str_ptr = dynamic_cast<ConfKeyContentString const*>(&content);
	return str_ptr != nullptr && str_ptr->_text == text_0;
}

ConfKeyContentInterface* ConfKeyContentString::do_clone() const
{
	return new ConfKeyContentString(*this);
}

}  // namespace basic
