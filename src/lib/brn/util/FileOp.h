#pragma once

#include <string>

namespace brn::util
{

// Path strings split and trimmed at the platform's directory delimiter.
class FileOp
{
public:
	// At the last delimiter: the folder part keeps it, the name part is what
	// follows (empty for a path that ends with one). Without a delimiter the
	// folder part is empty and the name part the whole path.
	static void split_path_fname(std::string& dir, std::string& fname, std::string const& path);

	// Trailing delimiters removed, but never the first character: "/" stays "/".
	static std::string remove_terminal_delim(std::string const& path);

	FileOp() = delete;
};

}  // namespace brn::util
