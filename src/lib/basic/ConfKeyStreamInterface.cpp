#include "basic/ConfKeyStreamInterface.h"

#include "basic/str_fnc.h"

namespace basic
{

char const ConfKeyStreamInterface::_lexeme_delimiter_list_0[] = { ' ', '\t', '\n', ',', '\0' };

std::string ConfKeyStreamInterface::Context::get_indent_string() const
{
	return gen_string(' ', 3L * _indent_level);
}

int ConfKeyStreamInterface::write_to_string(std::string& str) const
{
	Context ctx;
	return write_to_string(str, ctx);
}

int ConfKeyStreamInterface::write_to_string(std::string& str, Context& ctx) const
{
	return do_write_to_string(str, ctx);
}

// There is no escape character: quotes keep separators inside one lexeme and
// nothing else.
int ConfKeyStreamInterface::write_string_to_string(std::string& str, Context& /*ctx*/, std::string const& text) const
{
	if (text.empty())
	{
		str += "\"\"";
	}
	else if (text.find_first_of(_lexeme_delimiter_list_0) != std::string::npos)
	{
		str += '"';
		str += text;
		str += '"';
	}
	else
	{
		str += text;
	}
	return 0;
}

}  // namespace basic
