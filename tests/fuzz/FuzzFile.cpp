/*
 * Gives path-based readers a per-process scratch folder; the path, write and read helpers all
 * reach it through get_scratch_dir(), whose first call creates it.
 */
#include "fuzz/FuzzFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

namespace plx_fuzz
{

namespace
{

std::string make_scratch_dir()
{
	char const* tmp_0 = std::getenv("TMPDIR");
	std::string templ = std::string((tmp_0 != nullptr && tmp_0[0] != '\0') ? tmp_0 : "/tmp") + "/plx_fuzz_XXXXXX";
	// mkdtemp overwrites the six X in place, so templ must be a writable buffer ending in them.
	if (::mkdtemp(templ.data()) == nullptr)
	{
		throw std::runtime_error("fuzz: no scratch folder");
	}
	// Static because a captureless atexit handler can't reach templ; constructed before the
	// handler is registered, so it is destroyed only after the handler has run.
	static std::string remove_at_exit;
	remove_at_exit = templ;
	std::atexit([] {
		std::error_code ec;
		std::filesystem::remove_all(remove_at_exit, ec);
	});
	return templ;
}

}  // namespace

std::string const& get_scratch_dir()
{
	static const std::string dir = make_scratch_dir();
	return dir;
}

std::string scratch_path(char const* name_0)
{
	return get_scratch_dir() + "/" + name_0;
}

std::string write_scratch_file(char const* name_0, uint8_t const* data_ptr, size_t len)
{
	const std::string path = scratch_path(name_0);
	std::FILE* f = std::fopen(path.c_str(), "wb");
	if (f != nullptr)
	{
		// Empty input still leaves an empty file, replacing any earlier content under that name.
		if (len > 0)
		{
			std::fwrite(data_ptr, 1, len, f);
		}
		std::fclose(f);
	}
	return path;
}

Bytes read_scratch_file(std::string const& path)
{
	std::ifstream f(path, std::ios::binary);
	return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace plx_fuzz
