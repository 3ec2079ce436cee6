#pragma once

#include "ApicImage.h"

#include <cairo.h>

namespace skin_gen
{

// Cairo keeps premultiplied native-endian ARGB words; pictures are stored
// with straight alpha. Both conversions round to nearest.
apic_writer::RgbaImage rgba_from_surface(cairo_surface_t* surface);

// A new image surface owned by the caller.
cairo_surface_t* surface_from_rgba(apic_writer::RgbaImage const& img);

}  // namespace skin_gen
