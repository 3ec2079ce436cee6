#include "basic/ConfKeyContentString.h"

namespace basic
{

int ConfKeyContentString::do_write_to_string(std::string& str, Context& ctx) const
{
	return write_string_to_string(str, ctx, _text);
}

ConfKeyContentInterface* ConfKeyContentString::do_clone() const
{
	return new ConfKeyContentString(*this);
}

}  // namespace basic
