/*
 * Keeps the rules for names and comments that keys share, and guards the writing of a key. Names
 * are checked on construction and on renaming, and comments are brought onto one line. Writing
 * refuses an empty name before the subclass produces its text, and write_name() refuses names that
 * the reader would not take back.
 */
#include "basic/ConfKeyInterface.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace basic
{

// The closing NUL is needed, as find_first_of() takes this as a C string.
char const ConfKeyInterface::_keypath_delimiter_list_0[] = { '/', '\\', '\0' };

ConfKeyInterface::ConfKeyInterface(std::string const& name)
:	_name(name)
{
	check_name_throw();
}

void ConfKeyInterface::set_name(std::string const& name)
{
	_name = name;
	check_name_throw();
}

void ConfKeyInterface::set_comment(std::string const& comment)
{
	_comment = comment;
	check_and_correct_comment();
}

// Comments are written on the key's own line: a line feed would break the form.
void ConfKeyInterface::check_and_correct_comment()
{
	std::replace(_comment.begin(), _comment.end(), '\n', ' ');
}

bool ConfKeyInterface::check_name(std::string const& name)
{
	// An empty name passes; it is refused only when the key is written.
	return name.find_first_of(_keypath_delimiter_list_0) == std::string::npos;
}

void ConfKeyInterface::check_name_throw() const
{
	if (!check_name(_name))
	{
		throw std::runtime_error("basic::ConfKeyInterface::check_name_throw() : Invalid name.");
	}
}

std::string ConfKeyInterface::mangle_name(std::string const& name)
{
	std::string mangled = name;
	for (char& c : mangled)
	{
		// Plain ranges keep the result independent of the locale. The name a-b 1 becomes a_b_1, so
		// different names can give the same result.
		const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
		if (!alnum)
		{
			c = '_';
		}
	}
	return mangled;
}

int ConfKeyInterface::do_write_to_string(std::string& str, Context& ctx) const
{
	if (_name.empty())
	{
		throw std::runtime_error("basic::ConfKeyInterface::do_write_to_string() : Key can't be anonymous.");
	}
	return do_cki_write_to_string(str, ctx);
}

// A name "=" is never read as a name, and inside a block a name "}" closes
// the block instead.
int ConfKeyInterface::write_name(std::string& str, Context& ctx) const
{
	if (_name == "=" || (_name == "}" && ctx.get_indent_level() > 0))
	{
		return Err_NOT_REPRESENTABLE;
	}
	return write_string_to_string(str, ctx, _name);
}

std::ostream& operator<<(std::ostream& os, ConfKeyInterface const& key)
{
	// Built in full first, so an exception for an empty name leaves the stream untouched.
	std::string text;
	key.write_to_string(text);
	os << text;
	return os;
}

}  // namespace basic
