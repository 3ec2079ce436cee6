/*
 * Makes the folder given on the command line, then has the sample set written there for a 44100 Hz
 * rate, exiting with 2 on wrong usage and 1 on failure.
 */
#include "SampleSet.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

// sample_maker <folder>: writes the plug-in's own sample set into folder.
int main(int argc, char* argv[])
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: sample_maker <folder>\n");
		return 2;
	}
	std::error_code ec;
	// An existing folder leaves ec clear, so a rerun goes on.
	std::filesystem::create_directories(argv[1], ec);
	if (ec)
	{
		std::fprintf(stderr, "sample_maker: %s: %s\n", argv[1], ec.message().c_str());
		return 1;
	}
	std::string err;
	if (sample_maker::write_sample_set(argv[1], 44100, err) != 0)
	{
		std::fprintf(stderr, "sample_maker: %s\n", err.c_str());
		return 1;
	}
	return 0;
}
