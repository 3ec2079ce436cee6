#pragma once

#include "ApicImage.h"

#include <string>

namespace apic_writer
{

enum class PictureKind
{
	OPAQUE_8,
	OPAQUE_24,
	ALPHA_8,
	ALPHA_24
};

// "opaque8", "opaque24", "alpha8", "alpha24"; false for anything else.
bool parse_picture_kind(PictureKind& kind, std::string const& name);

// Palette kinds take the image's distinct colours and throw
// std::runtime_error when there are more than 256.
ApicImage make_picture(RgbaImage const& src, PictureKind kind);

}  // namespace apic_writer
