#include "ArtSet.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

// pinst_art <Resources folder> <DejaVu folder> <licence text>: draws every
// picture of Setvane's pages into the folder.
int main(int argc, char* argv[])
{
	if (argc != 4)
	{
		std::fprintf(stderr, "usage: pinst_art <resources folder> <font folder> <licence.txt>\n");
		return 2;
	}
	std::ifstream in(argv [3], std::ios::binary);
	if (! in)
	{
		std::fprintf(stderr, "pinst_art: cannot read %s\n", argv [3]);
		return 1;
	}
	std::ostringstream text;
	text << in.rdbuf();
	try
	{
		pinst_art::ArtSet art(argv [2], text.str());
		std::string err;
		if (! art.write(argv [1], err))
		{
			std::fprintf(stderr, "pinst_art: %s\n", err.c_str());
			return 1;
		}
	}
	catch (std::exception const& e)
	{
		std::fprintf(stderr, "pinst_art: %s\n", e.what());
		return 1;
	}
	return 0;
}
