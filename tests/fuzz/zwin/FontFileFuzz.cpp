#include "fuzz/Targets.h"

#include "fuzz/FuzzFile.h"

#include "brn/zgeo/Point.h"
#include "brn/zwin/Glyph.h"
#include "brn/zwin/PixArgbLE.h"
#include "brn/zwin/TypescriptMeasure.h"
#include "brn/zwin/freetype/FTLibrary.h"
#include "brn/zwin/freetype/Font.h"
#include "brn/zwin/freetype/FontResources.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace plx_fuzz
{

namespace
{

// The faces the installer ships beside its pages.
char const* const seed_path_arr[] = {
	"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
	"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

constexpr int TILE = 64;

// The cases run on one thread, which holds the input thread's library from the
// first case until the process ends, and lets it go then, as the installer
// does when it quits.
class InputThreadLibrary
{
public:
	InputThreadLibrary() { brn::zwin::FTLibrary::use_instance().register_user_input_thread(); }
	~InputThreadLibrary() { brn::zwin::FTLibrary::use_instance().unregister_user_input_thread(); }
	InputThreadLibrary(InputThreadLibrary const&) = delete;
	InputThreadLibrary& operator=(InputThreadLibrary const&) = delete;
};

FT_Library use_library()
{
	static const InputThreadLibrary lib;
	return brn::zwin::FTLibrary::use_instance().get();
}

// The PostScript name FreeType gives the file, or "" when it is no face.
std::string probe_name(FT_Library lib, std::string const& path)
{
	FT_Face face = nullptr;
	if (FT_New_Face(lib, path.c_str(), 0, &face) != 0)
	{
		return std::string();
	}
	char const* name_0 = FT_Get_Postscript_Name(face);
	const std::string name = (name_0 != nullptr) ? name_0 : "";
	FT_Done_Face(face);
	return name;
}

// Input: a whole font file, found among the resources as the installer finds
// its faces. A face FreeType opens becomes a font whose metrics are finite;
// its glyphs are placed, measured and drawn within their tile.
void run(uint8_t const* data_ptr, size_t len)
{
	FT_Library lib = use_library();
	if (lib == nullptr)
	{
		return;
	}
	const std::string dir = scratch_path("font_file");
	std::error_code err;
	std::filesystem::remove_all(dir, err);
	std::filesystem::create_directory(dir, err);
	const std::string path = dir + "/face.ttf";
	FILE* f = std::fopen(path.c_str(), "wb");
	if (f == nullptr)
	{
		return;
	}
	std::fwrite(data_ptr, 1, len, f);
	std::fclose(f);
	const std::string name = probe_name(lib, path);
	brn::zwin::FontResources& res = brn::zwin::FontResources::use_instance();
	if (name.empty() || (res.get(name) != nullptr && res.get(name)->_in_memory_flag))
	{
		return;
	}
	// The name may be one that other fonts of this process answer to: its
	// own file is indexed again when the case ends.
	const std::string prev_path = (res.get(name) != nullptr) ? res.get(name)->_path : std::string();
	struct Restore
	{
		std::string const& _prev_path;
		std::string const& _path;
		~Restore()
		{
			if (! _prev_path.empty() && _prev_path != _path)
			{
				brn::zwin::FontResources::use_instance().add_folder(std::filesystem::path(_prev_path).parent_path().string());
			}
		}
	} restore { prev_path, path };
	res.add_folder(dir);
	require(res.get(name) != nullptr, "font file: an opened face is indexed by its name");

	std::unique_ptr<brn::zwin::Font> font;
	try
	{
		font = std::make_unique<brn::zwin::Font>(name, 14.0f);
	}
	catch (std::runtime_error const&)
	{
		return;   // FreeType opened the face once but not twice: no font
	}
	require(std::isfinite(font->get_ascent()) && std::isfinite(font->get_descent()) && std::isfinite(font->get_leading()),
	        "font file: finite line metrics");
	const char text[] = "Install Plexivo";
	std::vector<brn::zwin::Glyph> glyphs;
	float x = 0;
	for (char c : text)
	{
		brn::zwin::Glyph g;
		g._gid = font->get_gid(long(c));
		g._x = x;
		g._advance = 8;
		x += 8;
		glyphs.push_back(g);
	}
	brn::zwin::TypescriptMeasure measure;
	font->process_position(measure, glyphs, 0, glyphs.size());
	font->measure(measure, glyphs, 0, glyphs.size());
	std::vector<brn::zwin::PixArgbLE> tile(size_t(TILE) * TILE);
	for (auto const& g : glyphs)
	{
		require(std::isfinite(g._x), "font file: glyphs at finite places");
		font->render_glyph(tile.data(), TILE, TILE, TILE, g._gid, brn::zgeo::Point(8, 48));
	}
}

std::vector<Bytes> make_seeds()
{
	std::vector<Bytes> seeds;
	for (char const* path_0 : seed_path_arr)
	{
		FILE* f = std::fopen(path_0, "rb");
		if (f == nullptr)
		{
			continue;
		}
		Bytes b;
		unsigned char buf[65536];
		size_t n = 0;
		while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0)
		{
			b.insert(b.end(), buf, buf + n);
		}
		std::fclose(f);
		seeds.push_back(b);
	}
	return seeds;
}

}  // namespace

Target const font_file { "font_file", &run, &make_seeds };

}  // namespace plx_fuzz
