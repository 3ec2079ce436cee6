/*
 * Supplies the process-wide path conventions, with '/' as the one delimiter, and simplifies paths
 * as text, without consulting the disk. A path is split at delimiters, ".." pops the last kept
 * component, and the rest is joined again.
 */
#include "brn/sys/FilesystemSpec.h"

#include <vector>

namespace brn::sys
{

namespace
{

constexpr wchar_t DIR_DELIMITER = L'/';

}  // namespace

FilesystemSpec& FilesystemSpec::use_instance()
{
	static FilesystemSpec instance;
	return instance;
}

bool FilesystemSpec::is_dir_delimiter(wchar_t c) const
{
	return c == DIR_DELIMITER;
}

wchar_t FilesystemSpec::get_default_dir_delimiter() const
{
	return DIR_DELIMITER;
}

int FilesystemSpec::simplify_path(std::string& path) const
{
	const char delim = char(DIR_DELIMITER);
	std::vector<std::string> comp_arr;
	size_t start = 0;
	for (;;)
	{
		const size_t end = path.find(delim, start);
		// For the last component end is npos; substr clamps the oversized length to the end of the
		// string.
		const std::string comp = path.substr(start, end - start);
		if (comp == "..")
		{
			if (comp_arr.empty())
			{
				return Err_ABOVE_ROOT;
			}
			// In "/a/../b" this pops "a" but keeps the empty component before the first '/', so
			// the result is "//b".
			comp_arr.pop_back();
		}
		else if (comp != ".")
		{
			comp_arr.push_back(comp);
		}
		if (end == std::string::npos)
		{
			break;
		}
		start = end + 1;
	}

	std::string result;
	for (auto const& comp : comp_arr)
	{
		result += delim;
		result += comp;
	}
	path.swap(result);
	return 0;
}

}  // namespace brn::sys
