#pragma once

#include <cairo.h>

#include <string>

namespace skin_gen
{

// A DejaVu face for cairo, read straight from its file so that the labels
// never depend on which fonts the machine's font configuration picks.
class LabelFace
{
public:
	// Throws std::runtime_error when the file cannot be read.
	explicit LabelFace(std::string const& path);
	~LabelFace();
	LabelFace(LabelFace const&) = delete;
	LabelFace& operator=(LabelFace const&) = delete;

	// Selects the face at that pixel size, with fixed rendering options.
	void use(cairo_t* cr, double pixel_size) const;

private:
	cairo_font_face_t* _face = nullptr;
	cairo_font_options_t* _options = nullptr;
};

}  // namespace skin_gen
