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

namespace
{

// Besides the delimiters, what the reader treats as syntax outside quotes:
// its other word separators, the carriage return it drops, the quote, the
// three tokens, and two slashes (checked apart).
char const reader_syntax_0[] = { '\b', '\v', '\r', '"', '=', '{', '}', '\0' };

bool needs_quotes(std::string const& text)
{
	return text.empty()
		|| text.find_first_of(ConfKeyStreamInterface::_lexeme_delimiter_list_0) != std::string::npos
		|| text.find_first_of(reader_syntax_0) != std::string::npos
		|| text.find("//") != std::string::npos;
}

}  // namespace

int ConfKeyStreamInterface::write_string_to_string(std::string& str, Context& /*ctx*/, std::string const& text) const
{
	if (text.find_first_of(std::string("\n\0", 2)) != std::string::npos)
	{
		return Err_NOT_REPRESENTABLE;
	}
	if (!needs_quotes(text))
	{
		str += text;
		return 0;
	}
	str += '"';
	for (const char c : text)
	{
		str += c;
		if (c == '"')
		{
			str += '"';
		}
	}
	str += '"';
	return 0;
}

}  // namespace basic
