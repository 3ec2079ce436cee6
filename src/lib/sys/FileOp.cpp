/*
 * Converts paths between the '/' form and the escaped portable form, and compares and splits them.
 * The portable extractors convert to the '/' form, split there and convert back, so the escape
 * rules live only in the two conversions. Splitting is plain text work; only is_existing touches
 * the disk.
 */
#include "sys/FileOp.h"

#include <cctype>
#include <fstream>

namespace sys
{

bool FileOp::is_delimiter(int c)
{
	return c == FILE_DELIMITER || c == FILE_DELIMITER_ALT;
}

bool FileOp::is_delimiter_port(char const* p)
{
	// The second byte is read only after an escape, so a pointer to a string's terminator is
	// acceptable.
	return p[0] == FILE_PORT_ESC && p[1] == FILE_PORT_DELIM;
}

std::string FileOp::conv_path_sys_to_port(std::string const& path)
{
	std::string port;
	// The extra quarter is only a guess at the escapes needed; the string still grows beyond it.
	port.reserve(path.size() + path.size() / 4);
	for (const char c : path)
	{
		// For example "a/b^c" becomes "a^/b^^c".
		if (is_delimiter(static_cast<unsigned char>(c)))
		{
			port += FILE_PORT_ESC;
			port += FILE_PORT_DELIM;
		}
		else if (c == FILE_PORT_ESC)
		{
			port += FILE_PORT_ESC;
			port += FILE_PORT_ESC;
		}
		else
		{
			port += c;
		}
	}
	return port;
}

// An escape followed by anything but '/' or '^' is dropped with that byte;
// an unescaped '/' is an ordinary name character and is kept.
std::string FileOp::conv_path_port_to_sys(std::string const& path)
{
	std::string sys_path;
	sys_path.reserve(path.size());
	// Set while an escape awaits its second byte; an escape ending the path is therefore dropped.
	bool esc_flag = false;
	for (const char c : path)
	{
		if (esc_flag)
		{
			esc_flag = false;
			if (c == FILE_PORT_DELIM)
			{
				sys_path += FILE_DELIMITER_ALT;
			}
			else if (c == FILE_PORT_ESC)
			{
				sys_path += FILE_PORT_ESC;
			}
		}
		else if (c == FILE_PORT_ESC)
		{
			esc_flag = true;
		}
		else
		{
			sys_path += c;
		}
	}
	return sys_path;
}

template <class EQ>
bool FileOp::compare_bytes(std::string const& a, std::string const& b, EQ eq)
{
	if (a.size() != b.size())
	{
		return false;
	}
	for (size_t i = 0; i < a.size(); ++i)
	{
		// The casts keep bytes above 127 from reaching std::tolower as negative values, which it
		// does not accept.
		if (!eq(static_cast<unsigned char>(a[i]), static_cast<unsigned char>(b[i])))
		{
			return false;
		}
	}
	return true;
}

bool FileOp::compare_pathname(std::string const& a, std::string const& b)
{
	return compare_bytes(a, b, [](int ca, int cb) {
		return std::tolower(ca) == std::tolower(cb) || (is_delimiter(ca) && is_delimiter(cb));
	});
}

bool FileOp::compare_pathname_port(std::string const& a, std::string const& b)
{
	return compare_bytes(a, b, [](int ca, int cb) { return std::tolower(ca) == std::tolower(cb); });
}

std::string FileOp::extract_filename(std::string const& path)
{
	// A path ending in the delimiter gives an empty name.
	const auto pos = path.rfind(FILE_DELIMITER);
	return (pos == std::string::npos) ? path : path.substr(pos + 1);
}

// A path without any delimiter has no folder part.
std::string FileOp::extract_pathname(std::string const& path)
{
	const auto pos = path.rfind(FILE_DELIMITER);
	// "/a" also gives an empty folder, just like "a".
	return (pos == std::string::npos) ? std::string() : path.substr(0, pos);
}

std::string FileOp::extract_filename_port(std::string const& path)
{
	return conv_path_sys_to_port(extract_filename(conv_path_port_to_sys(path)));
}

std::string FileOp::extract_pathname_port(std::string const& path)
{
	return conv_path_sys_to_port(extract_pathname(conv_path_port_to_sys(path)));
}

bool FileOp::is_existing(std::string const& path)
{
	// Tests by opening for reading, so a file the process may not read counts as absent.
	std::ifstream file(path, std::ios::binary);
	return file.is_open();
}

}  // namespace sys
