/*
 * Walks the resource folder, opens the files with FreeType and maps the PostScript name of a
 * file's first face to its path. The constructor does this through the calling thread's library;
 * on an unregistered thread nothing is indexed. After that get only searches the map, with a
 * special path for the fallback name.
 */
#include "brn/zwin/freetype/FontResources.h"

#include "brn/sys/ResourceLoader.h"
#include "brn/zgeo/Constants.h"
#include "brn/zwin/freetype/FTLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "brn/zlog/LogMsg.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace brn::zwin
{

namespace
{

// What the application's resources carry in place of the fallback face.
constexpr char const* FALLBACK_FACE = "DejaVuSans";

bool is_font_name(std::string const& path)
{
	const size_t dot = path.find_last_of('.');
	if (dot == std::string::npos)
	{
		return false;
	}
	std::string ext = path.substr(dot + 1);
	std::transform(ext.begin(), ext.end(), ext.begin(), [] (char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
	return ext == "ttf" || ext == "otf" || ext == "ttc";
}

}  // namespace

FontResources::FontResources()
{
	add_folder(sys::ResourceLoader::use_instance().get_base_path());
}

void FontResources::add_folder(std::string const& dir)
{
	if (dir.empty())
	{
		return;
	}
	std::vector<std::string> path_list;
	std::error_code ec;
	std::filesystem::recursive_directory_iterator it(dir, ec);
	// An error in opening or stepping ends the walk without throwing; the paths found so far are
	// still added.
	for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
	{
		if (it->is_regular_file(ec))
		{
			path_list.push_back(it->path().string());
		}
	}
	// Directory order is unspecified. Sorting settles which file wins a shared name: of a/x.ttf
	// and b/x.ttf, the second.
	std::sort(path_list.begin(), path_list.end());
	for (auto const& path : path_list)
	{
		add_file(path);
	}
}

void FontResources::add_file(std::string const& path)
{
	FT_Library lib = FTLibrary::use_instance().get();
	if (lib == nullptr || path.size() >= MAX_PATH_LEN)
	{
		return;
	}
	FT_Face face = nullptr;
	if (FT_New_Face(lib, path.c_str(), 0, &face) != 0)
	{
		// The resources hold pictures and scripts too: only a file named as a
		// font counts as a damaged one.
		if (is_font_name(path))
		{
			BRN_ZLOG(zlog::Debugger::Level_ERROR, "FontResources : the font file %1% is damaged: it is left out", path.c_str());
			_damaged_arr.push_back(path);
		}
		return;
	}
	// The name belongs to the face, so it is copied into the map before the face is closed.
	char const* name_0 = FT_Get_Postscript_Name(face);
	if (name_0 != nullptr)
	{
		Result& entry = _font_map[name_0];
		entry = Result();
		entry._path = path;
	}
	FT_Done_Face(face);
}

FontResources::Result const* FontResources::get(std::string const& postscript_name) const
{
	auto it = _font_map.find(postscript_name);
	if (it != _font_map.end() || postscript_name != zgeo::Constants::_default_font_0)
	{
		return (it == _font_map.end()) ? nullptr : &it->second;
	}
	// lower_bound gives the exact name or the next one in order: DejaVuSans-Bold passes the
	// ten-character prefix test, while DejaVuSerif does not and the first face in the map is
	// taken.
	it = _font_map.lower_bound(FALLBACK_FACE);
	if (it == _font_map.end() || it->first.compare(0, std::strlen(FALLBACK_FACE), FALLBACK_FACE) != 0)
	{
		it = _font_map.begin();
	}
	return (it == _font_map.end()) ? nullptr : &it->second;
}

}  // namespace brn::zwin
