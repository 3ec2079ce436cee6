#pragma once

#include "pengui/AlphaRGB.h"
#include "pengui/Coord2D.h"

#include <string>

namespace pengui::headless
{

// Writes width × height pixels as an 8-bit RGB PNG, through a temporary file
// renamed over path. The alpha byte is dropped: it is not shown on screen.
// 0, or -1 on failure (the target is then left as it was).
int write_png_bgrx(std::string const& path, AlphaRGB const* pix_ptr, Coord2D const& size);

}  // namespace pengui::headless
