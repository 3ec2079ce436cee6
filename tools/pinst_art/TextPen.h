#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace pinst_art
{

// Text drawn with a font file through FreeType: one face at one pixel size,
// grey antialiased glyphs with the light hinting the installer's own text
// uses. Throws std::runtime_error when the face cannot be read.
class TextPen
{
public:
	TextPen(std::string const& font_path, int pixel_size);
	~TextPen();

	TextPen(TextPen const&) = delete;
	TextPen& operator=(TextPen const&) = delete;

	int get_ascent() const;
	int get_line_height() const;
	// Advance width of a UTF-8 line in pixels.
	int measure(std::string const& utf8);
	// Draws a UTF-8 line with its baseline at y.
	void draw(Canvas& canvas, int x, int y, std::string const& utf8, Rgba const& colour);
	// Breaks a paragraph at spaces into lines no wider than width; a word
	// wider than that stands on a line of its own.
	std::vector<std::string> wrap(std::string const& paragraph, int width);

private:
	FT_Library _lib = nullptr;
	FT_Face _face = nullptr;
};

}  // namespace pinst_art
