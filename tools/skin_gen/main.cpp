// Draws every picture and font of an editor and installs them as the
// bundle's "apic2" resources.
//
//   skin_gen <edition1|edition2> <bundle Resources folder>
//            [--fonts <DejaVu folder>] [--sheet <contact sheet.png>]

#include "ContactSheet.h"
#include "SkinInstaller.h"
#include "SkinSet.h"

#include <cstdio>
#include <exception>
#include <string>

namespace
{

// Returns 2, the exit status for a bad command line, so that main can return it directly; a failed
// run gives 1.
int usage()
{
	std::fputs("usage: skin_gen <edition1|edition2> <Resources folder>"
	           " [--fonts <folder>] [--sheet <file.png>]\n", stderr);
	return 2;
}

}  // namespace

int main(int argc, char** argv)
{
	// The program name and two positional arguments make 3, and each option adds a pair, so a
	// valid argc is odd: a trailing --sheet without its file gives 4 and is refused here.
	if (argc < 3 || (argc % 2) != 1)
	{
		return usage();
	}
	std::string const edition = argv [1];
	std::string const resources = argv [2];
	std::string font_dir = "/usr/share/fonts/truetype/dejavu";
	std::string sheet;
	// When an option is repeated, the last value wins.
	for (int k = 3; k + 1 < argc; k += 2)
	{
		std::string const opt = argv [k];
		if (opt == "--fonts")
		{
			font_dir = argv [k + 1];
		}
		else if (opt == "--sheet")
		{
			sheet = argv [k + 1];
		}
		else
		{
			return usage();
		}
	}
	skin_gen::Edition const* ed = nullptr;
	if (edition == "edition1")
	{
		ed = &skin_gen::edition_1();
	}
	else if (edition == "edition2")
	{
		ed = &skin_gen::edition_2();
	}
	else
	{
		return usage();
	}
	try
	{
		std::printf("skin_gen: drawing the %d pictures and %d fonts of %s\n", ed->nbr_pic, ed->nbr_font,
			edition.c_str());
		// The set is complete in memory before the installer runs, so an error in a table or a
		// font ends the run ahead of any installing.
		std::vector<skin_gen::SkinResource> const set = skin_gen::make_skin_set(*ed, font_dir);
		skin_gen::install_skin_set(resources, set);
		std::printf("skin_gen: installed %zu resources in %s/apic2\n", set.size(), resources.c_str());
		if (!sheet.empty())
		{
			skin_gen::write_png(skin_gen::make_contact_sheet(set), sheet);
		}
	}
	catch (std::exception const& e)
	{
		std::fprintf(stderr, "skin_gen: %s; the previous set stays in place\n", e.what());
		return 1;
	}
	return 0;
}
