/*
 * Opens a font file with FreeType and wraps it as a cairo face, which use() sets on a context with
 * its size and options. The FreeType objects travel as user data on the cairo face, so cairo
 * decides when release_ft frees them.
 */
#include "LabelFace.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace skin_gen
{

namespace
{

// FreeType's objects go with the last reference to the cairo face, which
// cairo's font caches may hold after the label face is gone.
struct FtPair
{
	FT_Library lib = nullptr;
	FT_Face face = nullptr;
};

// Cairo identifies the user data by this key's address; its content is unused.
cairo_user_data_key_t const ft_key {};

void release_ft(void* ptr)
{
	FtPair* const pair = static_cast<FtPair*>(ptr);
	// The face belongs to the library, so it goes first.
	FT_Done_Face(pair->face);
	FT_Done_FreeType(pair->lib);
	delete pair;
}

}  // namespace

LabelFace::LabelFace(std::string const& path)
{
	FT_Library lib = nullptr;
	if (FT_Init_FreeType(&lib) != 0)
	{
		throw std::runtime_error("FreeType cannot start");
	}
	FT_Face face = nullptr;
	if (FT_New_Face(lib, path.c_str(), 0, &face) != 0)
	{
		FT_Done_FreeType(lib);
		throw std::runtime_error("Cannot read the font " + path);
	}
	_face = cairo_ft_font_face_create_for_ft_face(face, 0);
	FtPair* const pair = new FtPair { lib, face };
	if (cairo_font_face_set_user_data(_face, &ft_key, pair, release_ft) != CAIRO_STATUS_SUCCESS)
	{
		// The pair was not attached, so cairo will not call release_ft; it is called by hand after
		// the cairo face is dropped.
		cairo_font_face_destroy(_face);
		release_ft(pair);
		throw std::runtime_error("Cannot use the font " + path);
	}
	_options = cairo_font_options_create();
	cairo_font_options_set_antialias(_options, CAIRO_ANTIALIAS_GRAY);
	cairo_font_options_set_hint_style(_options, CAIRO_HINT_STYLE_SLIGHT);
	cairo_font_options_set_hint_metrics(_options, CAIRO_HINT_METRICS_ON);
}

LabelFace::~LabelFace()
{
	cairo_font_options_destroy(_options);
	cairo_font_face_destroy(_face);
}

void LabelFace::use(cairo_t* cr, double pixel_size) const
{
	cairo_set_font_face(cr, _face);
	cairo_set_font_size(cr, pixel_size);
	cairo_set_font_options(cr, _options);
}

}  // namespace skin_gen
