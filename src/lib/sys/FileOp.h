/*
 * Declares static path helpers that keep no state. Functions with "port" in their name work on the
 * escaped form, apart from the two conversions, which go between both.
 */
#pragma once

#include <string>

namespace sys
{

// Operations on '/' paths and on the portable path form stored in presets,
// banks and settings: every delimiter written "^/", every '^' written "^^".
class FileOp
{
public:
	static constexpr char FILE_DELIMITER = '/';
	// The extractors search for FILE_DELIMITER but conv_path_port_to_sys writes this one, so the
	// two must stay equal for portable paths to split.
	static constexpr char FILE_DELIMITER_ALT = '/';
	static constexpr char FILE_PORT_ESC = '^';
	static constexpr char FILE_PORT_DELIM = '/';

	static bool is_delimiter(int c);
	static bool is_delimiter_port(char const* p);

	static std::string conv_path_sys_to_port(std::string const& path);
	static std::string conv_path_port_to_sys(std::string const& path);

	static bool compare_pathname(std::string const& a, std::string const& b);
	static bool compare_pathname_port(std::string const& a, std::string const& b);

	static std::string extract_filename(std::string const& path);
	static std::string extract_pathname(std::string const& path);
	static std::string extract_filename_port(std::string const& path);
	static std::string extract_pathname_port(std::string const& path);

	static bool is_existing(std::string const& path);

	FileOp() = delete;

private:
	// Defined in the .cpp, which is enough because only members there use it.
	template <class EQ>
	static bool compare_bytes(std::string const& a, std::string const& b, EQ eq);
};

}  // namespace sys
