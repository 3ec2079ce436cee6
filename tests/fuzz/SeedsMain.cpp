// Writes the seeds of every target, made by the project's own writers, into
// <folder>/<target>/seed_<n>.
#include "fuzz/FuzzFile.h"
#include "fuzz/Targets.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
		return 2;
	}
	// Writers that keep settings go to the scratch folder.
	::setenv("HOME", plx_fuzz::get_scratch_dir().c_str(), 1);
	for (plx_fuzz::Target const* t : plx_fuzz::get_all_targets())
	{
		const std::filesystem::path dir = std::filesystem::path(argv[1]) / t->name;
		std::filesystem::create_directories(dir);
		int n = 0;
		for (plx_fuzz::Bytes const& seed : t->make_seeds())
		{
			std::ofstream f(dir / ("seed_" + std::to_string(n++)), std::ios::binary | std::ios::trunc);
			f.write(reinterpret_cast<char const*>(seed.data()), std::streamsize(seed.size()));
		}
		std::printf("%s: %d seeds\n", t->name, n);
	}
	return 0;
}
