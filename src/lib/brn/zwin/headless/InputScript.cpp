/*
 * Reads a script into a list of checked steps, so that the code playing them needs no checks of
 * its own for ranges or encoding. load_file collects the bytes and passes them to parse_text,
 * which takes one line at a time, splits it into words and tests the arguments with the helpers
 * above it. Both empty the step list first, and it is filled again only when the whole text has
 * been accepted. On failure the caller gets an error code and a message.
 */
#include "brn/zwin/headless/InputScript.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace brn::zwin
{

namespace
{

// A whole integer word within [lo, hi].
bool to_int(std::string const& w, long lo, long hi, long& val)
{
	// Twelve characters are ample for the ranges used here, and longer words are refused before
	// any conversion.
	if (w.empty() || w.size() > 12)
	{
		return false;
	}
	char* end_ptr = nullptr;
	errno = 0;
	const long v = std::strtol(w.c_str(), &end_ptr, 10);
	// The end pointer has to reach the end of the word, so "12px" is refused rather than read as
	// 12. val is written on success only.
	if (errno != 0 || end_ptr == w.c_str() || *end_ptr != '\0' || v < lo || v > hi)
	{
		return false;
	}
	val = v;
	return true;
}

bool to_point(std::string const& wx, std::string const& wy, int& x, int& y)
{
	long vx = 0;
	long vy = 0;
	// Both words are converted before x and y are written, so a bad second word leaves the two
	// untouched.
	if (! to_int(wx, -InputScript::MAX_COORD, InputScript::MAX_COORD, vx)
	 || ! to_int(wy, -InputScript::MAX_COORD, InputScript::MAX_COORD, vy))
	{
		return false;
	}
	x = int(vx);
	y = int(vy);
	return true;
}

// Whole UTF-8 sequences, shortest form, no surrogates, no control characters.
bool is_text(std::string const& txt)
{
	for (size_t i = 0; i < txt.size(); )
	{
		const unsigned char c = static_cast<unsigned char>(txt [i]);
		if (c < 0x80)
		{
			if (c < 0x20 || c == 0x7F)
			{
				return false;
			}
			++ i;
			continue;
		}
		// Zero marks a byte that cannot start a sequence, such as a stray continuation byte. The
		// length check then keeps the loop below from reading past the end of a cut-off sequence.
		const int len = ((c >> 5) == 0x6) ? 2 : ((c >> 4) == 0xE) ? 3 : ((c >> 3) == 0x1E) ? 4 : 0;
		if (len == 0 || i + size_t(len) > txt.size())
		{
			return false;
		}
		uint32_t cp = c & (0xFFu >> (len + 1));
		for (int k = 1; k < len; ++k)
		{
			const unsigned char cc = static_cast<unsigned char>(txt [i + size_t(k)]);
			if ((cc & 0xC0) != 0x80)
			{
				return false;
			}
			cp = (cp << 6) | (cc & 0x3F);
		}
		// Smallest code point that needs each length, indexed by that length. C0 80 decodes to 0,
		// which is below 0x80 for two bytes, so this overlong form is refused. The last range in
		// the test holds the control characters 0x80 to 0x9F.
		static const uint32_t min_cp [5] = { 0, 0, 0x80, 0x800, 0x10000 };
		if (cp < min_cp [len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || (cp >= 0x80 && cp < 0xA0))
		{
			return false;
		}
		i += size_t(len);
	}
	return ! txt.empty();
}

// A name of printable ASCII without blanks.
bool is_name(std::string const& txt)
{
	// Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
	// 0x7E.
	return ! txt.empty() && txt.size() <= 255
		&& std::all_of(txt.begin(), txt.end(), [] (char c) { return c > 0x20 && c < 0x7F; });
}

// [ctrl+][shift+][alt+]<keysym name>, modifiers in any order.
bool to_key(std::string const& key_text, int64_t& keysym, uint32_t& modifiers)
{
	modifiers = 0;
	std::string rest = key_text;
	for (;;)
	{
		const size_t plus = rest.find('+');
		// A plus sign at either end of the rest stops the loop and then fails the character test
		// below. The plus key is therefore written by its keysym name, "plus".
		if (plus == std::string::npos || plus == 0 || plus + 1 >= rest.size())
		{
			break;
		}
		const std::string mod = rest.substr(0, plus);
		const uint32_t mask = (mod == "ctrl") ? InputScript::MOD_CTRL : (mod == "shift") ? InputScript::MOD_SHIFT
			: (mod == "alt") ? InputScript::MOD_ALT : 0;
		// Unknown and repeated modifiers are both refused. "ctrl+shift+Tab" takes two rounds and
		// ends with modifiers 4 | 1 = 5 and "Tab" as the rest.
		if (mask == 0 || (modifiers & mask) != 0)
		{
			return false;
		}
		modifiers |= mask;
		rest.erase(0, plus + 1);
	}
	if (rest.empty() || rest.size() > 32
	 || ! std::all_of(rest.begin(), rest.end(), [] (char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
	{
		return false;
	}
	const KeySym sym = XStringToKeysym(rest.c_str());
	if (sym == NoSymbol)
	{
		return false;
	}
	keysym = int64_t(sym);
	return true;
}

}  // namespace

int InputScript::parse_text(std::string const& text, std::string& err_msg)
{
	_step_arr.clear();
	if (text.size() > MAX_FILE_SIZE)
	{
		err_msg = "the script is too large";
		return Err_TOO_LARGE;
	}
	std::vector<Step> parsed;
	std::istringstream in(text);
	std::string line;
	int line_nbr = 0;
	// Takes line_nbr by reference, so the message names the line being read at the time of the
	// call.
	auto fail = [&] (int code, char const* what) {
		err_msg = "line " + std::to_string(line_nbr) + ": " + what;
		return code;
	};
	while (std::getline(in, line))
	{
		++ line_nbr;
		if (! line.empty() && line.back() == '\r')
		{
			line.pop_back();
		}
		// The same white space as the word split below.
		const size_t start = line.find_first_not_of(" \t\n\v\f\r");
		if (start == std::string::npos || line [start] == '#')
		{
			continue;
		}
		if (parsed.size() >= MAX_STEPS)
		{
			return fail(Err_TOO_LARGE, "too many steps");
		}
		std::istringstream words(line);
		std::vector<std::string> w { std::istream_iterator<std::string>(words), std::istream_iterator<std::string>() };
		// There is at least one word, because blank lines were skipped above by the same notion of
		// white space.
		std::string const& cmd = w [0];
		const size_t nbr_args = w.size() - 1;
		Step step;
		step._line = line_nbr;
		if (cmd == "move" || cmd == "press" || cmd == "release")
		{
			if (nbr_args != 2 || ! to_point(w [1], w [2], step._x, step._y))
			{
				return fail(Err_SYNTAX, "expected: move|press|release <x> <y>");
			}
			step._op = (cmd == "move") ? Op_MOVE : (cmd == "press") ? Op_PRESS : Op_RELEASE;
			// The primary button; for a move the value is not used.
			step._value = 1;
			parsed.push_back(step);
		}
		else if (cmd == "click")
		{
			long button = 1;
			if (nbr_args < 2 || nbr_args > 3 || ! to_point(w [1], w [2], step._x, step._y)
			 || (nbr_args == 3 && ! to_int(w [3], 1, 3, button)))
			{
				return fail(Err_SYNTAX, "expected: click <x> <y> [button 1 to 3]");
			}
			// One line gives two steps with the same _line, which InputPlayer relies on to keep
			// them together after an await.
			step._value = button;
			step._op = Op_PRESS;
			parsed.push_back(step);
			step._op = Op_RELEASE;
			parsed.push_back(step);
		}
		else if (cmd == "wheel")
		{
			long steps = 0;
			if (nbr_args != 3 || ! to_point(w [1], w [2], step._x, step._y)
			 || ! to_int(w [3], -MAX_WHEEL, MAX_WHEEL, steps) || steps == 0)
			{
				return fail(Err_SYNTAX, "expected: wheel <x> <y> <steps, not 0, at most 100 either way>");
			}
			step._op = Op_WHEEL;
			step._value = steps;
			parsed.push_back(step);
		}
		else if (cmd == "type")
		{
			// The text starts after the one blank that follows the word.
			const size_t text_pos = start + 5;
			if (text_pos > line.size() || line [start + 4] != ' ' || ! is_text(line.substr(text_pos))
			 || line.size() - text_pos > MAX_TEXT_LEN)
			{
				return fail(Err_SYNTAX, "expected: type <UTF-8 text without control characters, at most 4096 bytes>");
			}
			step._op = Op_TYPE;
			step._text = line.substr(text_pos);
			parsed.push_back(step);
		}
		else if (cmd == "await")
		{
			// Five letters and one blank. As with typed text, the pattern may itself contain
			// blanks.
			const size_t text_pos = start + 6;
			if (text_pos >= line.size() || line [start + 5] != ' ' || ! is_text(line.substr(text_pos))
			 || line.size() - text_pos > MAX_TEXT_LEN)
			{
				return fail(Err_SYNTAX, "expected: await <path pattern, at most 4096 bytes>");
			}
			step._op = Op_AWAIT;
			step._text = line.substr(text_pos);
			parsed.push_back(step);
		}
		else if (cmd == "key")
		{
			if (nbr_args != 1 || ! to_key(w [1], step._value, step._modifiers))
			{
				return fail(Err_SYNTAX, "expected: key [ctrl+][shift+][alt+]<X keysym name>");
			}
			step._op = Op_KEY;
			parsed.push_back(step);
		}
		else if (cmd == "menu" || cmd == "snapshot")
		{
			if (nbr_args != 1 || ! is_name(w [1]))
			{
				return fail(Err_SYNTAX, "expected: menu <identifier> or snapshot <file.png>");
			}
			step._op = (cmd == "menu") ? Op_MENU : Op_SNAPSHOT;
			step._text = w [1];
			parsed.push_back(step);
		}
		else if (cmd == "close")
		{
			if (nbr_args != 0)
			{
				return fail(Err_SYNTAX, "expected: close");
			}
			step._op = Op_CLOSE;
			parsed.push_back(step);
		}
		else if (cmd == "frame")
		{
			char* end_ptr = nullptr;
			// Without exactly one argument end_ptr stays null, and the first test below fails
			// before it is dereferenced. strtod also accepts "inf" and "nan", hence the isfinite
			// test.
			const double t = (nbr_args == 1) ? std::strtod(w [1].c_str(), &end_ptr) : -1;
			if (nbr_args != 1 || end_ptr == w [1].c_str() || *end_ptr != '\0' || ! std::isfinite(t)
			 || t < 0 || t > MAX_TIME_S)
			{
				return fail(Err_RANGE, "expected: frame <seconds from 0 to 86400>");
			}
			step._op = Op_FRAME;
			step._time_s = t;
			parsed.push_back(step);
		}
		else
		{
			return fail(Err_SYNTAX, "unknown step");
		}
	}
	// Reached only when every line was accepted; an early return drops the steps parsed so far.
	_step_arr = std::move(parsed);
	return Err_OK;
}

int InputScript::load_file(std::string const& path, std::string& err_msg)
{
	_step_arr.clear();
	std::ifstream in(path, std::ios::binary);
	if (! in)
	{
		err_msg = "cannot read " + path;
		return Err_FILE;
	}
	std::string content;
	char buf [4096];
	// A short last block makes read fail but still leaves its bytes in buf. A file of 5000 bytes
	// gives 4096, then 904 through gcount, then 0, which ends the loop. The size test inside stops
	// an oversized file early.
	while (in.read(buf, sizeof(buf)) || in.gcount() > 0)
	{
		content.append(buf, size_t(in.gcount()));
		if (content.size() > MAX_FILE_SIZE)
		{
			err_msg = "the script is too large";
			return Err_TOO_LARGE;
		}
	}
	return parse_text(content, err_msg);
}

bool InputScript::has_frames() const
{
	return std::any_of(_step_arr.begin(), _step_arr.end(), [] (Step const& s) { return s._op == Op_FRAME; });
}

}  // namespace brn::zwin
