#pragma once

#include <string>
#include <vector>

namespace basic
{

class ConfKeyContentInterface;
class ConfKeyContentMulti;
class ConfKeyContentString;
class ConfKeyData;
class ConfKeyInterface;
class ConfKeyMulti;

// Reads the settings text form back into a key. The text is first cut into
// lexemes (comments, quotes and braces handled there; two quotes in a row
// inside quotes stand for one), then keys and values are recognised on the
// lexemes. Not thread-safe: one reader at a time.
class ConfKeyFactory
{
public:
	enum Err
	{
		Err_OK = 0,
		Err_NO_KEY = -1015,
		Err_STRING_MISSING = -1016,
		Err_LIST = -1017,
		Err_DATA_VALUE = -1018,
		Err_MULTI = -1019,
		Err_LEXER = -1020,
		Err_LEX_QUOTE = -1021,
		Err_LEX_CLOSE = -1022,
		Err_LEX_OPEN = -1023,
		Err_UNKNOWN_KIND = -1024
	};

	// Deepest brace nesting read. Each level is one more recursion of the
	// reader and one more copy of all beneath it; settings stay far below.
	static constexpr long MAX_NESTING = 256;

	ConfKeyFactory() = default;
	virtual ~ConfKeyFactory() = default;

	static ConfKeyFactory& get_instance();

	// The key belongs to the caller; it may be half-read when the last error
	// is not 0. Throws on a key name holding a key-path delimiter.
	ConfKeyInterface* create_key(std::string const& text);
	int get_last_error() const { return _last_error; }

	int read_lexemes(std::string const& text);
	std::vector<std::string> const& get_lexemes() const { return _lexeme_list; }

	ConfKeyInterface* create_and_identify_key(long pos) const;
	ConfKeyContentInterface* create_and_identify_content(long pos) const;

	int read_key(ConfKeyInterface* key_ptr, long& pos) const;
	int read_key_data(ConfKeyData& key, long& pos) const;
	int read_key_multi(ConfKeyMulti& key, long& pos) const;
	int read_content(ConfKeyContentInterface* content_ptr, long& pos) const;
	int read_content_string(ConfKeyContentString& content, long& pos) const;
	int read_content_multi(ConfKeyContentMulti& content, long& pos) const;

private:
	long get_nbr_left(long pos) const { return long(_lexeme_list.size()) - pos; }
	bool is_lexeme(long pos, char const* lexeme) const;

	static ConfKeyFactory _instance;

	std::vector<std::string> _lexeme_list;
	int _last_error = 0;
};

}  // namespace basic
