// Writes "apic2" picture and font resources for the bundle.
//
//   apic_writer picture <opaque8|opaque24|alpha8|alpha24> <in.png> <out.apic>
//   apic_writer font <mask|multicolor> <font file> <pixel height> <out.apic>
//                    [--last <code>] [--color <RRGGBB>]

#include "ApicWriter.h"
#include "FontRenderer.h"
#include "PictureMaker.h"
#include "PngReader.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace
{

int usage()
{
	std::fputs("usage: apic_writer picture <opaque8|opaque24|alpha8|alpha24> <in.png> <out.apic>\n"
	           "       apic_writer font <mask|multicolor> <font file> <pixel height> <out.apic>"
	           " [--last <code>] [--color <RRGGBB>]\n", stderr);
	return 2;
}

// The whole text must be a number: "12x" and "" are refused. A value too large for long comes back
// clamped to its limit, which the callers' range checks then reject.
bool parse_int(long& val, char const* txt, int base)
{
	char* end_ptr = nullptr;
	val = std::strtol(txt, &end_ptr, base);
	return end_ptr != txt && *end_ptr == '\0';
}

// An argc of 5 is the program, the command and its three arguments. Reading and converting finish
// before write_file starts, so a bad image leaves the output untouched.
int run_picture(int argc, char** argv)
{
	apic_writer::PictureKind kind;
	if (argc != 5 || !apic_writer::parse_picture_kind(kind, argv [2]))
	{
		return usage();
	}
	apic_writer::write_file(argv [4], apic_writer::make_picture(apic_writer::read_png(argv [3]), kind));
	return 0;
}

// The five fixed arguments come first, then options in pairs from argv [6] on. Everything is
// parsed before the font is opened.
int run_font(int argc, char** argv)
{
	if (argc < 6)
	{
		return usage();
	}
	apic_writer::FontRequest req;
	std::string const kind = argv [2];
	if (kind != "mask" && kind != "multicolor")
	{
		return usage();
	}
	req.kind = (kind == "mask") ? apic_writer::FontKind::MASK : apic_writer::FontKind::MULTICOLOR;
	req.font_path = argv [3];
	long val = 0;
	if (!parse_int(val, argv [4], 10) || val < 1 || val > 1000)
	{
		return usage();
	}
	req.pixel_height = int(val);
	for (int k = 6; k < argc; k += 2)
	{
		std::string const opt = argv [k];
		// An option at the very end has no value to read.
		if (k + 1 >= argc)
		{
			return usage();
		}
		// A value that is malformed or out of range fails the condition and ends in the usage
		// branch, like an unknown option. When an option is repeated, the last one counts.
		if (opt == "--last" && parse_int(val, argv [k + 1], 10) && val >= 0 && val <= 255)
		{
			req.last_code = int(val);
		}
		else if (opt == "--color" && parse_int(val, argv [k + 1], 16) && val >= 0 && val <= 0xFFFFFF)
		{
			req.color = static_cast<unsigned long>(val);
		}
		else
		{
			return usage();
		}
	}
	apic_writer::write_file(argv [5], apic_writer::render_font(req));
	return 0;
}

}  // namespace

// The exit status is 0 on success, 1 when the work throws and 2 for a wrong command line.
int main(int argc, char** argv)
{
	if (argc < 2)
	{
		return usage();
	}
	try
	{
		std::string const cmd = argv [1];
		if (cmd == "picture")
		{
			return run_picture(argc, argv);
		}
		if (cmd == "font")
		{
			return run_font(argc, argv);
		}
		return usage();
	}
	catch (std::exception const& e)
	{
		std::fprintf(stderr, "apic_writer: %s\n", e.what());
		return 1;
	}
}
