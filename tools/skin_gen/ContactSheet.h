#pragma once

#include "SkinSet.h"

#include "ApicImage.h"

#include <string>
#include <vector>

namespace skin_gen
{

// Every resource of the set at its own size, in table order, in rows at
// most SHEET_W pixels wide over a checkerboard that shows transparency.
constexpr int SHEET_W = 1000;

apic_writer::RgbaImage make_contact_sheet(std::vector<SkinResource> const& set);

// Throws std::runtime_error when the file cannot be written.
void write_png(apic_writer::RgbaImage const& img, std::string const& path);

}  // namespace skin_gen
