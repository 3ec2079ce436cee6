/*
 * Turns settings text into a tree of keys in two stages. read_lexemes() drops comments, checks
 * quotes and brace depth, and fills the member list of lexemes; the recursive readers then walk
 * that list by index, each moving pos past what it consumed. Look-ahead chooses the kind of key
 * first, and the reader for that kind relies on the same positions. Each create_key() call
 * replaces the lexemes of the call before.
 */
#include "basic/ConfKeyFactory.h"

#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "basic/str_fnc.h"

#include <algorithm>
#include <memory>

namespace basic
{

namespace
{

// Word separators of the reader; the comma is not one of them.
char const reader_separators[] = { ' ', '\n', '\t', '\b', '\v', '\0' };

// Appends the words of one line as parse_line() cuts them (separators divide
// words, a double quote ends the word it touches, a pair of quotes makes one
// word of all between them), except that two quotes in a row inside a pair
// stand for one quote: the writer's escape. The line ends at a NUL.
void split_line(std::vector<std::string>& lexemes, std::string const& line)
{
	// Without a NUL, find() gives npos, the largest size_t, and the line size wins.
	const size_t end = std::min(line.size(), line.find('\0'));
	std::string word;
	bool word_flag = false;
	size_t pos = 0;
	while (pos < end)
	{
		const char c = line[pos];
		++pos;
		// For ab"c""d"e the opening quote ends the word ab, the doubled quote adds one quote, and
		// the next one closes the pair: the words are ab, c"d and e.
		if (c == '"')
		{
			if (word_flag)
			{
				lexemes.push_back(word);
			}
			word.clear();
			bool closed_flag = false;
			while (pos < end && !closed_flag)
			{
				if (line[pos] != '"')
				{
					word += line[pos];
					++pos;
				}
				else if (pos + 1 < end && line[pos + 1] == '"')
				{
					word += '"';
					pos += 2;
				}
				else
				{
					closed_flag = true;
					++pos;
				}
			}
			// A closed pair with nothing inside still counts as a word, which lets an empty value
			// be read.
			if (closed_flag || !word.empty())
			{
				lexemes.push_back(word);
			}
			word.clear();
			word_flag = false;
		}
		else if (is_delimiter(c, reader_separators))
		{
			if (word_flag)
			{
				lexemes.push_back(word);
				word.clear();
				word_flag = false;
			}
		}
		else
		{
			word += c;
			word_flag = true;
		}
	}
	if (word_flag)
	{
		lexemes.push_back(word);
	}
}

}  // namespace

ConfKeyFactory ConfKeyFactory::_instance;

ConfKeyFactory& ConfKeyFactory::get_instance()
{
	return _instance;
}

ConfKeyInterface* ConfKeyFactory::create_key(std::string const& text)
{
	if (read_lexemes(text) != 0)
	{
		// The finer lexer code is folded into one here; read_lexemes() itself returns it.
		_last_error = Err_LEXER;
		return nullptr;
	}
	// Text of blanks and comments gives null without an error, so callers need the last error to
	// tell this from a failure.
	if (_lexeme_list.empty())
	{
		_last_error = Err_OK;
		return nullptr;
	}
	std::unique_ptr<ConfKeyInterface> key(create_and_identify_key(0));
	if (!key)
	{
		_last_error = Err_NO_KEY;
		return nullptr;
	}
	long pos = 0;
	int ret_val = read_key(key.get(), pos);
	// The text may hold one top-level key only. Anything after it is an error, yet the key already
	// read is still returned.
	if (ret_val == 0 && pos < long(_lexeme_list.size()))
	{
		ret_val = Err_NO_KEY;
	}
	_last_error = ret_val;
	return key.release();
}

int ConfKeyFactory::read_lexemes(std::string const& text)
{
	_lexeme_list.clear();
	int ret_val = 0;
	long nesting = 0;
	size_t line_beg = 0;
	while (ret_val == 0 && line_beg < text.size())
	{
		size_t line_end = text.find('\n', line_beg);
		line_end = (line_end == std::string::npos) ? text.size() : line_end + 1;

		std::string kept;
		// Quotes must close on their own line, whereas the brace depth runs on over the whole
		// text.
		bool quote_flag = false;
		for (size_t i = line_beg; i < line_end && ret_val == 0; ++i)
		{
			const char c = text[i];
			if (c == '"')
			{
				// The quotes stay in for split_line(), which needs them to cut words. A doubled
				// quote flips the flag twice and so leaves it unchanged.
				quote_flag = !quote_flag;
				kept += c;
			}
			else if (quote_flag)
			{
				kept += c;
			}
			else if (c == '/' && i + 1 < line_end && text[i + 1] == '/')
			{
				break;
			}
			else if (c == '=' || c == '{' || c == '}')
			{
				nesting += (c == '{') ? 1 : (c == '}') ? -1 : 0;
				if (nesting < 0)
				{
					ret_val = Err_LEX_CLOSE;
				}
				else if (nesting > MAX_NESTING)
				{
					ret_val = Err_LEX_OPEN;
				}
				// The added blanks make the token a word of its own: a={b} is cut into a, =, {, b
				// and }.
				kept += ' ';
				kept += c;
				kept += ' ';
			}
			else if (c != '\r')
			{
				kept += c;
			}
		}
		if (ret_val == 0 && quote_flag)
		{
			ret_val = Err_LEX_QUOTE;
		}
		if (ret_val == 0)
		{
			split_line(_lexeme_list, kept);
		}
		line_beg = line_end;
	}
	if (nesting > 0)
	{
		ret_val = Err_LEX_OPEN;
	}
	return ret_val;
}

bool ConfKeyFactory::is_lexeme(long pos, char const* lexeme) const
{
	return pos >= 0 && pos < long(_lexeme_list.size()) && _lexeme_list[pos] == lexeme;
}

ConfKeyInterface* ConfKeyFactory::create_and_identify_key(long pos) const
{
	if (get_nbr_left(pos) < 3 || !is_lexeme(pos + 1, "=") || is_lexeme(pos, "=") || is_lexeme(pos + 2, "="))
	{
		return nullptr;
	}
	// In a = { b = 1 } the lexeme at pos + 4 is "=", so the key is a block; a = { b c } is a list.
	// An empty pair of braces has too few lexemes or no "=" there and becomes a list as well.
	if (get_nbr_left(pos) >= 5 && is_lexeme(pos + 2, "{") && is_lexeme(pos + 4, "="))
	{
		return new ConfKeyMulti(_lexeme_list[pos]);
	}
	return new ConfKeyData(_lexeme_list[pos]);
}

ConfKeyContentInterface* ConfKeyFactory::create_and_identify_content(long pos) const
{
	if (get_nbr_left(pos) < 1)
	{
		return nullptr;
	}
	if (is_lexeme(pos, "{"))
	{
		return new ConfKeyContentMulti;
	}
	return new ConfKeyContentString;
}

int ConfKeyFactory::read_key(ConfKeyInterface* key_ptr, long& pos) const
{
	if (auto* data = dynamic_cast<ConfKeyData*>(key_ptr))
	{
		return read_key_data(*data, pos);
	}
	if (auto* multi = dynamic_cast<ConfKeyMulti*>(key_ptr))
	{
		return read_key_multi(*multi, pos);
	}
	// A null pointer fails both casts and ends here too.
	return Err_UNKNOWN_KIND;
}

int ConfKeyFactory::read_key_data(ConfKeyData& key, long& pos) const
{
	const long beg = pos;
	// Steps over the name and "=" to the value.
	pos = beg + 2;
	if (get_nbr_left(beg) < 3)
	{
		return Err_DATA_VALUE;
	}
	const bool list_flag = is_lexeme(pos, "{");
	if (list_flag && get_nbr_left(pos) < 2)
	{
		return Err_DATA_VALUE;
	}
	std::unique_ptr<ConfKeyContentInterface> content;
	if (list_flag)
	{
		content = std::make_unique<ConfKeyContentMulti>();
	}
	else
	{
		content = std::make_unique<ConfKeyContentString>();
	}
	const int ret_val = read_content(content.get(), pos);
	// Stored even when the read failed, so the key keeps the items read up to the error.
	key.set_content(*content);
	return ret_val;
}

int ConfKeyFactory::read_key_multi(ConfKeyMulti& key, long& pos) const
{
	const long beg = pos;
	// Steps over the name, "=" and "{": with the key at 0, the first child starts at 3.
	pos = beg + 3;
	if (get_nbr_left(beg) < 4)
	{
		return Err_MULTI;
	}
	for (;;)
	{
		if (is_lexeme(pos, "}"))
		{
			++pos;
			return 0;
		}
		// A child takes at least three lexemes, and the closing brace of this block is the fourth.
		if (get_nbr_left(pos) < 4)
		{
			return Err_MULTI;
		}
		std::unique_ptr<ConfKeyInterface> child(create_and_identify_key(pos));
		if (!child)
		{
			return Err_MULTI;
		}
		const int ret_val = read_key(child.get(), pos);
		if (ret_val != 0)
		{
			return ret_val;
		}
		// Only a child read without error is added; those before a failing one stay in the key.
		key.push_back(*child);
	}
}

int ConfKeyFactory::read_content(ConfKeyContentInterface* content_ptr, long& pos) const
{
	if (auto* str = dynamic_cast<ConfKeyContentString*>(content_ptr))
	{
		return read_content_string(*str, pos);
	}
	if (auto* list = dynamic_cast<ConfKeyContentMulti*>(content_ptr))
	{
		return read_content_multi(*list, pos);
	}
	return Err_UNKNOWN_KIND;
}

int ConfKeyFactory::read_content_string(ConfKeyContentString& content, long& pos) const
{
	if (get_nbr_left(pos) < 1)
	{
		return Err_STRING_MISSING;
	}
	// Takes whatever lexeme stands here; the callers have dealt with braces beforehand.
	content.set_text(_lexeme_list[pos]);
	++pos;
	return 0;
}

int ConfKeyFactory::read_content_multi(ConfKeyContentMulti& content, long& pos) const
{
	const long beg = pos;
	pos = beg + 1;
	if (get_nbr_left(beg) < 2)
	{
		return Err_LIST;
	}
	for (;;)
	{
		if (is_lexeme(pos, "}"))
		{
			++pos;
			return 0;
		}
		// One lexeme for the item and one for the closing brace; this also means that the item
		// created below is not null.
		if (get_nbr_left(pos) < 2)
		{
			return Err_LIST;
		}
		std::unique_ptr<ConfKeyContentInterface> item(create_and_identify_content(pos));
		const int ret_val = read_content(item.get(), pos);
		if (ret_val != 0)
		{
			return ret_val;
		}
		content.push_back(*item);
	}
}

}  // namespace basic
