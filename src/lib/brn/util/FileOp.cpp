/*
 * Splits and trims paths by scanning back from their end for directory delimiters.
 */
#include "brn/util/FileOp.h"

#include "brn/sys/FilesystemSpec.h"

namespace brn::util
{

namespace
{

bool is_delim(char c)
{
	// Going through unsigned char keeps a byte of 0x80 or above from turning negative where char
	// is signed and widening to an unrelated character.
	return sys::FilesystemSpec::use_instance().is_dir_delimiter(wchar_t(static_cast<unsigned char>(c)));
}

}  // namespace

void FileOp::split_path_fname(std::string& dir, std::string& fname, std::string const& path)
{
	size_t pos = path.size();
	while (pos > 0 && !is_delim(path [pos - 1]))
	{
		--pos;
	}
	// The path may be one of the outputs.
	std::string name = path.substr(pos);
	dir = path.substr(0, pos);
	fname.swap(name);
}

std::string FileOp::remove_terminal_delim(std::string const& path)
{
	size_t len = path.size();
	// With '/' as delimiter, "a//" gives "a"; an empty path stays empty.
	while (len > 1 && is_delim(path [len - 1]))
	{
		--len;
	}
	return path.substr(0, len);
}

}  // namespace brn::util
