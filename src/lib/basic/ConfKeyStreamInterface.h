#pragma once

#include <string>

namespace basic
{

// Anything of the settings tree that has a text form.
class ConfKeyStreamInterface
{
public:
	// A text the reader could not give back as it is: it holds a NUL or a
	// line feed, or it would be read as one of the tokens "=", "{", "}"
	// where a name or value stands.
	static constexpr int Err_NOT_REPRESENTABLE = -1026;

	// Writer state passed down the tree: the indent level, 3 spaces a level.
	class Context
	{
	public:
		void inc_indent_level() { ++_indent_level; }
		void dec_indent_level() { --_indent_level; }
		int get_indent_level() const { return _indent_level; }
		std::string get_indent_string() const;

	private:
		int _indent_level = 0;
	};

	virtual ~ConfKeyStreamInterface() = default;

	int write_to_string(std::string& str) const;
	int write_to_string(std::string& str, Context& ctx) const;
	// Appends one name or string value, in double quotes when it holds
	// anything the reader gives a meaning to; a double quote inside is
	// doubled. Err_NOT_REPRESENTABLE for a NUL or a line feed, which no
	// quoting carries through the line-based reader.
	int write_string_to_string(std::string& str, Context& ctx, std::string const& text) const;

	// The separators that make the writer quote a text; the rest of the
	// reader's syntax is quoted too.
	static char const _lexeme_delimiter_list_0[];

private:
	virtual int do_write_to_string(std::string& str, Context& ctx) const = 0;
};

}  // namespace basic
