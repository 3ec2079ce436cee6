// mip_maker <folder> <sample file>...: writes the mip levels of each sample
// file into folder, as <file name>.mips, for the plug-in to read in place of
// building them.

#include "MipMaker.h"

#include "dsp/SplMipFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char* argv[])
{
	if (argc < 3)
	{
		std::fprintf(stderr, "usage: mip_maker <folder> <sample file>...\n");
		return 2;
	}
	std::error_code ec;
	std::filesystem::create_directories(argv[1], ec);
	if (ec)
	{
		std::fprintf(stderr, "mip_maker: %s: %s\n", argv[1], ec.message().c_str());
		return 1;
	}
	for (int i = 2; i < argc; ++i)
	{
		std::string const src = argv[i];
		std::string const dst = std::string(argv[1]) + "/" + std::filesystem::path(src).filename().string()
		                      + dsp::SplMipFile::EXTENSION;
		std::string err;
		if (mip_maker::write_mip_file(src, dst, err) != 0)
		{
			std::fprintf(stderr, "mip_maker: %s\n", err.c_str());
			return 1;
		}
	}
	return 0;
}
