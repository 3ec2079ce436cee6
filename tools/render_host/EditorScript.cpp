/*
 * Turns an editor script into a flat list of plain commands, from a string or from a file read
 * under a size limit. Each line is stripped of its comment, split into words, checked and
 * expanded, so a click becomes a press and a release. Commands gather in a local list that
 * replaces the stored one only once the whole text has parsed; a failure on any line leaves the
 * stored list empty.
 */
#include "EditorScript.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace render_host
{

namespace
{

// Bytes from 0x80 up pass, as the cast keeps them from counting as negative; control characters
// and names over 255 bytes do not.
bool is_name(std::string const& txt)
{
	if (txt.empty() || txt.size() > 255)
	{
		return false;
	}
	for (char c : txt)
	{
		if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
		{
			return false;
		}
	}
	return true;
}

// A whole integer word within [lo, hi].
bool to_int(std::string const& w, int lo, int hi, int& val)
{
	char* end_ptr = nullptr;
	long const v = std::strtol(w.c_str(), &end_ptr, 10);
	// Trailing characters fail, as in 12px. A number too big for long comes back from strtol as
	// its limit and falls to the range test. val is untouched on failure.
	if (w.empty() || end_ptr == w.c_str() || *end_ptr != '\0' || v < lo || v > hi)
	{
		return false;
	}
	val = int(v);
	return true;
}

bool to_coord(std::string const& w, int& val)
{
	return to_int(w, -EditorScript::MAX_COORD, EditorScript::MAX_COORD, val);
}

}  // namespace

int EditorScript::parse_text(std::string const& text, std::string& err_msg)
{
	_cmd_arr.clear();
	std::vector<Command> parsed;
	std::istringstream in(text);
	std::string line;
	int line_nbr = 0;
	auto fail = [&] (int code, char const* what) {
		err_msg = "line " + std::to_string(line_nbr) + ": " + what;
		return code;
	};
	auto add = [&] (Op op, int x, int y, int a, std::string const& name) {
		parsed.push_back(Command { op, x, y, a, name });
	};
	while (std::getline(in, line))
	{
		++line_nbr;
		// Without a '#', find gives npos and substr keeps the whole line. A '#' inside a word cuts
		// it too, so names cannot hold one.
		std::istringstream words(line.substr(0, line.find('#')));
		std::vector<std::string> w { std::istream_iterator<std::string>(words), std::istream_iterator<std::string>() };
		if (w.empty())
		{
			continue;
		}
		// Keeps room for the longest expansion, a drag of 1000 steps making 1003 commands, before
		// the line's command is known. Any further command is refused once more than 98996 are
		// gathered.
		if (parsed.size() + MAX_STEPS + 4 > MAX_COMMANDS)
		{
			return fail(Err_TOO_LARGE, "too many commands");
		}
		std::string const& cmd = w[0];
		size_t const nbr_args = w.size() - 1;
		int x = 0;
		int y = 0;
		// Stays 1 when down, up or click names no button.
		int a = 1;
		if (cmd == "move")
		{
			if (nbr_args != 2 || !to_coord(w[1], x) || !to_coord(w[2], y))
			{
				return fail(Err_SYNTAX, "expected: move <x> <y>");
			}
			add(Op_MOVE, x, y, 0, "");
		}
		else if (cmd == "moveby")
		{
			if (nbr_args != 2 || !to_coord(w[1], x) || !to_coord(w[2], y))
			{
				return fail(Err_SYNTAX, "expected: moveby <dx> <dy>");
			}
			add(Op_MOVE_BY, x, y, 0, "");
		}
		else if (cmd == "down" || cmd == "up" || cmd == "click")
		{
			if (nbr_args > 1 || (nbr_args == 1 && !to_int(w[1], 1, 7, a)))
			{
				return fail(Err_RANGE, "expected: down|up|click [button 1 to 7]");
			}
			if (cmd != "up")
			{
				add(Op_DOWN, 0, 0, a, "");
			}
			if (cmd != "down")
			{
				add(Op_UP, 0, 0, a, "");
			}
		}
		else if (cmd == "drag")
		{
			int x1 = 0;
			int y1 = 0;
			int steps = 10;
			if (nbr_args < 4 || nbr_args > 5 || !to_coord(w[1], x) || !to_coord(w[2], y)
			    || !to_coord(w[3], x1) || !to_coord(w[4], y1) || (nbr_args == 5 && !to_int(w[5], 1, MAX_STEPS, steps)))
			{
				return fail(Err_SYNTAX, "expected: drag <x0> <y0> <x1> <y1> [steps 1 to 1000]");
			}
			add(Op_MOVE, x, y, 0, "");
			add(Op_DOWN, 0, 0, 1, "");
			for (int s = 1; s <= steps; ++s)
			{
				// Multiplying before dividing puts the last step exactly on the end point: from 10
				// to 25 in 10 steps, x is 11 at step 1, 17 at step 5 and 25 at step 10. The
				// largest product, 32768 * 1000, fits an int.
				add(Op_MOVE, x + (x1 - x) * s / steps, y + (y1 - y) * s / steps, 0, "");
			}
			add(Op_UP, 0, 0, 1, "");
		}
		else if (cmd == "wheel")
		{
			static char const* const dir_arr[] = { "up", "down", "left", "right" };
			int button = 0;
			// With a wrong argument count the loop does not run, so w[1] is not read and button
			// stays 0, which marks the error; "left" gives 4 + 2 = 6.
			for (int d = 0; d < 4 && nbr_args == 1; ++d)
			{
				button = (w[1] == dir_arr[d]) ? 4 + d : button;
			}
			if (button == 0)
			{
				return fail(Err_SYNTAX, "expected: wheel up|down|left|right");
			}
			add(Op_DOWN, 0, 0, button, "");
			add(Op_UP, 0, 0, button, "");
		}
		else if (cmd == "keydown" || cmd == "keyup" || cmd == "key")
		{
			if (nbr_args != 1 || !is_name(w[1]))
			{
				return fail(Err_SYNTAX, "expected: key <keysym name>");
			}
			if (cmd != "keyup")
			{
				add(Op_KEY_DOWN, 0, 0, 0, w[1]);
			}
			if (cmd != "keydown")
			{
				add(Op_KEY_UP, 0, 0, 0, w[1]);
			}
		}
		else if (cmd == "wait")
		{
			if (nbr_args != 1 || !to_int(w[1], 0, MAX_WAIT_MS, a))
			{
				return fail(Err_RANGE, "expected: wait <milliseconds 0 to 60000>");
			}
			add(Op_WAIT, 0, 0, a, "");
		}
		else if (cmd == "settle")
		{
			if (nbr_args != 1 || !to_int(w[1], 0, MAX_SETTLE, a))
			{
				return fail(Err_RANGE, "expected: settle <idle calls 0 to 60>");
			}
			add(Op_SETTLE, 0, 0, a, "");
		}
		else if (cmd == "snapshot")
		{
			int sw = 0;
			int sh = 0;
			// The count is tested first, so the words exist when they are read. Given sizes start
			// at 1 because 0 is kept for the whole window.
			if ((nbr_args != 1 && nbr_args != 5) || !is_name(w[1])
			    || (nbr_args == 5 && (!to_int(w[2], 0, MAX_COORD, x) || !to_int(w[3], 0, MAX_COORD, y)
			                          || !to_int(w[4], 1, MAX_COORD, sw) || !to_int(w[5], 1, MAX_COORD, sh))))
			{
				return fail(Err_SYNTAX, "expected: snapshot <file.png> [<x> <y> <w> <h>]");
			}
			parsed.push_back(Command { Op_SNAPSHOT, x, y, 0, w[1], sw, sh });
		}
		else if (cmd == "idle")
		{
			if (nbr_args != 1 || (w[1] != "on" && w[1] != "off"))
			{
				return fail(Err_SYNTAX, "expected: idle on|off");
			}
			add(Op_IDLE, 0, 0, (w[1] == "on") ? 1 : 0, "");
		}
		else if (cmd == "program" || cmd == "reopen")
		{
			bool const prog_flag = (cmd == "program");
			if (nbr_args != 1 || !to_int(w[1], prog_flag ? 0 : 1, prog_flag ? MAX_PROGRAM : MAX_STEPS, a))
			{
				return fail(Err_RANGE, prog_flag ? "expected: program <0 to 9999>" : "expected: reopen <1 to 1000>");
			}
			add(prog_flag ? Op_PROGRAM : Op_REOPEN, 0, 0, a, "");
		}
		else if (cmd == "cover" || cmd == "close" || cmd == "open" || cmd == "destroy")
		{
			if (nbr_args != 0)
			{
				return fail(Err_SYNTAX, "expected no argument");
			}
			add((cmd == "cover") ? Op_COVER : (cmd == "close") ? Op_CLOSE : (cmd == "open") ? Op_OPEN : Op_DESTROY,
			    0, 0, 0, "");
		}
		else
		{
			return fail(Err_SYNTAX, "unknown command");
		}
	}
	_cmd_arr = std::move(parsed);
	return Err_OK;
}

int EditorScript::load_file(std::string const& path, std::string& err_msg)
{
	_cmd_arr.clear();
	std::ifstream in(path, std::ios::binary);
	if (!in)
	{
		err_msg = "cannot read the file";
		return Err_FILE;
	}
	std::string content;
	char buf[4096];
	// The last, short read fails yet leaves its byte count in gcount, so its bytes are still
	// appended. Checking the size after each chunk stops a huge file at most 4096 bytes past the
	// limit.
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

}  // namespace render_host
